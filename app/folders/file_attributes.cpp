#include "app/folders/file_attributes.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The FAT attribute bits live beside the permissions; other file systems reject the ioctl.
void SetFatAttributes(int Descriptor, int Attributes) {
  uint32_t fat = 0;
  if (ioctl(Descriptor, FAT_IOCTL_GET_ATTRIBUTES, &fat) != 0) return;
  fat &= ~uint32_t{ATTR_RO | ATTR_HIDDEN | ATTR_SYS};
  if (Attributes & faReadOnly) fat |= ATTR_RO;
  if (Attributes & faHidden) fat |= ATTR_HIDDEN;
  if (Attributes & faSystem) fat |= ATTR_SYS;
  ioctl(Descriptor, FAT_IOCTL_SET_ATTRIBUTES, &fat);
}

}  // namespace

bool SetFileAttributes(const std::string& FileName, int Attributes) {
  // Through the file's own descriptor, never through a symbolic link.
  const int fd = open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool set = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (set) {
    mode_t mode = info.st_mode & 07777;
    if (Attributes & faReadOnly)
      mode &= ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH};
    else
      mode |= S_IWUSR;
    set = fchmod(fd, mode) == 0;
  }
  if (set) SetFatAttributes(fd, Attributes);
  close(fd);
  return set;
}
