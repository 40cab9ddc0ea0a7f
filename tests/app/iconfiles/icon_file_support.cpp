/*
 * Gives the icon file tests their shared tools: file reading and writing, byte readers that throw
 * instead of reading past the end, an icns channel unpacker written apart from the writer, pattern
 * bitmaps and a walk over icns elements. A global test environment installs the Cairo canvas
 * defaults once, before any test of the binary runs. RunInChild runs a function in a forked child.
 * RunTool spawns an external program, with standard output read through a pipe and standard error
 * written to a temporary file. PillowDecode, StraightRgba, MaxDifference and ParsePam let tests
 * compare pixels decoded by outside tools with bitmaps. HaveTool and HavePythonModule let tests
 * skip when those tools are absent.
 */
#include "icon_file_support.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "scene/canvas_cairo/install.h"

// Passed to posix_spawnp so the spawned tool gets the test process's environment, PATH included.
extern char** environ;

namespace {

// The writers draw through the process-wide defaults, as in the application.
class TInstallDefaults : public ::testing::Environment {
 public:
  void SetUp() override { InstallCairoCanvas(); }
};
// Registers the environment during static initialisation; Google Test takes ownership of the
// pointer.
[[maybe_unused]] const auto* const kInstallDefaults =
    ::testing::AddGlobalTestEnvironment(new TInstallDefaults);

}  // namespace

namespace icontest {

std::string ReadFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + FileName);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& FileName, const std::string& Bytes) {
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  // Checked after the write, since the stream state covers both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + FileName);
}

uint8_t Byte(const std::string& Bytes, size_t At) {
  // Throws instead of reading past the end, so a truncated file fails its test with an exception.
  if (At >= Bytes.size()) throw std::out_of_range("read past the end of the file");
  return static_cast<uint8_t>(Bytes[At]);
}

uint32_t LE16(const std::string& Bytes, size_t At) {
  // E.g. bytes 68 10 give 0x1068 = 4200.
  return Byte(Bytes, At) | Byte(Bytes, At + 1) << 8;
}

uint32_t LE32(const std::string& Bytes, size_t At) {
  return LE16(Bytes, At) | LE16(Bytes, At + 2) << 16;
}

uint32_t BE16(const std::string& Bytes, size_t At) {
  return Byte(Bytes, At) << 8 | Byte(Bytes, At + 1);
}

uint32_t BE32(const std::string& Bytes, size_t At) {
  return BE16(Bytes, At) << 16 | BE16(Bytes, At + 2);
}

// Control bytes of 128 or more start a run: the next byte repeated control - 125 times (128 gives
// 3, 255 gives 130); below 128 a literal of control + 1 bytes follows (0 gives 1, 127 gives 128).
// E.g. Count 768 is filled by five runs of 130 and one of 118.
TBytes Unpack(const std::string& Packed, size_t& At, size_t Count) {
  TBytes bytes;
  while (bytes.size() < Count) {
    if (At >= Packed.size()) throw std::runtime_error("packed data end early");
    const auto control = static_cast<uint8_t>(Packed[At++]);
    if (control >= 128) {
      // Byte throws when the run's value byte is missing.
      bytes.insert(bytes.end(), control - 125, Byte(Packed, At++));
    } else {
      if (At + control + 1 > Packed.size()) throw std::runtime_error("literal past the end");
      bytes.insert(bytes.end(), Packed.begin() + At, Packed.begin() + At + control + 1);
      At += control + 1;
    }
  }
  // The loop stops once Count is reached, so a last packet that overshoots leaves more bytes than
  // Count, which a reader would reject.
  if (bytes.size() != Count) throw std::runtime_error("a packet crosses the channel end");
  return bytes;
}

std::unique_ptr<TlxBitmap> PatternBitmap(int Size, int Seed, uint8_t Alpha) {
  auto bitmap = std::make_unique<TlxBitmap>(Size, Size);
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      bitmap->Scanline(y)[x] = ColorPremultiply(
          MakeColor((x * 7 + Seed) & 0xFF, (y * 11) & 0xFF, (x + y * 3) & 0xFF, Alpha));
  return bitmap;
}

std::vector<TIcnsElement> IcnsElements(const std::string& File) {
  EXPECT_EQ(File.substr(0, 4), "icns");
  EXPECT_EQ(BE32(File, 4), File.size());
  std::vector<TIcnsElement> elements;
  size_t at = 8;
  while (at < File.size()) {
    const uint32_t length = BE32(File, at + 4);
    // A length below 8 would not move past the element's own head, so the walk stops there instead
    // of looping or reading past the end.
    if (length < 8 || at + length > File.size()) {
      ADD_FAILURE() << "element at " << at << " has a bad length " << length;
      break;
    }
    elements.push_back({File.substr(at, 4), File.substr(at + 8, length - 8)});
    at += length;
  }
  return elements;
}

