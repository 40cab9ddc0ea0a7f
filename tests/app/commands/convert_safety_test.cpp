// convert, run as the program, where it could destroy data: an output that is one of the
// inputs, a disk that fills up, an icon theme that fails half way, and a run interrupted by
// a signal.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "../batch_fixture.h"

namespace {

namespace fs = std::filesystem;
using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;
using icontest::WriteFile;

// Every name below Folder that a run in progress leaves behind ("….tmp"), with its path.
std::vector<std::string> LeftoversBelow(const std::string& Folder) {
  std::vector<std::string> found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(Folder, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().ends_with(".tmp")) found.push_back(it->path().string());
  return found;
}

// The names in Folder, sorted.
std::vector<std::string> EntriesOf(const std::string& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BatchCommand, RefusesAnOutputThatIsOneOfTheInputsBeforeWritingAnything) {
  const std::string shots = Folder.File("shots"), other = Folder.File("other");
  ASSERT_TRUE(fs::create_directory(shots));
  ASSERT_TRUE(fs::create_directory(other));
  MakePicture(shots + "/a.png", 80, 60);
  MakePicture(shots + "/b.png", 60, 80);
  // The same files by other names: a linked folder, a hard link, a linked file.
  ASSERT_EQ(symlink(shots.c_str(), Folder.File("alias").c_str()), 0);
  ASSERT_EQ(link((shots + "/b.png").c_str(), (other + "/b.png").c_str()), 0);
  ASSERT_EQ(symlink((shots + "/a.png").c_str(), (other + "/a-link.png").c_str()), 0);
  const std::string theme = Folder.File("share/hicolor/32x32/apps");
  ASSERT_TRUE(fs::create_directories(theme));
  MakePicture(theme + "/app.png", 32, 32);
  const std::string a = ReadFile(shots + "/a.png"), b = ReadFile(shots + "/b.png");
  const std::string app = ReadFile(theme + "/app.png");

  struct TCase {
    std::vector<std::string> Arguments;
    std::vector<std::string> Messages;
  };
  const TCase cases[] = {
      {{shots + "/a.png", shots + "/b.png", "--output-dir", shots, "--format", "png"},
       {"the output '" + shots + "/a.png' is the same file as the input '" + shots + "/a.png'",
        "the output '" + shots + "/b.png' is the same file as the input '" + shots + "/b.png'"}},
      {{shots + "/a.png", "--output-dir", Folder.File("alias"), "--format", "png"},
       {"the output '" + Folder.File("alias") + "/a.png' is the same file as the input '" + shots +
        "/a.png'"}},
      {{shots + "/b.png", "--output-dir", other, "--format", "png"},
       {"the output '" + other + "/b.png' is the same file as the input"}},
      {{shots + "/a.png", "-o", other + "/a-link.png"},
       {"the output '" + other + "/a-link.png' is the same file as the input"}},
      {{shots + "/a.png", "-o", shots + "/a.png"},
       {"the output '" + shots + "/a.png' is the same file as the input"}},
      {{theme + "/app.png", "--output-dir", Folder.File("share"), "--format", "hicolor"},
       {"the output '" + theme + "/app.png' is the same file as the input '" + theme +
        "/app.png'"}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> args{"convert"};
    args.insert(args.end(), c.Arguments.begin(), c.Arguments.end());
    const TToolResult result = Run(args);
    EXPECT_EQ(result.ExitCode, 1) << result.Errors;
    for (const std::string& message : c.Messages)
      EXPECT_NE(result.Errors.find("pictoforge: " + message), std::string::npos) << result.Errors;
  }
  EXPECT_EQ(ReadFile(shots + "/a.png"), a);
  EXPECT_EQ(ReadFile(shots + "/b.png"), b);
  EXPECT_EQ(ReadFile(theme + "/app.png"), app);
  // Only what the test made: no size of the theme was written beside the refused one.
  EXPECT_EQ(LeftoversBelow(Folder.Path()), std::vector<std::string>{});
  EXPECT_EQ(Folder.Entries(),
            (std::vector<std::string>{"alias", "other", "picture.png", "share", "shots"}));
  EXPECT_EQ(EntriesOf(shots), (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(EntriesOf(other), (std::vector<std::string>{"a-link.png", "b.png"}));
  EXPECT_EQ(EntriesOf(Folder.File("share/hicolor")), std::vector<std::string>{"32x32"});
}

// The kernel refuses bytes past a file size limit as it does on a full disk, and /dev/full
// refuses all: each failure names the file and the system's reason, and the old file stays.
TEST_F(BatchCommand, AFailedWriteNamesTheFileAndTheReasonAndKeepsTheOldFile) {
  const std::string icon = Folder.File("app.ico");
  WriteFile(icon, "old icon");
  const TToolResult limited = RunTool({"bash", "-c", "trap '' XFSZ; ulimit -f 16; exec \"$@\"",
                                       "bash", Pictoforge, "convert", Picture, "-o", icon});
  EXPECT_EQ(limited.ExitCode, 1);
  EXPECT_EQ(limited.Errors, "pictoforge: Cannot write file \"" + icon + "\". File too large\n");
  EXPECT_EQ(ReadFile(icon), "old icon");
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"app.ico", "picture.png"}));

  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full to write to";
  const TToolResult full = RunTool({"bash", "-c", "exec \"$@\" > /dev/full", "bash", Pictoforge,
                                    "convert", Picture, "-o", "-", "--format", "png"});
  EXPECT_EQ(full.ExitCode, 1);
  EXPECT_EQ(full.Errors, "pictoforge: Cannot write standard output. No space left on device\n");
}

// A size that cannot be written (a folder in its place) fails the theme before any size
// reaches it: the sizes already there stay as they were, and nothing of the new set remains.
TEST_F(BatchCommand, AnIconThemeIsWrittenWhollyOrNotAtAll) {
  const std::string share = Folder.File("share");
  const std::string small = share + "/hicolor/16x16/apps/app.png";
  ASSERT_TRUE(fs::create_directories(fs::path(small).parent_path()));
  WriteFile(small, "old icon");
  ASSERT_TRUE(fs::create_directories(share + "/hicolor/512x512/apps/app.png"));
  const TToolResult failed =
      Run({"convert", Picture, "--output-dir", share, "--format", "hicolor", "--name", "app"});
  EXPECT_EQ(failed.ExitCode, 1);
  EXPECT_NE(failed.Errors.find("512x512/apps/app.png\". Is a directory"), std::string::npos)
      << failed.Errors;
  EXPECT_EQ(ReadFile(small), "old icon");
  EXPECT_EQ(EntriesOf(share + "/hicolor"), (std::vector<std::string>{"16x16", "512x512"}));
  EXPECT_EQ(EntriesOf(share), std::vector<std::string>{"hicolor"});

  fs::remove_all(share + "/hicolor/512x512");
  const TToolResult written =
      Run({"convert", Picture, "--output-dir", share, "--format", "hicolor", "--name", "app"});
  ASSERT_EQ(written.ExitCode, 0) << written.Errors;
  EXPECT_EQ(Identify(small), "PNG 16x16;");
  EXPECT_EQ(LeftoversBelow(share), std::vector<std::string>{});
}

struct TSignalCase {
  const char* Name;
  int Signal;
};

class ConvertInterrupted : public BatchCommand,
                           public ::testing::WithParamInterface<TSignalCase> {};

// Interrupted while it writes icon themes on two threads, the program removes every
// temporary file and folder of the sets in progress and ends with 128 + the signal.
TEST_P(ConvertInterrupted, RemovesItsTemporaryFilesAndEndsWith128PlusTheSignal) {
  MakePicture(Picture, 2400, 1600);
  std::vector<std::string> args{Pictoforge, "convert"};
  for (int i = 0; i < 40; ++i) {
    const std::string copy = Folder.File("p" + std::to_string(i) + ".png");
    ASSERT_EQ(link(Picture.c_str(), copy.c_str()), 0);
    args.push_back(copy);
  }
  const std::string out = Folder.File("out");
  args.insert(args.end(), {"--output-dir", out, "--format", "hicolor", "--jobs", "2"});
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // The signals as a terminal would deliver them, whatever this test inherited.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, tested;
  sigemptyset(&none);
  sigemptyset(&tested);
  sigaddset(&tested, GetParam().Signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &tested);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);

  // Waits at most Limit for Condition, checking every millisecond; says whether it came.
  const auto waitFor = [](auto Condition, std::chrono::seconds Limit) {
    const auto end = std::chrono::steady_clock::now() + Limit;
    bool came = false;
    while (!(came = Condition()) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return came;
  };
  const bool writing = waitFor(
      [&] {
        std::error_code error;
        return fs::exists(out, error) && !LeftoversBelow(out).empty();
      },
      std::chrono::seconds(60));
  kill(child, GetParam().Signal);
  int status = 0;
  const bool ended =
      waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, std::chrono::seconds(30));
  if (!ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(writing) << "no temporary file seen while the themes were written";
  ASSERT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + GetParam().Signal);
  EXPECT_EQ(LeftoversBelow(out), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, ConvertInterrupted,
                         ::testing::Values(TSignalCase{"Interrupt", SIGINT},
                                           TSignalCase{"Terminate", SIGTERM}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
