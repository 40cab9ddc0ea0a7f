#include "app/commands/icon_outputs.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/commands/batch_picture.h"
#include "app/commands/command_line.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/icns_modern_writer.h"
#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "app/iconfiles/temporary_files.h"
#include "app/styles/icon_render.h"
#include "app/styles/styled_icon.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/text_compare.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

std::string PngBytes(TlxBitmap& Image, const std::string& FileName) {
  TMemoryStream png;
  if (!CreateDefaultFilter()->SaveToStream(png, Image, "png", {}))
    throw EWriteError("Cannot encode the PNG image for \"" + FileName + "\"");
  return png.Bytes();
}

std::function<void(TStream&)> Writing(const std::string& Bytes) {
  return [&Bytes](TStream& Out) { Out.WriteString(Bytes); };
}

void CreateFolders(const std::filesystem::path& Folder) {
  std::error_code error;
  std::filesystem::create_directories(Folder, error);
  if (error)
    throw EFCreateError("Cannot create folder \"" + Folder.string() + "\". " + error.message());
}

// A hidden folder of its own beside the theme folder, for the files of a set being written;
// removed with whatever is still in it, also when a signal ends the run.
class TStagingFolder {
 public:
  explicit TStagingFolder(const std::string& Folder) {
    CreateFolders(Folder);
    const std::string stem = (std::filesystem::path(Folder) / ".hicolor.").string();
    for (int attempt = 0; Path.empty(); ++attempt) {
      const std::string candidate =
          stem + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
      if (CreateTemporaryFolder(candidate))
        Path = candidate;
      else if (errno != EEXIST || attempt == 100)
        throw EFCreateError("Cannot create folder \"" + candidate + "\". " + std::strerror(errno));
    }
  }
  ~TStagingFolder() { RemoveTemporary(Path); }
  const std::string& Name() const { return Path; }

 private:
  std::string Path;
};

// Every size is written in full in the staging folder before any file is moved into the
// theme, so a failure leaves the theme as it was.
void WriteHicolorTheme(TSquarePicture& Picture, const std::string& Folder,
                       const std::string& Name) {
  const TStagingFolder staging(Folder);
  TFileReplacements files;
  for (const int size : HicolorSizes) {
    const std::string file = HicolorIconFile(Folder, size, Name);
    files.Add(file, rmOverwrite, Writing(PngBytes(*Picture.Render(size), file)), staging.Name());
  }
  for (const int size : HicolorSizes)
    CreateFolders(std::filesystem::path(HicolorIconFile(Folder, size, Name)).parent_path());
  files.Commit();
}

// The bytes of an icon file in one of the formats that write a single file.
std::string IconFileBytes(TSquarePicture& Picture, TOutputFormat Format, const std::string& Target,
                          const TStylePackage* Style) {
  if (Format == ofIcnsModern) {
    std::map<int, std::unique_ptr<TlxBitmap>> rendered;
    return BuildModernIcns([&](int Size) -> TlxBitmap& {
      auto& image = rendered[Size];
      if (!image) image = Picture.Render(Size);
      return *image;
    });
  }
  std::unique_ptr<TlxBitmap> crop = Picture.Render(256);
  if (Style) crop = RenderStyledIcon(*crop, *Style);
  if (Format == ofPng) return PngBytes(*crop, Target);
  const TIconImages icons(*crop);
  if (Format == ofIcns)
    return lx::detail::BuildIcns(
        {&icons.Size(16), &icons.Size(32), &icons.Size(48), &icons.Size(128), &icons.Size(256)});
  TMemoryStream ico;
  SaveIcoToStream(icons.Size(16), icons.Size(32), icons.Size(48), icons.Size(64), icons.Size(128),
                  icons.Size(256), ico);
  return ico.Bytes();
}

void WriteStandardOutput(const std::string& Bytes) {
  for (size_t done = 0; done < Bytes.size();) {
    const ssize_t n = write(STDOUT_FILENO, Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw EWriteError(std::string("Cannot write standard output. ") + std::strerror(errno));
    done += static_cast<size_t>(n);
  }
}

}  // namespace

TOutputFormat ParseOutputFormat(std::string_view Name, bool Modern) {
  if (lx::SameText(Name, "ico")) return ofIco;
  if (lx::SameText(Name, "icns")) return Modern ? ofIcnsModern : ofIcns;
  if (lx::SameText(Name, "png")) return ofPng;
  if (lx::SameText(Name, "hicolor")) return ofHicolor;
  throw TCommandError{"unknown format '" + std::string(Name) + "' (use ico, icns, png or hicolor)"};
}

TOutputFormat FormatOfOutputFile(const std::string& FileName, bool Modern) {
  const std::string extension = std::filesystem::path(FileName).extension().string();
  if (extension.empty())
    throw TCommandError{"cannot tell the format of '" + FileName + "': give --format"};
  const TOutputFormat format = ParseOutputFormat(std::string_view(extension).substr(1), Modern);
  if (format == ofHicolor) throw TCommandError{"hicolor writes a folder: give --output-dir"};
  return format;
}

std::string OutputExtension(TOutputFormat Format) {
  switch (Format) {
    case ofIco:
      return ".ico";
    case ofIcns:
    case ofIcnsModern:
      return ".icns";
    case ofPng:
      return ".png";
    case ofHicolor:
      break;
  }
  return {};
}

int LargestIconSize(TOutputFormat Format) {
  switch (Format) {
    case ofIcnsModern:
      return 1024;
    case ofHicolor:
      return 512;
    default:
      return 256;
  }
}

std::string HicolorIconFile(const std::string& Folder, int Size, const std::string& Name) {
  const std::string size = std::to_string(Size);
  return (std::filesystem::path(Folder) / "hicolor" / (size + "x" + size) / "apps" /
          (Name + ".png"))
      .string();
}

void WriteIconOutput(TSquarePicture& Picture, TOutputFormat Format, const std::string& Target,
                     const std::string& Name, const TStylePackage* Style) {
  if (Format == ofHicolor) return WriteHicolorTheme(Picture, Target, Name);
  const std::string bytes = IconFileBytes(Picture, Format, Target, Style);
  if (Target == StandardStream) return WriteStandardOutput(bytes);
  SaveFileAtomically(Target, Writing(bytes));
}
