/*
 * Sets read-only, hidden and system on a file: permissions through chmod on the path, and on FAT
 * volumes the matching bits through the ioctl on a descriptor.
 */
#include "app/file_attributes.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The FAT attribute bits live beside the permissions; other file systems reject the ioctl.
void SetFatAttributes(const std::string& FileName, int Attributes) {
  const int fd = open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  // An open failure skips the FAT bits silently; the result reflects only stat and chmod.
  if (fd < 0) return;
  uint32_t fat = 0;
  if (ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &fat) == 0) {
    fat &= ~uint32_t{ATTR_RO | ATTR_HIDDEN | ATTR_SYS};
    if (Attributes & faReadOnly) fat |= ATTR_RO;
    if (Attributes & faHidden) fat |= ATTR_HIDDEN;
    if (Attributes & faSystem) fat |= ATTR_SYS;
    ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &fat);
  }
  close(fd);
}

}  // namespace

bool SetFileAttributes(const std::string& FileName, int Attributes) {
  struct stat info;
  if (stat(FileName.c_str(), &info) != 0) return false;
  mode_t mode = info.st_mode & 07777;
  // Read-only removes all three write bits; otherwise only the owner's write bit is added.
  if (Attributes & faReadOnly)
    mode &= ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH};
  else
    mode |= S_IWUSR;
  if (chmod(FileName.c_str(), mode) != 0) return false;
  SetFatAttributes(FileName, Attributes);
  return true;
}
