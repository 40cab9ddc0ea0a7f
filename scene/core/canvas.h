#pragma once
// TlxCanvas: the abstract drawing surface of the scene library. It holds the drawing state
// (fill, stroke, stroke geometry, font, matrix), draws primitives with it at a given opacity,
// clips, saves and restores its state, measures and draws text, and for a window canvas keeps
// an off-screen buffer that is copied to the window.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/persistent.h"
#include "runtime/type_info.h"
#include "scene/core/color.h"
#include "scene/core/geometry.h"

class TlxBitmap;
class TlxBrush;
class TlxFont;
class TlxPathData;
class TlxCanvas;

enum TlxCorner { lxCornerTopLeft, lxCornerTopRight, lxCornerBottomLeft, lxCornerBottomRight };
template <>
const TEnumInfo& EnumTypeInfo<TlxCorner>();
using TlxCorners = TSet<TlxCorner>;
inline constexpr TlxCorners AllCorners{lxCornerTopLeft, lxCornerTopRight, lxCornerBottomLeft,
                                       lxCornerBottomRight};

enum TlxCornerType { lxCornerRound, lxCornerBevel, lxCornerInnerRound, lxCornerInnerLine };
template <>
const TEnumInfo& EnumTypeInfo<TlxCornerType>();

enum TlxStrokeCap { lxCapFlat, lxCapRound };
template <>
const TEnumInfo& EnumTypeInfo<TlxStrokeCap>();

enum TlxStrokeJoin { lxJoinMiter, lxJoinRound, lxJoinBevel };
template <>
const TEnumInfo& EnumTypeInfo<TlxStrokeJoin>();

enum TlxStrokeDash {
  lxDashSolid,
  lxDashDash,
  lxDashDot,
  lxDashDashDot,
  lxDashDashDotDot,
  lxDashCustom
};
template <>
const TEnumInfo& EnumTypeInfo<TlxStrokeDash>();

// Near is left (horizontally) or top (vertically), far is right or bottom.
enum TlxTextAlign { lxTextAlignCenter, lxTextAlignNear, lxTextAlignFar };
template <>
const TEnumInfo& EnumTypeInfo<TlxTextAlign>();

enum TlxTextRendering { lxAntiAlias, lxLowQuality, lxClearType };
template <>
const TEnumInfo& EnumTypeInfo<TlxTextRendering>();

// Where a window canvas shows its buffer: the platform's window (or an off-screen stand-in).
class TlxBufferTarget {
 public:
  virtual ~TlxBufferTarget() = default;
  // Copies Width x Height premultiplied pixels, Stride pixels from one row to the next, to
  // (X, Y) of the target.
  virtual void DrawPixels(int X, int Y, const TlxColor* Pixels, int Stride, int Width,
                          int Height) = 0;
};

// The process-wide default canvas class: how the scene host makes its window canvas and how
// bitmaps make theirs. Set once at start-up by the canvas implementation.
struct TlxCanvasClass {
  std::string_view Name;
  // A window canvas with an off-screen buffer.
  std::unique_ptr<TlxCanvas> (*Create)(int Width, int Height) = nullptr;
  // A canvas drawing straight into the bitmap's pixels.
  std::unique_ptr<TlxCanvas> (*CreateFromBitmap)(TlxBitmap& Bitmap) = nullptr;
};
void SetDefaultCanvasClass(const TlxCanvasClass& Class);
// Raises EInvalidOperation when no canvas implementation has been installed.
const TlxCanvasClass& DefaultCanvasClass();

