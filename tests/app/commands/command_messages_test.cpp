// What a user of the command line reads: one-line errors with a hint for a near miss, help
// wherever it is asked for, standard input and output as "-", and the progress of a batch.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "../batch_fixture.h"

namespace {

using icontest::ReadFile;
using icontest::RunTool;
using icontest::TToolResult;
using icontest::WriteFile;

// Each case must exit with 1, write exactly one line to standard error that starts with the
// message, and write nothing to standard output.
TEST_F(BatchCommand, MistakesAreOneLineErrorsThatSayWhatToDo) {
  const std::string ico = Folder.File("a.ico"), png = Folder.File("a.png");
  struct TCase {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  // A near miss such as "--outptu" gets a "did you mean" hint, while a word with no close match
  // such as "--colour" points to --help instead.
  const TCase cases[] = {
      {{"convert", Picture, "-o", Folder.Path()},
       "'" + Folder.Path() + "' is a folder: -o names the file to write"},
      {{"convert", Picture, "-o", ico, "--name", "app"},
       "--name names the outputs of --output-dir: -o OUTPUT already names the file"},
      {{"convert", Picture, "-o", png, "--format", "ico"},
       "--format ico contradicts the extension of '" + png + "'"},
      {{"convert", Picture, "-o", Folder.File("a.ICNS"), "--format", "png"},
       "--format png contradicts the extension"},
      {{"convert", Picture, "--outptu", ico}, "unknown option '--outptu' (did you mean --output?)"},
      {{"convert", Picture, "-o", ico, "--colour", "red"},
       "unknown option '--colour' (see --help)"},
      {{"conver", Picture, "-o", ico}, "unknown command 'conver' (did you mean convert?)"},
      {{"--verison"}, "unknown option '--verison' (did you mean --version?)"},
      {{"convert", Picture, "-o", ico, "--style", "rounded-squre"},
       "no style named \"rounded-squre\" is installed (did you mean rounded-square?)"},
      {{"convert", "-", "--output-dir", Folder.Path()}, "standard input has no name"},
      {{"check", Folder.File("missing.ico")},
       "Cannot open file \"" + Folder.File("missing.ico") + "\". No such file or directory"},
  };
  for (const TCase& c : cases) {
    const TToolResult result = Run(c.Arguments);
    EXPECT_EQ(result.ExitCode, 1) << c.Message;
    // 12 is the length of "pictoforge: ", so each message only has to be a prefix of the error;
    // text after it, as in the extension cases, is not checked.
    EXPECT_EQ(result.Errors.substr(0, 12 + c.Message.size()), "pictoforge: " + c.Message)
        << result.Errors;
    EXPECT_EQ(CountOf(result.Errors, "\n"), 1) << result.Errors;
    EXPECT_EQ(result.Output, "");
  }
  // An --format that agrees with the extension, or a file with none, is fine.
  EXPECT_EQ(Run({"convert", Picture, "-o", png, "--format", "PNG"}).ExitCode, 0);
  // A file named "icon" has no extension, so --format ico is all that decides what gets written.
  EXPECT_EQ(Run({"convert", Picture, "-o", Folder.File("icon"), "--format", "ico"}).ExitCode, 0);
  // Only the two successful runs left files: none of the refused cases wrote anything, not even
  // a.ico.
  EXPECT_EQ(Folder.Entries(), (std::vector<std::string>{"a.png", "icon", "picture.png"}));
}

TEST_F(BatchCommand, HelpIsThereWhereverItIsAskedFor) {
  const TToolResult all = Run({"help"});
  EXPECT_EQ(all.ExitCode, 0);
  // "help" and "--help" must print exactly the same text.
  EXPECT_EQ(all.Output, Run({"--help"}).Output);
  for (const char* part :
       {"pictoforge [PICTURE]", "pictoforge convert INPUT -o OUTPUT", "(-o or --output)",
        "pictoforge check FILE", "(.cur)", "pictoforge styles", "pictoforge help [COMMAND]"})
    EXPECT_NE(all.Output.find(part), std::string::npos) << part;
  struct TCase {
    std::vector<std::string> Arguments;
    const char* Usage;
    const char* NotShown;
  };
  // Help for one command shows its own usage and leaves out the others'; "-h" still asks for help
  // when it comes after an INPUT.
  const TCase cases[] = {
      {{"convert", "--help"}, "pictoforge convert INPUT... --output-dir DIR", "pictoforge check"},
      {{"convert", Picture, "-h"}, "pictoforge convert INPUT -o OUTPUT", "pictoforge folder-icon"},
      {{"help", "check"}, "pictoforge check FILE... [--json]", "pictoforge convert"},
      {{"folder-icon", "--help"}, "pictoforge folder-icon INPUT FOLDER", "pictoforge convert"},
  };
  for (const TCase& c : cases) {
    const TToolResult result = Run(c.Arguments);
    EXPECT_EQ(result.ExitCode, 0) << c.Usage;
    EXPECT_NE(result.Output.find(c.Usage), std::string::npos) << result.Output;
    EXPECT_EQ(result.Output.find(c.NotShown), std::string::npos) << result.Output;
    // Every command's help ends up stating the exit status.
    EXPECT_NE(result.Output.find("the exit status is 0 on success"), std::string::npos);
  }
  // After "--" the word is a file name, not a request for help.
  const TToolResult plain = Run({"convert", "-o", Folder.File("a.ico"), "--", "--help"});
  EXPECT_EQ(plain.ExitCode, 1);
  EXPECT_NE(plain.Errors.find("cannot read '--help': no such file"), std::string::npos)
      << plain.Errors;
  // "explode" is close to no command, so the error offers --help rather than a guess.
  EXPECT_EQ(Run({"help", "explode"}).Errors,
            "pictoforge: unknown command 'explode' (see --help)\n");
}

TEST_F(BatchCommand, DashReadsStandardInputAndWritesStandardOutput) {
  const std::string icon = Folder.File("piped.png"), direct = Folder.File("direct.png");
  ASSERT_EQ(Run({"convert", Picture, "-o", direct}).ExitCode, 0);
  // In bash -c, $0 is the program, $1 the picture and $2 the target. The picture goes in through a
  // pipe and comes out through a redirection, and the result must match a direct write byte for
  // byte.
  const TToolResult piped =
      RunTool({"bash", "-c", "cat \"$1\" | \"$0\" convert - -o - --format png > \"$2\"", Pictoforge,
               Picture, icon});
  ASSERT_EQ(piped.ExitCode, 0) << piped.Errors;
  EXPECT_EQ(Identify(icon), "PNG 256x256;");
  EXPECT_EQ(ReadFile(icon), ReadFile(direct));

  // Standard input has no name of its own, so --output-dir needs --name here; the progress line
  // calls the input "standard input".
  const TToolResult named = RunTool(
      {"bash", "-c", "\"$0\" convert - --output-dir \"$2\" --name app --format ico < \"$1\"",
       Pictoforge, Picture, Folder.File("icons")});
  ASSERT_EQ(named.ExitCode, 0) << named.Errors;
  EXPECT_EQ(Identify(Folder.File("icons/app.ico")).substr(0, 9), "ICO 32x32");
  EXPECT_NE(named.Errors.find("[1/1] standard input -> " + Folder.File("icons/app.ico")),
            std::string::npos)
      << named.Errors;

  // Undecodable data on standard input is reported as "standard input" rather than "-".
  const TToolResult damaged =
      RunTool({"bash", "-c", "echo not a picture | \"$0\" convert - -o \"$1\"", Pictoforge,
               Folder.File("x.ico")});
  EXPECT_EQ(damaged.ExitCode, 1);
  EXPECT_EQ(damaged.Errors, "pictoforge: cannot decode standard input: unsupported format\n");
}

// The three 80 × 60 pictures are counted but Picture is not, which shows the count covers only the
// pictures actually scaled up; the note must appear once even with two jobs.
TEST_F(BatchCommand, PicturesScaledUpInABatchAreCountedInOneLine) {
  std::vector<std::string> args{"convert"};
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    MakePicture(Folder.File(name), 80, 60);
    args.push_back(Folder.File(name));
  }
  args.insert(args.end(), {Picture, "--output-dir", Folder.File("out"), "--jobs", "2"});
  const TToolResult result = Run(args);
  ASSERT_EQ(result.ExitCode, 0) << result.Errors;
  EXPECT_EQ(CountOf(result.Errors, "scaled up"), 1) << result.Errors;
  EXPECT_NE(result.Errors.find("pictoforge: 3 pictures have a square smaller than 256 pixels: "
                               "the icons larger than it are scaled up\n"),
            std::string::npos)
      << result.Errors;
}

// The user's manual and the manual page say what the program does: a command line it cannot
// understand ends with 1, as every other failure does.
TEST_F(BatchCommand, TheManualsStateTheExitStatusTheProgramGives) {
  EXPECT_EQ(Run({"convert", Picture, "--jobs"}).ExitCode, 1);
  // The manuals are read from the source tree.
  for (const char* manual : {"/docs/manual.html", "/docs/pictoforge.1.in"}) {
    std::string text;
    // Leading whitespace is dropped and every run of whitespace becomes one space, so "1\n   when"
    // in the source is found as "1 when".
    for (const char c : ReadFile(PF_SOURCE_DIR + std::string(manual)))
      if (!std::isspace(static_cast<unsigned char>(c)) || (!text.empty() && text.back() != ' '))
        text += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
    EXPECT_NE(text.find("1 when"), std::string::npos) << manual;
    // No manual may still state an exit status of 2.
    EXPECT_EQ(text.find("2 when"), std::string::npos) << manual;
  }
}

}  // namespace
