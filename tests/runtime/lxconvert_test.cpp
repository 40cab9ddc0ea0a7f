// Runs the lxconvert tool built next to the tests.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/stream.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text.h"

namespace {

namespace fs = std::filesystem;

// The text form of a small scene with CRLF line ends, a doubled quote, #13#10 character codes and
// an indexed child. ConvertsBothWays expects text to binary to text to give these exact bytes
// back, so any edit must stay in the form the converter writes.
const std::string SampleText =
    "object Root1: TlxBackground\r\n"
    "  Width = 548.0\r\n"
    "  Items.strings = (\r\n"
    "    'It''s'#13#10'ok')\r\n"
    "  object TlxLayout [2]\r\n"
    "  end\r\n"
    "end\r\n";

// Each test gets its own temporary folder and a way to run the built tool through the shell,
// capturing its exit status and everything it prints.
class LxConvert : public ::testing::Test {
 protected:
  struct Result {
    int Status;
    // Run appends 2>&1, so error messages land in Output mixed with normal output.
    std::string Output;  // stdout and stderr
  };

  void SetUp() override {
    // A skip here leaves Dir empty, which is why TearDown checks Dir before removing anything.
    if (!fs::exists(Tool)) GTEST_SKIP() << "lxconvert is not built at " << Tool;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    Dir = fs::temp_directory_path() / ("lxconvert_test_" + std::to_string(getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override {
    if (!Dir.empty()) fs::remove_all(Dir);
  }

  // Before is shell text put in front of the command, such as a pipe into it.
  Result Run(const std::string& Arguments, const std::string& Before = "") const {
    // The command goes through the shell, so Arguments may carry redirections such as "< file" and
    // Before may carry a pipe into the tool.
    FILE* pipe = popen((Before + Tool + " " + Arguments + " 2>&1").c_str(), "r");
    Result result{-1, ""};
    char buffer[256];
    // Reads 256 bytes at a time until fread returns 0, so output of any length is collected.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      result.Output.append(buffer, n);
    const int status = pclose(pipe);
    // A tool killed by a signal reports -1, which fails every status the tests expect.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
  }

  std::string File(const std::string& Name, const std::string& Content) const {
    const std::string path = (Dir / Name).string();
    TMemoryStream(Content).SaveToFile(path);
    return path;
  }
  std::string Path(const std::string& Name) const { return (Dir / Name).string(); }
  // Tests compare this count with the files they made to show the tool leaves no temporary or
  // extra files in the folder.
  size_t FileCount() const {
    return std::distance(fs::directory_iterator(Dir), fs::directory_iterator());
  }

  const std::string Tool = PF_BINARY_DIR "/lxconvert";
  fs::path Dir;
};

// Converts in process through the library, giving the bytes the tool's output must match.
std::string ToBinary(const std::string& Text) {
  TMemoryStream in(Text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
  return out.Bytes();
}

}  // namespace

TEST_F(LxConvert, ConvertsBothWays) {
  const std::string text = File("a.lxscene", SampleText);
  EXPECT_EQ(Run("to-binary " + text + " " + Path("a.bin")).Status, 0);
  EXPECT_EQ(ReadFileBytes(Path("a.bin")), ToBinary(SampleText));
  EXPECT_EQ(Run("to-text " + Path("a.bin") + " " + Path("b.lxscene")).Status, 0);
  EXPECT_EQ(ReadFileBytes(Path("b.lxscene")), SampleText);
  // a.lxscene, a.bin and b.lxscene, and nothing else.
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(LxConvert, FailsWithTheConverterMessageAndKeepsTheOutput) {
  const std::string text = File("a.lxscene", SampleText);
  const std::string out = File("out", "previous");
  // Text given to to-text is the wrong form, so it fails with status 1.
  const Result wrongForm = Run("to-text " + text + " " + out);
  EXPECT_EQ(wrongForm.Status, 1);
  EXPECT_EQ(wrongForm.Output, "lxconvert: Invalid stream format\n");
  const std::string bad = File("bad.lxscene", "object TA\r\n  X = )\r\nend\r\n");
  const Result badValue = Run("to-binary " + bad + " " + out);
  EXPECT_EQ(badValue.Status, 1);
  EXPECT_EQ(badValue.Output, "lxconvert: Invalid property value on line 2\n");
  // Neither failed run touched the existing output file.
  EXPECT_EQ(ReadFileBytes(out), "previous");
  EXPECT_EQ(FileCount(), 3u);
}

TEST_F(LxConvert, ChecksEitherForm) {
  struct Case {
    std::string Content;
    int Status;
    std::string Output;
  };
  const Case cases[] = {
      {SampleText, 0, ""},
      {ToBinary(SampleText), 0, ""},
      {SampleText + "\r\n  \r\n", 0, ""},
      {"object TA\r\n  X = 1\r\n", 1, "lxconvert: 'end' expected on line 3\n"},
      {ToBinary(SampleText).substr(0, 20), 1, "lxconvert: Stream read error\n"},
      {SampleText + "\r\nobject TB\r\nend\r\n", 1,
       "lxconvert: Unexpected data after the root object on line 9\n"},
      {ToBinary(SampleText) + "x", 1, "lxconvert: Unexpected data after the root object\n"},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same file, so the folder never grows.
    const Result result = Run("check " + File("in", c.Content));
    EXPECT_EQ(result.Status, c.Status) << c.Content;
    EXPECT_EQ(result.Output, c.Output) << c.Content;
  }
  const Result missing = Run("check " + Path("missing"));
  EXPECT_EQ(missing.Status, 1);
  EXPECT_NE(missing.Output.find("Cannot open file"), std::string::npos);
}

TEST_F(LxConvert, RejectsBadUsage) {
  // Usage errors exit with 2, apart from the 1 of a failed conversion.
  for (const char* arguments : {"", "check", "to-binary a", "to-text a b c", "convert a b"}) {
    const Result result = Run(arguments);
    EXPECT_EQ(result.Status, 2) << arguments;
    // rfind with position 0 only matches at the start, so this checks that the output begins with
    // the usage line.
    EXPECT_EQ(result.Output.rfind("usage: lxconvert", 0), 0u) << arguments;
  }
}

TEST_F(LxConvert, HelpSucceedsOnStandardOutput) {
  for (const char* arguments : {"--help", "-h"}) {
    const Result result = Run(std::string(arguments));
    EXPECT_EQ(result.Status, 0) << arguments;
    EXPECT_EQ(result.Output.rfind("usage: lxconvert", 0), 0u) << arguments;
    EXPECT_NE(result.Output.find("standard input"), std::string::npos) << arguments;
  }
}

TEST_F(LxConvert, DashMeansStandardInputAndOutputAndPipesAreRead) {
  const std::string text = File("a.lxscene", SampleText);
  const std::string binary = ToBinary(SampleText);
  // With "-" as the output the binary bytes go to standard output, where Run captures them.
  const Result toBinary = Run("to-binary - - < " + text);
  EXPECT_EQ(toBinary.Status, 0);
  EXPECT_EQ(toBinary.Output, binary);
  const std::string binaryFile = File("a.bin", binary);
  const Result fromPipe = Run("to-text - - < " + binaryFile);
  EXPECT_EQ(fromPipe.Output, SampleText);
  // A pipe given by name, as a shell's process substitution passes it.
  const Result namedPipe = Run("check /dev/stdin < " + binaryFile);
  EXPECT_EQ(namedPipe.Status, 0) << namedPipe.Output;
  const Result piped = Run("check /dev/stdin", "cat " + text + " | ");
  EXPECT_EQ(piped.Status, 0) << piped.Output;
  // Only a.lxscene and a.bin were made; reading from standard input or a pipe leaves no file
  // behind.
  EXPECT_EQ(FileCount(), 2u);
}

// Class and property names come from the file; their bytes must not reach the terminal.
TEST_F(LxConvert, EscapesBytesFromTheStreamInMessages) {
  // A binary stream whose class name holds control bytes. The tool must reject it and print those
  // bytes as \x escapes, never raw.
  TMemoryStream stream;
  TBinaryObjectWriter writer(stream);
  writer.WriteSignature();
  writer.WriteObjectHeader({0, 0, "T\x1B]0;owned\x07", ""});
  writer.WriteListEnd();
  writer.WriteListEnd();
  const Result result = Run("to-text " + File("evil.bin", stream.Bytes()) + " -");
  EXPECT_EQ(result.Status, 1);
  EXPECT_EQ(result.Output, "lxconvert: Invalid name in object stream: 'T\\x1B]0;owned\\x07'\n");
}
