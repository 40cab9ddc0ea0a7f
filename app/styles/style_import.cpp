#include "app/styles/style_import.h"

#include <cstring>
#include <set>
#include <system_error>

#include "app/iconfiles/atomic_file.h"
#include "app/styles/style_files.h"
#include "app/styles/style_package.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

namespace {

namespace fs = std::filesystem;

// The package magic as a file starts: the string's 32-bit little-endian length, then the text.
constexpr std::string_view Magic("\x0F\0\0\0WI_STYLE_FILE_4", 19);
constexpr std::string_view Extension = ".wisp";

bool SameLayer(const TlxBitmap* A, const TlxBitmap* B) {
  if (!A || !B) return A == B;
  return A->Width() == B->Width() && A->Height() == B->Height() &&
         std::memcmp(A->Bits(), B->Bits(), size_t(A->Width()) * size_t(A->Height()) * 4) == 0;
}

bool SameDistortion(const TDistortion& A, const TDistortion& B) {
  if (A.Kind != B.Kind || A.Rotation != B.Rotation || A.Shift.X != B.Shift.X ||
      A.Shift.Y != B.Shift.Y)
    return false;
  for (size_t i = 0; i < A.Corners.size(); ++i)
    if (A.Corners[i].X != B.Corners[i].X || A.Corners[i].Y != B.Corners[i].Y) return false;
  return true;
}

// A name for the copy that no installed style, and no file in the user's folder, has yet.
fs::path FreeUserStyleFile(const std::string& Name, const TStyleFolders& Folders) {
  const TStyleFiles installed = FindStyleFiles(Folders);
  std::set<std::string> taken;
  for (const TStyleFile& file : installed.Found)
    taken.insert(file.Name());
  for (const TSkippedStyleFile& file : installed.Skipped)
    taken.insert(file.File.stem().string());
  std::error_code error;
  for (int n = 1;; ++n) {
    const std::string candidate = n == 1 ? Name : Name + "-" + std::to_string(n);
    const fs::path file = Folders.User / (candidate + std::string(Extension));
    if (!taken.contains(candidate) && !fs::exists(fs::symlink_status(file, error))) return file;
  }
}

}  // namespace

bool IsStylePackageFile(const fs::path& File) {
  try {
    auto stream = TFileStream::OpenRegularFile(File.string());
    std::string start(Magic.size(), '\0');
    return stream->Read(start.data(), int64_t(start.size())) == int64_t(start.size()) &&
           start == Magic;
  } catch (const EStreamError&) {
    return false;
  }
}

bool SameStyle(const TStylePackage& A, const TStylePackage& B) {
  if (!SameDistortion(A.Distortion, B.Distortion)) return false;
  for (int layer = 0; layer < StyleLayerCount; ++layer)
    if (!SameLayer(A.Layers[layer].get(), B.Layers[layer].get())) return false;
  return true;
}

std::string StyleNameOf(const fs::path& File) {
  std::string name = File.filename().string();
  if (name.ends_with(Extension)) name.resize(name.size() - Extension.size());
  // A copy named "" or ".x" would be hidden or nameless in the user's folder.
  return name.empty() || name.front() == '.' ? "style" : name;
}

fs::path AddToUserStyles(const fs::path& File, const TStyleFolders& Folders) {
  auto stream = TFileStream::OpenRegularFile(File.string());
  // The package reader refuses a file too large to be a package before reading it whole.
  ReadStylePackage(*stream);
  stream->SetPosition(0);
  const std::string bytes = stream->ReadRest();
  std::error_code error;
  fs::create_directories(Folders.User, error);
  const fs::path target = FreeUserStyleFile(StyleNameOf(File), Folders);
  SaveFileAtomically(target.string(), [&bytes](TStream& Out) { Out.WriteString(bytes); });
  return target;
}