int RunInChild(const std::function<int()>& Body, bool DropPrivileges) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // Groups and gid are dropped before the uid, because once the uid is no longer root they can
    // no longer be changed; exit code 100 reports a failed drop.
    if (DropPrivileges && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(100);
    // _exit skips exit handlers and does not flush stdio buffers copied from the parent, so
    // nothing is printed twice; the parent sees only the low 8 bits of Body's result.
    _exit(Body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // -1 when the child was ended by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// A file that takes a child's error output.
class TErrorFile {
 public:
  TErrorFile() : Name(::testing::TempDir() + "tool-errors-XXXXXX") {
    // mkstemp fills in the XXXXXX of Name in place and creates the file; it is closed at once
    // because the spawned child reopens it by name.
    const int fd = mkstemp(Name.data());
    if (fd < 0) throw std::runtime_error("cannot create a file for error output");
    close(fd);
  }
  // Removes the file once the result has been read, as RunTool returns.
  ~TErrorFile() { unlink(Name.c_str()); }
  std::string Name;
};

}  // namespace

// Standard error goes to a file, not a second pipe, so only one pipe must be drained; a child
// filling an unread second pipe would block.
TToolResult RunTool(const std::vector<std::string>& Arguments) {
  TErrorFile errors;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot create a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  // After the dup2, the child keeps only its standard output as the pipe's write end.
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.Name.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : Arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  // posix_spawnp searches PATH for argv[0]; the argv pointers point into Arguments, which outlive
  // the call.
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must close its own write end, or read would never see end-of-file after the child
  // exits.
  close(pipeEnds[1]);
  TToolResult result;
  char buffer[65536];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    result.Output.append(buffer, n);
  close(pipeEnds[0]);
  // When spawning failed there is no child to wait for; the result keeps ExitCode -1 and empty
  // errors.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(child, &status, 0);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Read only after the child has exited, so the error file is complete.
  result.Errors = ReadFile(errors.Name);
  return result;
}

TToolResult PillowDecode(const std::string& FileName, const std::string& OutFolder) {
  // Opens the file once for each size listed in the image's 'sizes' info and selects that image by
  // setting image.size; a single picture has no 'sizes', so the list [None] loads it once as it
  // is.
  static const char* const kScript = R"(
import sys
from PIL import Image
path, out = sys.argv[1], sys.argv[2]
sizes = sorted(Image.open(path).info.get('sizes', [None]))
for size in sizes:
    image = Image.open(path)
    if size:
        image.size = size
    image.load()
    rgba = image.convert('RGBA')
    with open('%s/%d.rgba' % (out, rgba.size[0]), 'wb') as f:
        f.write(rgba.tobytes())
    print(rgba.size[0], rgba.size[1])
)";
  return RunTool({kPython, "-c", kScript, FileName, OutFolder});
}

std::string StraightRgba(const TlxBitmap& Bitmap) {
  std::string rgba;
  const TlxColor* pixels = Bitmap.Bits();
  // Counts in size_t so that width × height is not computed in int.
  for (size_t i = 0; i < size_t(Bitmap.Width()) * Bitmap.Height(); ++i) {
    const TlxColor straight = ColorUnpremultiply(pixels[i]);
    for (uint8_t channel :
         {ColorRed(straight), ColorGreen(straight), ColorBlue(straight), ColorAlpha(straight)})
      rgba.push_back(static_cast<char>(channel));
  }
  return rgba;
}

int MaxDifference(const std::string& A, const std::string& B) {
  if (A.size() != B.size()) return -1;
  int largest = 0;
  for (size_t i = 0; i < A.size(); ++i)
    largest = std::max(largest, std::abs(int(uint8_t(A[i])) - int(uint8_t(B[i]))));
  return largest;
}

std::vector<TPamImage> ParsePam(const std::string& Stream) {
  std::vector<TPamImage> images;
  size_t at = 0;
  while (Stream.compare(at, 3, "P7\n") == 0) {
    // ENDHDR plus its newline is 7 bytes, which is why the pixel data start at end + 7.
    const size_t end = Stream.find("ENDHDR\n", at);
    if (end == std::string::npos) break;
    const std::string header = Stream.substr(at, end - at);
    const auto field = [&](const std::string& Name) {
      const size_t p = header.find("\n" + Name + " ");
      // Finds "\nNAME " in the header and reads the number after it; -1 when the field is absent,
      // which the checks below reject.
      return p == std::string::npos ? -1 : std::atoi(header.c_str() + p + Name.size() + 2);
    };
    TPamImage image{field("WIDTH"), field("HEIGHT"), {}};
    if (field("DEPTH") != 4 || field("MAXVAL") != 255 || image.Width <= 0 || image.Height <= 0)
      break;
    at = end + 7;
    // A stream that ends early gives a shorter Rgba; at then reaches the end and no further image
    // is read.
    image.Rgba = Stream.substr(at, size_t(image.Width) * image.Height * 4);
    at += image.Rgba.size();
    images.push_back(std::move(image));
  }
  return images;
}

bool HaveTool(const std::string& Program) {
  // A program given with a slash is checked as it stands, without a PATH search.
  if (Program.find('/') != std::string::npos) return access(Program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The condition also tries the segment after a trailing colon: "/a:/b" tries /a, then /b, then
  // start becomes 6 > 5 and the loop ends.
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/" + Program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

bool HavePythonModule(const std::string& Module) {
  // The module counts as present only when "import Module" exits with code 0.
  return HaveTool(kPython) && RunTool({kPython, "-c", "import " + Module}).ExitCode == 0;
}

}  // namespace icontest