class TlxCanvas : public TPersistent {
 public:
  // A window canvas with a buffer of Width x Height (each raised to at least 1).
  TlxCanvas(int Width, int Height);
  // A canvas drawing into Bitmap, which must outlive it; no buffer.
  explicit TlxCanvas(TlxBitmap& Bitmap);
  ~TlxCanvas() override;
  TlxCanvas(const TlxCanvas&) = delete;
  TlxCanvas& operator=(const TlxCanvas&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  int Width() const { return CanvasWidth; }
  int Height() const { return CanvasHeight; }
  // True for a window canvas, false for a bitmap canvas.
  bool Buffered() const { return IsBuffered; }
  // The target of a bitmap canvas, nullptr for a window canvas.
  TlxBitmap* Bitmap() const { return TargetBitmap; }
  // The window canvas' buffer: PixelWidth x PixelHeight premultiplied pixels, rows top-down,
  // stride PixelWidth; nullptr for a bitmap canvas or after a failed allocation.
  TlxColor* BufferBits() const { return Buffer.get(); }
  // Buffer pixels per unit: a window on a HiDPI screen is drawn at twice its size in units, so
  // that it stays sharp. Width and Height stay in units.
  float BufferScale() const { return Scale; }
  int PixelWidth() const { return BufferWidth; }
  int PixelHeight() const { return BufferHeight; }

  // The drawing state, read by every drawing operation when it is called.
  const TlxMatrix& Matrix() const { return CurrentMatrix; }
  TlxBrush* Fill() const { return FillBrush.get(); }
  TlxBrush* Stroke() const { return StrokeBrush.get(); }
  TlxFont* Font() const { return CanvasFont.get(); }
  float StrokeThickness() const { return Thickness; }
  void SetStrokeThickness(float Value) { Thickness = Value; }
  TlxStrokeCap StrokeCap() const { return Cap; }
  void SetStrokeCap(TlxStrokeCap Value) { Cap = Value; }
  TlxStrokeJoin StrokeJoin() const { return Join; }
  void SetStrokeJoin(TlxStrokeJoin Value) { Join = Value; }
  TlxStrokeDash StrokeDash() const { return DashKind; }
  // Rewrites the pattern for every kind but lxDashCustom, whose pattern and offset the caller
  // sets with SetDash and SetDashOffset.
  void SetStrokeDash(TlxStrokeDash Value);
  // Dash pattern in units of the stroke thickness; empty = solid.
  const std::vector<float>& Dash() const { return DashPattern; }
  void SetDash(std::vector<float> Value) { DashPattern = std::move(Value); }
  float DashOffset() const { return DashStart; }
  void SetDashOffset(float Value) { DashStart = Value; }

  // Virtual operations in slot order.

  // Called whenever Font changes.
  virtual void FontChanged() {}
  // Called by the scene host before and after painting.
  virtual bool BeginScene() { return true; }
  virtual void EndScene() {}
  // Copies the whole buffer to the buffer pixel (X, Y) of Target.
  virtual void FlushBuffer(int X, int Y, TlxBufferTarget& Target);
  // Copies the buffer pixels under R (in units), widened to whole units, to the same place
  // offset by the buffer pixels (X, Y).
  virtual void FlushBufferRect(int X, int Y, TlxBufferTarget& Target, const TlxRect& R);
  virtual void FreeBuffer();
  // Sizes below 1 become 1. Raises Exception when the buffer cannot be allocated, leaving the
  // canvas without one.
  virtual void ResizeBuffer(int Width, int Height);
  // Reallocates the buffer for a new number of pixels per unit (at least 1).
  void SetBufferScale(float Value);
  virtual void SetMatrix(const TlxMatrix& M) { CurrentMatrix = M; }
  // Combines M with the device transform (applied before it) without changing Matrix.
  virtual void MultiplyMatrix(const TlxMatrix& M) { (void)M; }
  // Saves the device state and the drawing state; returns the token for RestoreCanvas.
  virtual uint32_t SaveCanvas() = 0;
  // Restores a saved state and discards it together with every state saved after it. An
  // unknown token does nothing.
  virtual void RestoreCanvas(uint32_t State) = 0;
  // The clip becomes the union of the rectangles.
  virtual void SetClipRects(std::span<const TlxRect> Rects) = 0;
  virtual void IntersectClipRect(const TlxRect& R) = 0;
  virtual void ExcludeClipRect(const TlxRect& R) = 0;
  // No clipping.
  virtual void ResetClipRect() = 0;
  virtual void DrawLine(const TlxPoint& P1, const TlxPoint& P2, float Opacity) = 0;
  virtual void FillRect(const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners,
                        float Opacity, TlxCornerType CornerType) = 0;
  virtual void DrawRect(const TlxRect& R, float XRadius, float YRadius, TlxCorners Corners,
                        float Opacity, TlxCornerType CornerType) = 0;
  // The ellipse inscribed in R.
  virtual void FillEllipse(const TlxRect& R, float Opacity) = 0;
  virtual void DrawEllipse(const TlxRect& R, float Opacity) = 0;
  // Whether P lies inside Path mapped into R.
  virtual bool PtInPath(const TlxPoint& P, const TlxRect& R, const TlxPathData& Path) = 0;
  // Path is stretched so that its bounds fill R.
  virtual void FillPath(const TlxPathData& Path, const TlxRect& R, float Opacity) = 0;
  virtual void DrawPath(const TlxPathData& Path, const TlxRect& R, float Opacity) = 0;
  // SrcRect of Bitmap scaled into DstRect; HighSpeed samples the nearest pixel.
  virtual void DrawBitmap(TlxBitmap& Bitmap, const TlxRect& SrcRect, const TlxRect& DstRect,
                          float Opacity, bool HighSpeed) = 0;
  // Draws Bitmap scaled to Width across, leaving the scale in the device transform.
  virtual void DrawThumbnail(TlxBitmap& Bitmap, float Width, float Height) = 0;
  // A PolygonCloseMarker closes the sub-polygon before it; the last one is closed as well.
  virtual void FillPolygon(const TlxPolygon& Points, float Opacity);
  // As FillPolygon, leaving the last sub-polygon open unless a marker closes it.
  virtual void DrawPolygon(const TlxPolygon& Points, float Opacity);
  virtual void FillText(const TlxRect& R, const TlxRect& ClipRect, std::u16string_view Text,
                        bool WordWrap, float Opacity, TlxTextAlign TextAlign,
                        TlxTextAlign VTextAlign) = 0;
  // Replaces R by the bounds of the laid-out text. Unwrapped text is laid out on an unbounded
  // line starting at R.Left.
  virtual void MeasureText(TlxRect& R, const TlxRect& ClipRect, std::u16string_view Text,
                           bool WordWrap, TlxTextAlign TextAlign, TlxTextAlign VTextAlign) = 0;
  // Replaces Path with the outline of the text; false when nothing was made.
  virtual bool TextToPath(TlxPathData& Path, const TlxRect& R, std::u16string_view Text,
                          bool WordWrap, TlxTextAlign TextAlign, TlxTextAlign VTextAlign) = 0;
  virtual void SetTextRendering(TlxTextRendering Mode) = 0;

  // The width and the height of Text laid out on one line.
  float TextWidth(std::u16string_view Text);
  float TextHeight(std::u16string_view Text);
  // Writes Color, as it is, into the buffer pixels of R (in units) truncated to whole units.
  void ClearBufferRect(const TlxRect& R, TlxColor Color);

  // The closed outline FillRect and DrawRect use for a rectangle with rounded corners,
  // visiting the corners clockwise from the top-left. Radii larger than half the rectangle
  // are reduced to half of it.
  static void RoundRectOutline(TlxPathData& Path, const TlxRect& R, float XRadius, float YRadius,
                               TlxCorners Corners, TlxCornerType CornerType);
  // The path FillPolygon and DrawPolygon draw: a move at the start and after each close, a
  // close for each PolygonCloseMarker and, with CloseLast, after an unmarked last point.
  static void PolygonToPath(TlxPathData& Path, const TlxPolygon& Points, bool CloseLast);

 protected:
  // Copies the drawing state into a free saved-state slot together with DeviceIndex, the
  // implementation's token for its own device state; returns the slot.
  uint32_t StoreState(int DeviceIndex);
  // The device token saved in State, or -1 when State names no saved state.
  int SavedDeviceIndex(uint32_t State) const;
  // Restores the drawing state saved in State (re-applying Matrix through SetMatrix) and frees
  // that slot and every slot whose device token is larger (saved inside it).
  void RestoreState(uint32_t State);

 private:
  struct TSaveData;
  // Buffer pixels [Left, Right) x [Top, Bottom) covering the unit rectangle, clipped.
  struct TBufferArea {
    int Left, Top, Right, Bottom;
  };
  TBufferArea BufferArea(float Left, float Top, float Right, float Bottom) const;
  void CreateState();

  int CanvasWidth = 1;
  int CanvasHeight = 1;
  float Scale = 1;
  int BufferWidth = 1;
  int BufferHeight = 1;
  TlxMatrix CurrentMatrix = IdentityMatrix;
  std::unique_ptr<TlxBrush> FillBrush;
  std::unique_ptr<TlxBrush> StrokeBrush;
  float Thickness = 0;
  TlxStrokeCap Cap = lxCapFlat;
  TlxStrokeJoin Join = lxJoinMiter;
  TlxStrokeDash DashKind = lxDashSolid;
  std::vector<float> DashPattern;
  float DashStart = 0;
  std::unique_ptr<TlxFont> CanvasFont;
  TlxBitmap* TargetBitmap = nullptr;
  std::vector<TSaveData> SaveData;
  std::unique_ptr<TlxColor[]> Buffer;
  bool IsBuffered = false;
};
