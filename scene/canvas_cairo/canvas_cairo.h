#pragma once
// TlxCanvasCairo: the canvas implementation of the scene library, drawing with Cairo
// (geometry, gradients, images, clipping) and Pango (text). A window canvas draws into its
// off-screen buffer, a bitmap canvas straight into the bitmap's pixels.

#include <functional>
#include <memory>

#include "scene/canvas_cairo/area_resample.h"
#include "scene/canvas_cairo/cairo_ptr.h"
#include "scene/canvas_cairo/text_layout.h"
#include "scene/core/canvas.h"

class TlxCanvasCairo : public TlxCanvas {
 public:
  // A window canvas with its buffer.
  TlxCanvasCairo(int Width, int Height);
  // A canvas over Bitmap's pixels, which must outlive it.
  explicit TlxCanvasCairo(TlxBitmap& Bitmap);
  ~TlxCanvasCairo() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  // The factory record that makes this the default canvas.
  static const TlxCanvasClass& CanvasClass();

  void FontChanged() override;
  void FreeBuffer() override;
  void ResizeBuffer(int Width, int Height) override;
  // The matrix's affine part, sheared first by (M13, M23): x' = x + M13 * y, y' = y + M23 * x.
  void SetMatrix(const TlxMatrix& M) override;
  void MultiplyMatrix(const TlxMatrix& M) override;
  // uint32_t(-1) when the canvas has nothing to draw on.
  uint32_t SaveCanvas() override;
  void RestoreCanvas(uint32_t State) override;
  void SetClipRects(std::span<const TlxRect> Rects) override;
  void IntersectClipRect(const TlxRect& R) override;
  void ExcludeClipRect(const TlxRect& R) override;
  void ResetClipRect() override;
  void DrawLine(const TlxPoint& P1, const TlxPoint& P2, float Opacity) override;
  void FillRect(const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners, float Opacity,
                TlxCornerType CornerType) override;
  void DrawRect(const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners, float Opacity,
                TlxCornerType CornerType) override;
  void FillEllipse(const TlxRect& R, float Opacity) override;
  void DrawEllipse(const TlxRect& R, float Opacity) override;
  // Whether P lies inside R and inside Path mapped into R, filled by alternation as FillPath
  // fills it.
  bool PtInPath(const TlxPoint& P, const TlxRect& R, const TlxPathData& Path) override;
  void FillPath(const TlxPathData& Path, const TlxRect& R, float Opacity) override;
  void DrawPath(const TlxPathData& Path, const TlxRect& R, float Opacity) override;
  // High quality averages the source area under each pixel when shrinking and interpolates
  // bilinearly when enlarging.
  void DrawBitmap(TlxBitmap& Bitmap, const TlxRect& SrcRect, const TlxRect& DstRect, float Opacity,
                  bool HighSpeed) override;
  void DrawThumbnail(TlxBitmap& Bitmap, float Width, float Height) override;
  // Clipped to R; ClipRect is not used.
  void FillText(const TlxRect& R, const TlxRect& ClipRect, std::u16string_view Text, bool WordWrap,
                float Opacity, TlxTextAlign TextAlign, TlxTextAlign VTextAlign) override;
  void MeasureText(TlxRect& R, const TlxRect& ClipRect, std::u16string_view Text, bool WordWrap,
                   TlxTextAlign TextAlign, TlxTextAlign VTextAlign) override;
  bool TextToPath(TlxPathData& Path, const TlxRect& R, std::u16string_view Text, bool WordWrap,
                  TlxTextAlign TextAlign, TlxTextAlign VTextAlign) override;
  void SetTextRendering(TlxTextRendering Mode) override;

 private:
  using TGeometry = std::function<void(cairo_t*)>;

  // A context over the window buffer, when there is one.
  void CreateBufferContext();
  void CreateContext(cairo_surface_t* Surface);
  // A context exists and the transform does not collapse the plane.
  bool CanDraw() const { return Cr && !Collapsed; }
  // Makes Matrix the user-to-device transform; a matrix that collapses the plane blocks
  // drawing until a usable one is set.
  void ApplyDeviceMatrix(const cairo_matrix_t& Matrix);
  // Builds the clip geometry with aliased edges, as whole pixels, and intersects the clip.
  void Clip(const TGeometry& Geometry, cairo_fill_rule_t Rule);
  // Fill with the current Fill brush: nothing, a visual object clipped to the geometry, or
  // the brush over R.
  void FillArea(const TGeometry& Geometry, const TlxRect& R, float Opacity);
  // A visual brush: the referenced object painted into R, clipped to the geometry.
  void FillWithVisual(const TGeometry& Geometry, const TlxRect& R, float Opacity);
  // Strokes the geometry with the current Stroke brush and pen; R places gradients and
  // stretched bitmaps.
  void StrokeArea(const TGeometry& Geometry, const TlxRect& R, float Opacity);
  void SetPen(double Width);
  // Shrinking with high quality: the area prefilter, straight onto the device pixels when the
  // transform only scales and moves. False when neither axis shrinks.
  bool DrawShrunk(TlxBitmap& Bitmap, const TlxRect& Src, const TlxRect& Dst, float Opacity);
  void ShrinkOntoDevice(TlxBitmap& Bitmap, const TlxRect& Src, const TlxRect& Dst, float Opacity);
  void DrawScaled(cairo_surface_t* Image, const TlxRect& Src, const TlxRect& Dst, float Opacity,
                  cairo_filter_t Filter);

  lx::detail::TCairoPtr Cr;
  lx::detail::TSurfacePtr BufferSurface;
  cairo_matrix_t Device{1, 0, 0, 1,
                        0, 0};  // user space to device, as meant (Cr keeps it unless it collapsed)
  bool Collapsed = false;
  int SaveDepth = 0;  // Cairo states pushed by SaveCanvas
  lx::detail::TTextLayout Typeset;
  lx::detail::TResampleScratch Resample;
  std::vector<TlxColor> ShrunkPixels;
};
