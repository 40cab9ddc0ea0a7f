/*
 * Loads a named style, turning package errors into read errors that name the file, and renders a
 * crop through the style's full-size layers and distortion.
 */
#include "app/styles/styled_icon.h"

#include "app/styles/icon_composer.h"
#include "app/styles/style_files.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

TStylePackage LoadNamedStyle(const std::string& NameOrFile, const TStyleFolders& Folders) {
  const std::filesystem::path file = ResolveStyleFile(NameOrFile, Folders);
  auto stream = TFileStream::OpenRegularFile(file.string());
  try {
    // Errors from resolving or opening the file pass through unchanged; only a damaged package is
    // reworded.
    return ReadStylePackage(*stream);
  } catch (const EStylePackageError& e) {
    throw EReadError("The style \"" + file.string() + "\" is damaged: " + e.what());
  }
}

std::unique_ptr<TlxBitmap> RenderStyledIcon(const TlxBitmap& Crop, const TStylePackage& Style) {
  auto icon = std::make_unique<TlxBitmap>(FullSize, FullSize);
  RenderStyleOnCrop(*icon, Crop, FullLayersOf(Style), Style.Distortion);
  return icon;
}
