/*
 * Implements a batch mode with two commands, "convert" and "folder-icon". Each one decodes the
 * input picture, takes its centred square at 256 pixels and writes icon sizes made from it.
 * Failures are thrown as TBatchError or the runtime's Exception. RunBatchCommand catches them,
 * prints each as one "pictoforge:" line on standard error and returns 1. LoadPicture refuses
 * anything that is not a regular file before the filter opens it, and decodes large pictures at
 * reduced size.
 */
#include "app/batch_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/folder_icon.h"
#include "app/icon_render.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "runtime/exceptions.h"
#include "runtime/text_compare.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

constexpr const char* Usage =
    "Usage:\n"
    "  pictoforge convert INPUT -o OUTPUT [--format ico|icns|png]\n"
    "      Writes the icon sizes 16 to 256 of the centred square of INPUT as a Windows icon\n"
    "      (ico), a Mac icon (icns) or the 256-pixel PNG (png). Without --format the format\n"
    "      follows OUTPUT's extension.\n"
    "  pictoforge folder-icon INPUT FOLDER\n"
    "      Gives FOLDER the icon: writes folder.ico and points desktop.ini at it.\n"
    "  pictoforge --help | --version\n"
    "\n"
    "INPUT may be a BMP, JPEG, PNG, TIFF, GIF or ICO picture.\n";

// The smallest crop side decoded: large photos decode at reduced size, but never so small
// that the 256-pixel icon loses sharpness.
constexpr int MinimumCropSide = 512;

// A failure reported to the user as one line.
struct TBatchError {
  // The text printed after "pictoforge: ".
  std::string Message;
};

enum TIconFormat { ifIco, ifIcns, ifPng };

TIconFormat ParseFormat(std::string_view Name) {
  if (lx::SameText(Name, "ico")) return ifIco;
  if (lx::SameText(Name, "icns")) return ifIcns;
  if (lx::SameText(Name, "png")) return ifPng;
  // Any name other than the three is an error that lists them.
  throw TBatchError{"unknown format '" + std::string(Name) + "' (use ico, icns or png)"};
}

TIconFormat FormatFromExtension(const std::string& FileName) {
  const std::string extension = std::filesystem::path(FileName).extension().string();
  // A name such as "icon", with no dot, has no extension and cannot be guessed.
  if (extension.empty())
    throw TBatchError{"cannot tell the format of '" + FileName + "': give --format"};
  // substr(1) drops the extension's dot: "app.icns" gives ".icns", so "icns" is parsed.
  return ParseFormat(std::string_view(extension).substr(1));
}

// Refuses what is no picture file before anything opens it: a FIFO would block the open.
void CheckPictureFile(const std::string& FileName) {
  std::error_code error;
  // With the error_code overload, a missing file gives a not-found status instead of an exception.
  const std::filesystem::file_status status = std::filesystem::status(FileName, error);
  const auto refuse = [&](const char* Reason) {
    return TBatchError{"cannot read '" + FileName + "': " + Reason};
  };
  // The order matters: a folder is reported as one before the more general "not a regular file".
  if (!std::filesystem::exists(status)) throw refuse("no such file");
  if (std::filesystem::is_directory(status)) throw refuse("is a directory");
  if (!std::filesystem::is_regular_file(status)) throw refuse("not a regular file");
}

TBatchError DecodeError(const std::string& FileName, const TlxFilter& Filter) {
  const std::string reason = Filter.LoadFailure();
  // A filter with no reason of its own is reported as an unsupported format.
  return {"cannot decode '" + FileName + "': " + (reason.empty() ? "unsupported format" : reason)};
}

// Decodes the picture, at reduced size where the codec can while the square keeps at least
// MinimumCropSide pixels.
std::unique_ptr<TlxBitmap> LoadPicture(const std::string& FileName) {
  CheckPictureFile(FileName);
  auto filter = CreateDefaultFilter();
  std::unique_ptr<TlxBitmap> picture = TlxBitmap::CreateEmpty();
  const TlxPoint size = filter->GetImageSize(FileName);
  const float side = std::min(size.X, size.Y);
  // The negated test also refuses a NaN side, along with zero and negative ones.
  if (!(side > 0)) throw DecodeError(FileName, *filter);
  bool loaded;
  // Only squares over twice MinimumCropSide are decoded small. For 4000×3000 the scale is
  // 512/3000, so the codec is asked for 683×512 and the square keeps 512 pixels. A 1000×800
  // picture decodes at full size.
  if (side > 2 * MinimumCropSide) {
    const float scale = MinimumCropSide / side;
    loaded = filter->LoadThumbnailFromFile(FileName, std::ceil(size.X * scale),
                                           std::ceil(size.Y * scale), false, *picture);
  } else {
    loaded = filter->LoadFromFile(FileName, 0, *picture);
  }
  if (!loaded) throw DecodeError(FileName, *filter);
  return picture;
}

