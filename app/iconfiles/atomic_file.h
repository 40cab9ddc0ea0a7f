#pragma once
// Replacing a file so that it only ever holds its old or its complete new content, and
// replacing several files so that either all of them change or none does.

#include <functional>
#include <string>

class TStream;

// What happens to what is already at the file's name.
enum TReplaceMode {
  // As writing into the existing file would: a symbolic link is written through (the file it
  // points to is replaced), a read-only file is refused, the permissions are kept.
  rmOverwrite,
  // The name itself gets a new regular file with the usual permissions: a symbolic link or a
  // read-only file there gives way and is never written through. For files the program owns,
  // such as a folder's "desktop.ini".
  rmReplaceEntry,
};

// The new content of a file, prepared in a temporary file in the same folder and put in
// place by Commit. Until then the file is untouched; a replacement that is never committed
// removes its temporary file. A folder in the file's place is refused. Raises EFCreateError
// when the file cannot be created or replaced, EWriteError when the data cannot be written,
// and passes on whatever Write raises.
class TFileReplacement {
 public:
  TFileReplacement(const std::string& FileName, TReplaceMode Mode);
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // Writes the content through Write and flushes it to disk.
  void Write(const std::function<void(TStream&)>& Write);
  // Renames the written file over the target.
  void Commit();

 private:
  std::string FileName;  // as the caller named it, for messages
  std::string Target;    // the name the new file takes
  std::string Temporary;
};

// Writes FileName through Write with a TFileReplacement in mode rmOverwrite, committed at once.
void SaveFileAtomically(const std::string& FileName, const std::function<void(TStream&)>& Write);
