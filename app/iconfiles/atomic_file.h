#pragma once
// Replacing a file so that it only ever holds its old or its complete new content, and
// replacing several files so that either all of them change or none does.

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// The new content of a file, prepared in a temporary file in the same folder (or in
// TemporaryFolder, which must be on the same file system) and put in place by Commit. Until
// then the file is untouched; a replacement that is never committed removes its temporary
// file, and so does a run ended by a signal (temporary_files.h). A folder in the file's place
// is refused. Raises EFCreateError when the file cannot be created or replaced, EWriteError
// (naming FileName and the system's reason) when the data cannot be written, and passes on
// whatever Write raises.
class TFileReplacement {
 public:
  TFileReplacement(const std::string& FileName, TReplaceMode Mode,
                   const std::string& TemporaryFolder = {});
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

// Several files that change together: each new file is written in full when it is added,
// and none is renamed into place before Commit. A batch dropped before its commit (a later
// file failed) leaves every old file as it was.
class TFileReplacements {
 public:
  // A TFileReplacement of FileName, written through Write at once; raises as it does.
  void Add(const std::string& FileName, TReplaceMode Mode,
           const std::function<void(TStream&)>& Write, const std::string& TemporaryFolder = {});
  // Renames every file into place, in the order added.
  void Commit();

 private:
  std::vector<std::unique_ptr<TFileReplacement>> Files;
};

// Writes FileName through Write with a TFileReplacement in mode rmOverwrite, committed at once.
void SaveFileAtomically(const std::string& FileName, const std::function<void(TStream&)>& Write);
