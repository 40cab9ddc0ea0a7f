/*
 * Renders a style package onto the shipped start picture and writes it as a PNG thumbnail. The
 * size is parsed and capped, and the package is read in full. The picture is drawn at
 * LargestThumbnail, scaled down when a smaller side was asked for, and saved atomically. Read and
 * write failures are rethrown as TCommandError.
 */
#include "app/commands/thumbnail_command.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>

#include "app/app_paths.h"
#include "app/commands/batch_picture.h"
#include "app/commands/command_line.h"
#include "app/iconfiles/atomic_file.h"
#include "app/styles/style_package.h"
#include "app/styles/styled_icon.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"
#include "scene/core/canvas.h"
#include "scene/core/filter.h"

const char* const ThumbnailCommandHelp =
    "  pictoforge thumbnail INPUT OUTPUT SIZE\n"
    "      Draws the style package INPUT (.wisp) on the start picture into the PNG file\n"
    "      OUTPUT, SIZE pixels square (at most 256): the picture file managers show for\n"
    "      a style. A damaged package writes nothing.\n"
    "        pictoforge thumbnail neon.wisp neon.png 128\n";

namespace {

constexpr const char* StartPicture = "default.jpg";

int ThumbnailSide(const std::string& Text) {
  int size = 0;
  const auto parsed = std::from_chars(Text.data(), Text.data() + Text.size(), size);
  // Rejects trailing characters, overflow and values below 1: "12px", "0" and "-5" all fail, while
  // "2000" passes and is capped to 256.
  if (parsed.ec != std::errc() || parsed.ptr != Text.data() + Text.size() || size < 1)
    throw TCommandError{"SIZE needs a whole number of 1 or more, not '" + Text + "'"};
  // File managers ask for up to 1024 pixels; a style has 256, and drawing it larger would
  // only blur it. They show a smaller thumbnail as it is.
  return std::min(size, LargestThumbnail);
}

// The package, read with the same bounds as the gallery: a damaged one is refused whole, and
// nothing in it can make the reading run long or large.
TStylePackage ReadPackage(const std::string& FileName) {
  try {
    auto stream = TFileStream::OpenRegularFile(FileName);
    return ReadStylePackage(*stream);
  } catch (const EStylePackageError& e) {
    // Package errors name the file; stream errors keep their own text.
    throw TCommandError{"'" + FileName + "': " + e.what()};
  } catch (const EStreamError& e) {
    throw TCommandError{e.what()};
  }
}

void SavePng(TlxBitmap& Picture, const std::string& FileName) {
  // The encoding runs as the callback that SaveFileAtomically gives the stream to; an encoder
  // failure throws from inside it.
  SaveFileAtomically(FileName, [&](TStream& Stream) {
    if (!CreateDefaultFilter()->SaveToStream(Stream, Picture, "png", {}))
      throw EWriteError("Cannot encode the PNG image for \"" + FileName + "\"");
  });
}

}  // namespace

int RunThumbnailCommand(std::span<const std::string_view> Arguments) {
  const TCommandLine line(Arguments, {});
  if (line.Words().size() != 3)
    throw TCommandError{"thumbnail takes INPUT OUTPUT SIZE (see --help)"};
  const std::string& input = line.Words()[0];
  const std::string& output = line.Words()[1];
  const int side = ThumbnailSide(line.Words()[2]);
  const TStylePackage style = ReadPackage(input);

  // The start picture comes from the shipped styles folder as a LargestThumbnail square and is
  // rendered at that side before the style is applied.
  TSquarePicture picture((ShippedStylesFolder() / StartPicture).string(), LargestThumbnail);
  std::unique_ptr<TlxBitmap> thumbnail = RenderStyledIcon(*picture.Render(LargestThumbnail), style);
  // Only a smaller side scales: SIZE 128 draws the 256-pixel result, source 0..256, into a new
  // 128x128 bitmap at 0..128.
  if (side < LargestThumbnail) {
    auto smaller = std::make_unique<TlxBitmap>(side, side);
    const float full = float(LargestThumbnail), small = float(side);
    smaller->Canvas()->DrawBitmap(*thumbnail, {0, 0, full, full}, {0, 0, small, small}, 1, false);
    thumbnail = std::move(smaller);
  }
  try {
    SavePng(*thumbnail, output);
  } catch (const Exception& e) {
    throw TCommandError{e.what()};
  }
  return 0;
}