TIconImages RenderIcons(const std::string& InputFile) {
  std::unique_ptr<TlxBitmap> picture = LoadPicture(InputFile);
  // The square is centred in the bitmap as decoded, which may be smaller than the file.
  std::unique_ptr<TlxBitmap> crop =
      RenderCrop256(*picture, CentredSquare(picture->Width(), picture->Height()));
  return TIconImages(*crop);
}

void WriteIcons(const TIconImages& Icons, const std::string& OutputFile, TIconFormat Format) {
  switch (Format) {
    case ifIco:
      // ICO takes six sizes, including 64; ICNS below takes five, without 64.
      return SaveIcoFile(Icons.Size(16), Icons.Size(32), Icons.Size(48), Icons.Size(64),
                         Icons.Size(128), Icons.Size(256), OutputFile);
    case ifIcns:
      return SaveIcnsFile(Icons.Size(16), Icons.Size(32), Icons.Size(48), Icons.Size(128),
                          Icons.Size(256), OutputFile);
    case ifPng:
      // PNG writes only the 256-pixel image. A failed encode throws from inside the writer's
      // callback.
      return SaveFileAtomically(OutputFile, [&](TStream& Stream) {
        if (!CreateDefaultFilter()->SaveToStream(Stream, Icons.Size(256), "png", {}))
          throw TBatchError{"cannot encode the PNG image"};
      });
  }
}

int Convert(const std::vector<std::string_view>& Args) {
  std::string input, output, format;
  // -o/--output and --format consume the next word. The first word not starting with "-" is INPUT.
  // A second such word, or an option at the end with no value, is unexpected: "a.png -o" fails on
  // "-o".
  for (size_t i = 0; i < Args.size(); ++i) {
    const bool hasValue = i + 1 < Args.size();
    if ((Args[i] == "-o" || Args[i] == "--output") && hasValue)
      output = Args[++i];
    else if (Args[i] == "--format" && hasValue)
      format = Args[++i];
    else if (!Args[i].starts_with("-") && input.empty())
      input = Args[i];
    else
      throw TBatchError{"unexpected argument '" + std::string(Args[i]) + "'"};
  }
  if (input.empty() || output.empty()) throw TBatchError{"convert needs INPUT and -o OUTPUT"};
  // An explicit --format wins over OUTPUT's extension.
  const TIconFormat iconFormat = format.empty() ? FormatFromExtension(output) : ParseFormat(format);
  WriteIcons(RenderIcons(input), output, iconFormat);
  return 0;
}

int FolderIcon(const std::vector<std::string_view>& Args) {
  // Exactly two words are accepted, INPUT then FOLDER.
  if (Args.size() != 2) throw TBatchError{"folder-icon needs INPUT and FOLDER"};
  const std::string folder(Args[1]);
  std::error_code error;
  // The folder is checked before the picture is decoded, so a bad folder fails fast.
  if (!std::filesystem::is_directory(folder, error))
    throw TBatchError{"'" + folder + "' is not a folder"};
  TIconImages icons = RenderIcons(std::string(Args[0]));
  AssignFolderIcon(folder, icons.Set());
  return 0;
}

}  // namespace

int RunBatchCommand(int ArgumentCount, const char* const* Arguments) {
  const std::vector<std::string_view> args(Arguments, Arguments + ArgumentCount);
  // No words print the usage on stderr with status 2; a help request prints it on stdout with
  // status 0.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(Usage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  try {
    const std::vector<std::string_view> rest(args.begin() + 1, args.end());
    if (args[0] == "convert") return Convert(rest);
    if (args[0] == "folder-icon") return FolderIcon(rest);
    throw TBatchError{"unknown command '" + std::string(args[0]) + "' (see --help)"};
  } catch (const TBatchError& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.Message.c_str());
  } catch (const Exception& e) {
    std::fprintf(stderr, "pictoforge: %s\n", e.what());
  }
  // Reached only after one of the caught errors has been printed.
  return 1;
}
