/*
 * Keeps a registry, under one mutex, of the paths the program has created as temporaries, together
 * with their kind. A path is added only after its file or folder exists, and dropped once it is
 * renamed or removed. RemoveTemporariesAndExit takes the lock for good, removes what is recorded
 * and calls _exit, which runs no static destructors or exit handlers.
 */
#include "app/iconfiles/temporary_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>

namespace {

enum TTemporaryKind { tkFile, tkFolder };

struct TRegistry {
  std::mutex Lock;
  std::map<std::string, TTemporaryKind> Entries;
};

// Never destroyed: a signal may end the run while static objects are being destroyed.
TRegistry& Registry() {
  static TRegistry* const registry = new TRegistry;
  return *registry;
}

}  // namespace

int CreateTemporaryFile(const std::string& Path, mode_t Mode) {
  TRegistry& registry = Registry();
  const std::lock_guard guard(registry.Lock);
  // O_EXCL makes the call fail on a path that already exists, so a file the program did not create
  // is never recorded and later removed.
  const int fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Mode);
  if (fd >= 0) registry.Entries[Path] = tkFile;
  return fd;
}

bool CreateTemporaryFolder(const std::string& Path) {
  TRegistry& registry = Registry();
  const std::lock_guard guard(registry.Lock);
  if (mkdir(Path.c_str(), 0777) != 0) return false;
  registry.Entries[Path] = tkFolder;
  return true;
}

bool RenameTemporary(const std::string& From, const std::string& To) {
  TRegistry& registry = Registry();
  const std::lock_guard guard(registry.Lock);
  if (rename(From.c_str(), To.c_str()) != 0) return false;
  registry.Entries.erase(From);
  return true;
}

void RemoveTemporary(const std::string& Path) {
  TRegistry& registry = Registry();
  const std::lock_guard guard(registry.Lock);
  const auto entry = registry.Entries.find(Path);
  if (entry == registry.Entries.end()) return;
  // errno is restored, so a caller cleaning up after a failed call still reads that call's error.
  const int saved = errno;
  if (entry->second == tkFolder)
    rmdir(Path.c_str());
  else
    unlink(Path.c_str());
  errno = saved;
  registry.Entries.erase(entry);
}

void RemoveTemporariesAndExit(int Status) {
  TRegistry& registry = Registry();
  registry.Lock.lock();
  std::vector<std::string> folders;
  for (const auto& [path, kind] : registry.Entries) {
    if (kind == tkFile)
      unlink(path.c_str());
    else
      folders.push_back(path);
  }
  // A folder inside another has the longer name.
  std::sort(folders.begin(), folders.end(),
            [](const std::string& A, const std::string& B) { return A.size() > B.size(); });
  // Longest name first: /t/a/b is removed before /t/a, so the outer folder is already empty when
  // its turn comes.
  for (const std::string& folder : folders)
    rmdir(folder.c_str());
  _exit(Status);
}
