// Reading files of every kind: regular files, pipes and FIFOs, and what OpenRegularFile
// refuses without blocking; writing to a full disk.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "support/scratch_folder.h"

namespace {

// The message of the EFOpenError that Open raises, or "" when it raises none.
template <class Open>
std::string OpenErrorOf(Open&& Action) {
  try {
    Action();
  } catch (const EFOpenError& e) {
    return e.what();
  }
  return "";
}

TEST(ReadFileBytes, ReadsAPipeToItsEnd) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // More than a pipe buffer holds, written by a child while the parent reads.
  const std::string content(200000, 'p');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ends[0]);
    const ssize_t written = write(ends[1], content.data(), content.size());
    _exit(written == ssize_t(content.size()) ? 0 : 1);
  }
  close(ends[1]);
  const std::string read = ReadFileBytes("/proc/self/fd/" + std::to_string(ends[0]));
  close(ends[0]);
  EXPECT_EQ(read.size(), content.size());
  EXPECT_EQ(read, content);
}

TEST(OpenRegularFile, OpensRegularFilesOnly) {
  TScratchFolder folder;
  TMemoryStream(std::string("abc")).SaveToFile(folder.File("plain"));
  ASSERT_EQ(mkfifo(folder.File("fifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("plain", folder.File("link").c_str()), 0);

  EXPECT_EQ(TFileStream::OpenRegularFile(folder.File("plain"))->ReadRest(), "abc");
  // A link to a regular file is that file.
  EXPECT_EQ(TFileStream::OpenRegularFile(folder.File("link"))->ReadRest(), "abc");
  struct TCase {
    std::string Path;
    std::string Reason;
  };
  const TCase cases[] = {
      {folder.Path(), "Is a directory"},
      // Opening a FIFO without a writer would block for ever.
      {folder.File("fifo"), "Not a regular file"},
      {"/dev/zero", "Not a regular file"},
      {folder.File("missing"), "No such file or directory"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(OpenErrorOf([&] { TFileStream::OpenRegularFile(c.Path); }),
              "Cannot open file \"" + c.Path + "\". " + c.Reason);
  }
}

// /dev/full answers every write as a full disk would: the error names the file and the
// system's reason, whether it shows on a write or on the flush that follows.
TEST(FileStream, AWriteToAFullDiskNamesTheFileAndTheReason) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
  const std::string expected = "Cannot write file \"shown.ico\". No space left on device";
  const std::string small(10, 'x'), large(1 << 20, 'x');
  for (const std::string* data : {&small, &large}) {
    std::string message;
    try {
      TFileStream stream("/dev/full", fmOpenWrite, "shown.ico");
      stream.WriteString(*data);
      stream.Flush();
    } catch (const EWriteError& e) {
      message = e.what();
    }
    EXPECT_EQ(message, expected) << data->size() << " bytes";
  }
}

}  // namespace
