/*
 * Tests SaveFileAtomically and TFileReplacement, which write new content through a callback into a
 * temporary file in the target's folder and only afterwards put it in place of the target. Each
 * test uses a TScratchFolder and checks its entries, so any temporary left behind after success,
 * failure or an uncommitted replacement shows up as an extra name. Exceptions must reach the
 * caller as EWriteError or EFCreateError while the old file keeps its bytes. Cases that change
 * permissions or process limits run in a child through RunInChild and report a small outcome code,
 * so the limits never reach the test runner.
 */
#include "app/iconfiles/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "icon_file_support.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"

using namespace icontest;

namespace {

// The lambda captures Bytes by value, so the returned writer stays valid after the caller's string
// is gone.
std::function<void(TStream&)> Writing(const std::string& Bytes) {
  return [Bytes](TStream& Out) { Out.WriteString(Bytes); };
}

// The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits. EXPECT is used rather than ASSERT because gtest's ASSERT macros need a function that
// returns void.
mode_t ModeOf(const std::string& FileName) {
  struct stat info;
  EXPECT_EQ(stat(FileName.c_str(), &info), 0) << FileName;
  return info.st_mode & 07777;
}

// umask can only be read by setting it, so it is set to 0 and the old mask is put straight back.
// With umask 022 the tests expect new files at 0666 & ~022 = 0644.
mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

class SaveFileAtomically : public ::testing::Test {
 protected:
  TScratchFolder Folder;
  // Members are initialised in declaration order, so Folder exists before Target asks it for a
  // path.
  const std::string Target = Folder.File("icon.ico");
};

TEST_F(SaveFileAtomically, CreatesTheFileWithTheUsualPermissions) {
  ::SaveFileAtomically(Target, Writing("new content"));
  EXPECT_EQ(ReadFile(Target), "new content");
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon.ico"});
  EXPECT_EQ(ModeOf(Target), 0666 & ~CurrentUmask());
}

TEST_F(SaveFileAtomically, ReplacesAnExistingFileAndKeepsItsMode) {
  // The old content is longer than the new, so a file overwritten in place would keep a tail; only
  // a whole replacement reads back as exactly "short".
  WriteFile(Target, "a much longer old content that must not survive in part");
  chmod(Target.c_str(), 0640);
  ::SaveFileAtomically(Target, Writing("short"));
  EXPECT_EQ(ReadFile(Target), "short");
  EXPECT_EQ(ModeOf(Target), 0640u);
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon.ico"});
}

TEST_F(SaveFileAtomically, FailureWhileWritingLeavesTheOldFileAndNoTemporary) {
  WriteFile(Target, "old");
  // 100000 bytes reach the temporary before the throw, so the test covers removing a temporary
  // that already holds data, not just an empty one.
  const auto failing = [](TStream& Out) {
    Out.WriteString(std::string(100000, 'x'));
    throw EWriteError("Stream write error");
  };
  EXPECT_THROW(::SaveFileAtomically(Target, failing), EWriteError);
  EXPECT_EQ(ReadFile(Target), "old");
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon.ico"});
}

TEST_F(SaveFileAtomically, WritesThroughASymbolicLink) {
  const std::string real = Folder.File("real.ico");
  WriteFile(real, "old");
  // Target becomes a link to real; the save must follow the link, leaving the link in place and
  // changing only real's content.
  ASSERT_EQ(symlink(real.c_str(), Target.c_str()), 0);
  ::SaveFileAtomically(Target, Writing("new"));
  struct stat info;
  ASSERT_EQ(lstat(Target.c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(real), "new");
}

TEST_F(SaveFileAtomically, RefusesAFolderInPlaceOfTheFile) {
  ASSERT_EQ(mkdir(Target.c_str(), 0755), 0);
  // A folder at the target path is refused with EFCreateError, and the folder stays the only
  // entry, so no temporary was left.
  EXPECT_THROW(::SaveFileAtomically(Target, Writing("x")), EFCreateError);
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon.ico"});
}

TEST(FileReplacement, ReplacingTheEntryPutsARegularFileInPlaceOfALinkOrReadOnlyFile) {
  // The link points into a second scratch folder, so the last check can show that replacing the
  // link never touched the file it pointed to.
  TScratchFolder folder, elsewhere;
  const std::string outside = elsewhere.File("private.txt");
  WriteFile(outside, "private");
  ASSERT_EQ(symlink(outside.c_str(), folder.File("link.ini").c_str()), 0);
  WriteFile(folder.File("locked.ini"), "old");
  chmod(folder.File("locked.ini").c_str(), 0444);
  for (const char* name : {"link.ini", "locked.ini"}) {
    // With rmReplaceEntry both the link and the 0444 file are swapped for a fresh regular file
    // whose mode is 0666 less the umask, not the old 0444.
    TFileReplacement replacement(folder.File(name), rmReplaceEntry);
    replacement.Write(Writing("new"));
    replacement.Commit();
    struct stat info;
    ASSERT_EQ(lstat(folder.File(name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~CurrentUmask()) << name;
    EXPECT_EQ(ReadFile(folder.File(name)), "new") << name;
  }
  EXPECT_EQ(ReadFile(outside), "private");
  ASSERT_EQ(mkdir(folder.File("dir.ini").c_str(), 0700), 0);
  // A folder is refused already by the constructor, before any Write or Commit.
  EXPECT_THROW(TFileReplacement(folder.File("dir.ini"), rmReplaceEntry), EFCreateError);
}

// Several files change together: each is written in full before any is renamed, and a
// replacement dropped before its commit leaves no trace.
TEST(FileReplacement, NothingChangesBeforeCommitAndUncommittedFilesVanish) {
  TScratchFolder folder;
  WriteFile(folder.File("a"), "old a");
  {
    TFileReplacement a(folder.File("a"), rmOverwrite);
    TFileReplacement b(folder.File("b"), rmOverwrite);
    a.Write(Writing("new a"));
    b.Write(Writing("new b"));
    EXPECT_EQ(ReadFile(folder.File("a")), "old a");
    EXPECT_EQ(folder.Entries().size(), 3u) << "the old file and two temporary ones";
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"a"});
  EXPECT_EQ(ReadFile(folder.File("a")), "old a");
}

// Name becomes the instantiated test's suffix; FolderMode and FileMode are applied with chmod
// before the save.
struct TPermissionCase {
  const char* Name;
  mode_t FolderMode;
  mode_t FileMode;
};

class SaveFileAtomicallyPermissions : public ::testing::TestWithParam<TPermissionCase> {};

// An unwritable folder cannot take the new file; a read-only file is refused as writing it in
// place would be. Either way the old file stays and the caller hears of it.
TEST_P(SaveFileAtomicallyPermissions, RaisesAndKeepsTheOldFile) {
  TScratchFolder folder;
  const std::string target = folder.File("icon.ico");
  WriteFile(target, "old");
  chmod(target.c_str(), GetParam().FileMode);
  chmod(folder.Path().c_str(), GetParam().FolderMode);
  const int outcome = RunInChild(
      [&] {
        return OutcomeOf<EFCreateError>([&] { ::SaveFileAtomically(target, Writing("new")); });
      },
      true);
  // Write permission is given back before the checks so that the scratch folder's entries can be
  // removed afterwards; in a 0555 folder they could not be.
  chmod(folder.Path().c_str(), 0700);
  EXPECT_EQ(outcome, 1) << "0: saved, 1: EFCreateError, 2: another error, 100: setuid failed";
  EXPECT_EQ(ReadFile(target), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"icon.ico"});
}

// Folder 0555 forbids creating the temporary; file 0444 with a writable folder must still be
// refused. The name lambda gives the suffixes Folder and File.
INSTANTIATE_TEST_SUITE_P(Unwritable, SaveFileAtomicallyPermissions,
                         ::testing::Values(TPermissionCase{"Folder", 0555, 0644},
                                           TPermissionCase{"File", 0777, 0444}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SaveFileAtomically, ShortWriteOnDiskRaisesAndKeepsTheOldFile) {
  WriteFile(Target, "old");
  // A file size limit makes the kernel refuse the bytes past it, as a full disk would.
  const int outcome = RunInChild([&] {
    // SIGXFSZ is ignored so that writing past the limit makes the write fail instead of killing
    // the child.
    signal(SIGXFSZ, SIG_IGN);
    // A 4096-byte limit against 200000 bytes forces a short write, which must surface as
    // EWriteError (outcome 1) with the old file and no temporary left.
    const rlimit limit = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    return OutcomeOf<EWriteError>(
        [&] { ::SaveFileAtomically(Target, Writing(std::string(200000, 'x'))); });
  });
  EXPECT_EQ(outcome, 1) << "0: saved, 1: EWriteError, 2: another error";
  EXPECT_EQ(ReadFile(Target), "old");
  EXPECT_EQ(Folder.Entries(), std::vector<std::string>{"icon.ico"});
}

}  // namespace
