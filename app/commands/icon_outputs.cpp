#include "app/commands/icon_outputs.h"

#include <filesystem>
#include <map>
#include <memory>

#include "app/commands/batch_picture.h"
#include "app/commands/command_line.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/icns_modern_writer.h"
#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "app/styles/icon_render.h"
#include "app/styles/styled_icon.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/text_compare.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

void SavePng(TlxBitmap& Image, const std::string& FileName) {
  SaveFileAtomically(FileName, [&](TStream& Stream) {
    if (!CreateDefaultFilter()->SaveToStream(Stream, Image, "png", {}))
      throw EWriteError("Cannot encode the PNG image for \"" + FileName + "\"");
  });
}

void CreateFolders(const std::filesystem::path& Folder) {
  std::error_code error;
  std::filesystem::create_directories(Folder, error);
  if (error)
    throw EFCreateError("Cannot create folder \"" + Folder.string() + "\". " + error.message());
}

void WriteHicolorTheme(TSquarePicture& Picture, const std::string& Folder,
                       const std::string& Name) {
  for (const int size : HicolorSizes) {
    const std::string file = HicolorIconFile(Folder, size, Name);
    CreateFolders(std::filesystem::path(file).parent_path());
    SavePng(*Picture.Render(size), file);
  }
}

void WriteModernIcns(TSquarePicture& Picture, const std::string& FileName) {
  std::map<int, std::unique_ptr<TlxBitmap>> rendered;
  SaveModernIcnsFile(
      [&](int Size) -> TlxBitmap& {
        auto& image = rendered[Size];
        if (!image) image = Picture.Render(Size);
        return *image;
      },
      FileName);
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
  if (Format == ofIcnsModern) return WriteModernIcns(Picture, Target);
  std::unique_ptr<TlxBitmap> crop = Picture.Render(256);
  if (Style) crop = RenderStyledIcon(*crop, *Style);
  if (Format == ofPng) return SavePng(*crop, Target);
  const TIconImages icons(*crop);
  if (Format == ofIco)
    return SaveIcoFile(icons.Size(16), icons.Size(32), icons.Size(48), icons.Size(64),
                       icons.Size(128), icons.Size(256), Target);
  SaveIcnsFile(icons.Size(16), icons.Size(32), icons.Size(48), icons.Size(128), icons.Size(256),
               Target);
}
