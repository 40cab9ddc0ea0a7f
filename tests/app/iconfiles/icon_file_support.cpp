#include "icon_file_support.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace icontest {

TScratchFolder::TScratchFolder() {
  std::string pattern = ::testing::TempDir() + "iconfiles-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
  Folder = pattern;
}

TScratchFolder::~TScratchFolder() {
  std::error_code ignored;
  // Tests may leave the folder unwritable; removing needs the write bit back.
  std::filesystem::permissions(Folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(Folder, ignored);
}

std::vector<std::string> TScratchFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::string& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + FileName);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& FileName, const std::string& Bytes) {
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + FileName);
}

uint8_t Byte(const std::string& Bytes, size_t At) {
  if (At >= Bytes.size()) throw std::out_of_range("read past the end of the file");
  return static_cast<uint8_t>(Bytes[At]);
}

uint32_t LE16(const std::string& Bytes, size_t At) {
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

TBytes Unpack(const std::string& Packed, size_t& At, size_t Count) {
  TBytes bytes;
  while (bytes.size() < Count) {
    if (At >= Packed.size()) throw std::runtime_error("packed data end early");
    const auto control = static_cast<uint8_t>(Packed[At++]);
    if (control >= 128) {
      bytes.insert(bytes.end(), control - 125, Byte(Packed, At++));
    } else {
      if (At + control + 1 > Packed.size()) throw std::runtime_error("literal past the end");
      bytes.insert(bytes.end(), Packed.begin() + At, Packed.begin() + At + control + 1);
      At += control + 1;
    }
  }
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

int RunInChild(const std::function<int()>& Body, bool DropPrivileges) {
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (DropPrivileges && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(100);
    _exit(Body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TToolResult RunTool(const std::vector<std::string>& Arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot create a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::vector<char*> argv;
  for (const std::string& argument : Arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  TToolResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    result.Output.append(buffer, n);
  close(pipeEnds[0]);
  if (spawned != 0) return result;
  int status = 0;
  waitpid(child, &status, 0);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool HaveTool(const std::string& Program) {
  if (Program.find('/') != std::string::npos) return access(Program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/" + Program).c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

bool HavePythonModule(const std::string& Module) {
  return HaveTool(kPython) && RunTool({kPython, "-c", "import " + Module}).ExitCode == 0;
}

}  // namespace icontest
