/*
 * Caches one image per size and draws each size the first time it is asked for. With a style, the
 * 256-pixel square is rendered through it once, and every size is redrawn from that result.
 */
#include "app/commands/icon_source.h"

#include "app/commands/batch_picture.h"
#include "app/iconfiles/icon_image.h"
#include "app/styles/styled_icon.h"
#include "scene/core/bitmap.h"

TIconSource::TIconSource(TSquarePicture& Picture, const TStylePackage* Style) : Picture(Picture) {
  if (Style) Styled = RenderStyledIcon(*Picture.Render(256), *Style);
}

TIconSource::~TIconSource() = default;

TlxBitmap& TIconSource::operator()(int Size) {
  std::unique_ptr<TlxBitmap>& image = Images[Size];
  // The returned reference stays valid for as long as the source lives, because map nodes never
  // move and a filled entry is never reset.
  if (!image) image = Styled ? lx::detail::RedrawToSize(*Styled, Size) : Picture.Render(Size);
  return *image;
}
