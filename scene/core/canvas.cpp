/*
 * Implements the device-independent half of the canvas: the enum names, the process-wide canvas
 * class, the drawing state and its save slots, the off-screen pixel buffer, and the helpers that
 * turn rounded rectangles and polygons into paths. StoreState and RestoreState keep copies of the
 * drawing state in slots, each tagged with the implementation's device token. The buffer is sized
 * from the unit size times Scale. Each unit rectangle given to the buffer functions passes through
 * BufferArea, which scales, rounds and clips it before any pixel is touched.
 */
#include "scene/core/canvas.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "runtime/exceptions.h"
#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/font.h"
#include "scene/core/path_data.h"

namespace {

// This stays empty until SetDefaultCanvasClass runs. DefaultCanvasClass refuses to return it while
// either factory is missing.
TlxCanvasClass DefaultCanvas;

// Trunc of a coordinate, kept inside [Low, High] so that wild values cannot overflow.
int TruncClamped(float Value, int Low, int High) {
  // Casting NaN to int is undefined, so NaN maps to Low. Infinities are clamped like any other
  // value. TruncClamped(-3.7, 0, 100) gives 0, and TruncClamped(42.9, 0, 100) gives 42.
  if (std::isnan(Value)) return Low;
  return static_cast<int>(std::clamp<float>(Value, Low, High));
}

struct TPixelRect {
  int Left, Top, Right, Bottom;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

// The half-open pixel rectangle [Left, Right) x [Top, Bottom) clipped to Width x Height.
TPixelRect ClipPixels(float Left, float Top, float Right, float Bottom, int Width, int Height) {
  return {TruncClamped(Left, 0, Width), TruncClamped(Top, 0, Height), TruncClamped(Right, 0, Width),
          TruncClamped(Bottom, 0, Height)};
}

// One corner of a rounded outline: Corner is its point, U leads from it to where the outline
// arrives (along the previous edge) and V to where it leaves (along the next edge).
void AddCorner(TlxPathData& Path, bool First, TlxPoint Corner, TlxPoint U, TlxPoint V, bool Rounded,
               TlxCornerType Type) {
  // at(Fu, Fv) is Corner + Fu*U + Fv*V. Top-left of {0,0,100,50} with radii 10 has Corner (0,0), U
  // (0,10) and V (10,0), so at(1,0) is (0,10) and at(0,1) is (10,0).
  auto at = [&](float Fu, float Fv) {
    return MakePoint(Corner.X + U.X * Fu + V.X * Fv, Corner.Y + U.Y * Fu + V.Y * Fv);
  };
  // The first corner opens the figure. Each later corner joins with a line, which also draws the
  // straight edge from the previous corner.
  if (First)
    Path.MoveTo(at(1, 0));
  else
    Path.LineTo(at(1, 0));
  // A corner not in Corners is drawn square, through the corner point itself.
  if (!Rounded) {
    Path.LineTo(Corner);
    Path.LineTo(at(0, 1));
    return;
  }
  switch (Type) {
    case lxCornerRound:
      // Controls at half the radius: flatter than a quarter ellipse, as the styles expect.
      Path.CurveTo(at(0.5f, 0), at(0, 0.5f), at(0, 1));
      break;
    case lxCornerBevel:
      Path.LineTo(at(0, 1));
      break;
    // The controls sit on the far side of the arc ends: (5,10) and (10,5) in the example above.
    // The curve therefore bows into the rectangle instead of out toward the corner.
    case lxCornerInnerRound:
      Path.CurveTo(at(1, 0.5f), at(0.5f, 1), at(0, 1));
      break;
    // Same ends as the inner round corner, but with two straight segments through those control
    // points.
    case lxCornerInnerLine:
      Path.LineTo(at(1, 0.5f));
      Path.LineTo(at(0.5f, 1));
      Path.LineTo(at(0, 1));
      break;
  }
}

}  // namespace

template <>
const TEnumInfo& EnumTypeInfo<TlxCorner>() {
  static const TEnumInfo info{
      "TlxCorner",
      {"lxCornerTopLeft", "lxCornerTopRight", "lxCornerBottomLeft", "lxCornerBottomRight"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxCornerType>() {
  static const TEnumInfo info{
      "TlxCornerType",
      {"lxCornerRound", "lxCornerBevel", "lxCornerInnerRound", "lxCornerInnerLine"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxStrokeCap>() {
  static const TEnumInfo info{"TlxStrokeCap", {"lxCapFlat", "lxCapRound"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxStrokeJoin>() {
  static const TEnumInfo info{"TlxStrokeJoin", {"lxJoinMiter", "lxJoinRound", "lxJoinBevel"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxStrokeDash>() {
  static const TEnumInfo info{"TlxStrokeDash",
                              {"lxDashSolid", "lxDashDash", "lxDashDot", "lxDashDashDot",
                               "lxDashDashDotDot", "lxDashCustom"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxTextAlign>() {
  static const TEnumInfo info{"TlxTextAlign",
                              {"lxTextAlignCenter", "lxTextAlignNear", "lxTextAlignFar"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxTextRendering>() {
  static const TEnumInfo info{"TlxTextRendering", {"lxAntiAlias", "lxLowQuality", "lxClearType"}};
  return info;
}

void SetDefaultCanvasClass(const TlxCanvasClass& Class) {
  DefaultCanvas = Class;
}

const TlxCanvasClass& DefaultCanvasClass() {
  // Both factories must be set; a half-installed class is rejected the same as none.
  if (!DefaultCanvas.Create || !DefaultCanvas.CreateFromBitmap)
    throw EInvalidOperation("No canvas class installed");
  return DefaultCanvas;
}

// The brushes and font are owned copies, so later changes to the live canvas state do not reach a
// saved state.
struct TlxCanvas::TSaveData {
  int Index = -1;  // the implementation's device token; -1 marks a free slot
  TlxMatrix Matrix;
  std::unique_ptr<TlxBrush> Fill;
  std::unique_ptr<TlxBrush> Stroke;
  std::unique_ptr<TlxFont> Font;
  float StrokeThickness = 0;
  TlxStrokeCap StrokeCap = lxCapFlat;
  TlxStrokeJoin StrokeJoin = lxJoinMiter;
  TlxStrokeDash StrokeDash = lxDashSolid;
  std::vector<float> Dash;
  float DashOffset = 0;
};

const TClassInfo& TlxCanvas::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxCanvas, TPersistent>("TlxCanvas");
  return info;
}

// IsBuffered is set in the initializer so that the ResizeBuffer call below allocates. CreateState
// runs first so the state exists before any buffer.
TlxCanvas::TlxCanvas(int Width, int Height) : IsBuffered(true) {
  CreateState();
  // Not virtual here: an implementation builds its own drawing context over the buffer in its
  // constructor.
  TlxCanvas::ResizeBuffer(Width, Height);
}

// The size comes from the bitmap and IsBuffered stays false, so no buffer is ever allocated.
TlxCanvas::TlxCanvas(TlxBitmap& Bitmap)
    : CanvasWidth(Bitmap.Width()), CanvasHeight(Bitmap.Height()), TargetBitmap(&Bitmap) {
  CreateState();
}

TlxCanvas::~TlxCanvas() {
  SaveData.clear();
  CanvasFont.reset();
  StrokeBrush.reset();
  FillBrush.reset();
  TlxCanvas::FreeBuffer();
}

void TlxCanvas::CreateState() {
  FillBrush = std::make_unique<TlxBrush>(lxBrushSolid, 0xFFFFFFFF);
  StrokeBrush = std::make_unique<TlxBrush>(lxBrushSolid, 0xFF000000);
  CanvasFont = std::make_unique<TlxFont>();
  // The lambda captures this. The canvas owns the font, so the handler never outlives the canvas.
  // Every font change reaches the virtual FontChanged.
  CanvasFont->OnChange = TNotifyEvent([this](TObject*) { FontChanged(); });
}

// Patterns are in units of the stroke thickness. lxDashDashDot {3,1,1,1} is a dash of 3, a gap of
// 1, a dot of 1 and a gap of 1, repeating. The built-in kinds also reset the offset to 0.
// lxDashCustom only records the kind and keeps the previous pattern until SetDash.
void TlxCanvas::SetStrokeDash(TlxStrokeDash Value) {
  if (Value == DashKind) return;
  DashKind = Value;
  switch (Value) {
    case lxDashSolid:
      DashPattern.clear();
      break;
    case lxDashDash:
      DashPattern = {3, 1};
      break;
    case lxDashDot:
      DashPattern = {1, 1};
      break;
    case lxDashDashDot:
      DashPattern = {3, 1, 1, 1};
      break;
    case lxDashDashDotDot:
      DashPattern = {3, 1, 1, 1, 1, 1};
      break;
    case lxDashCustom:
      return;
  }
  DashStart = 0;
}

void TlxCanvas::FlushBuffer(int X, int Y, TlxBufferTarget& Target) {
  // A bitmap canvas, or one whose allocation failed, has no buffer to copy.
  if (!Buffer) return;
  // The whole buffer goes in one call, with its width as the row stride.
  Target.DrawPixels(X, Y, Buffer.get(), BufferWidth, BufferWidth, BufferHeight);
}

TlxCanvas::TBufferArea TlxCanvas::BufferArea(float Left, float Top, float Right,
                                             float Bottom) const {
  // NaN passes through so that TruncClamped maps it to the low edge. Floor on the start and ceil
  // on the end widen the area to every pixel the rectangle touches. At Scale 2, Left 1.3 becomes
  // floor(2.6) = 2 and Right 3.2 becomes ceil(6.4) = 7.
  const auto scaled = [this](float V) { return std::isnan(V) ? V : V * Scale; };
  const TPixelRect r =
      ClipPixels(std::floor(scaled(Left)), std::floor(scaled(Top)), std::ceil(scaled(Right)),
                 std::ceil(scaled(Bottom)), BufferWidth, BufferHeight);
  return {r.Left, r.Top, r.Right, r.Bottom};
}

void TlxCanvas::FlushBufferRect(int X, int Y, TlxBufferTarget& Target, const TlxRect& R) {
  if (!Buffer) return;
  // Truncation keeps the left and top pixel; the +1 keeps the pixel the right and bottom
  // edges fall in.
  const TBufferArea r = BufferArea(std::trunc(R.Left), std::trunc(R.Top), std::trunc(R.Right) + 1,
                                   std::trunc(R.Bottom) + 1);
  // Nothing is copied when R lies wholly outside the buffer or is inverted.
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  // The first pixel of the sub-rectangle. The stride stays BufferWidth, so each row is read from
  // the full buffer.
  const TlxColor* first = Buffer.get() + size_t(r.Top) * BufferWidth + r.Left;
  Target.DrawPixels(X + r.Left, Y + r.Top, first, BufferWidth, r.Right - r.Left, r.Bottom - r.Top);
}

void TlxCanvas::FreeBuffer() {
  // Only a window canvas owns a buffer.
  if (IsBuffered) Buffer.reset();
}

void TlxCanvas::ResizeBuffer(int Width, int Height) {
  // The old buffer is released before the new allocation, so a failed allocation leaves no buffer
  // rather than the old one.
  FreeBuffer();
  CanvasWidth = std::max(Width, 1);
  CanvasHeight = std::max(Height, 1);
  // The pixel size rounds up and is at least 1. A 101 x 50 canvas at Scale 1.5 gets 152 x 75
  // pixels.
  BufferWidth = std::max(1, static_cast<int>(std::ceil(CanvasWidth * Scale)));
  BufferHeight = std::max(1, static_cast<int>(std::ceil(CanvasHeight * Scale)));
  if (!IsBuffered) return;
  try {
    // The trailing () zero-fills every pixel. The size_t product keeps the pixel count from
    // overflowing int.
    Buffer.reset(new TlxColor[size_t(BufferWidth) * size_t(BufferHeight)]());
  } catch (const std::bad_alloc&) {
    // By this point the size fields already hold the new size.
    throw Exception("Can't allocate the DIB handle");
  }
}

void TlxCanvas::SetBufferScale(float Value) {
  // Non-finite values become 1, and others are kept within [1, 8]: 0.5 becomes 1 and 12 becomes 8.
  // The buffer is reallocated only on a real change, and its pixels are zeroed then.
  Value = std::isfinite(Value) ? std::clamp(Value, 1.0f, 8.0f) : 1.0f;
  if (Value == Scale) return;
  Scale = Value;
  ResizeBuffer(CanvasWidth, CanvasHeight);
}

void TlxCanvas::FillPolygon(const TlxPolygon& Points, float Opacity) {
  TlxPathData path;
  PolygonToPath(path, Points, true);
  // The path is mapped into its own bounds, so the polygon lands where its points are.
  FillPath(path, path.GetBounds(), Opacity);
}

void TlxCanvas::DrawPolygon(const TlxPolygon& Points, float Opacity) {
  TlxPathData path;
  PolygonToPath(path, Points, false);
  DrawPath(path, path.GetBounds(), Opacity);
}

float TlxCanvas::TextWidth(std::u16string_view Text) {
  // A very wide box keeps the text on one line. Only the width of the measured rectangle is used.
  TlxRect r = MakeRect(0, 0, 10000, 20);
  MeasureText(r, r, Text, false, lxTextAlignNear, lxTextAlignCenter);
  return RectWidth(r);
}

float TlxCanvas::TextHeight(std::u16string_view Text) {
  TlxRect r = MakeRect(0, 0, 10000, 10000);
  MeasureText(r, r, Text, false, lxTextAlignNear, lxTextAlignCenter);
  return RectHeight(r);
}

void TlxCanvas::ClearBufferRect(const TlxRect& R, TlxColor Color) {
  if (!Buffer) return;
  // Unlike FlushBufferRect, no +1 is added. At Scale 1, R from 2.5 to 4.5 clears pixels 2 and 3
  // only.
  const TBufferArea r =
      BufferArea(std::trunc(R.Left), std::trunc(R.Top), std::trunc(R.Right), std::trunc(R.Bottom));
  for (int y = r.Top; y < r.Bottom; ++y) {
    TlxColor* row = Buffer.get() + size_t(y) * BufferWidth;
    std::fill(row + r.Left, row + r.Right, Color);
  }
}

void TlxCanvas::RoundRectOutline(TlxPathData& Path, const TlxRect& R, float XRadius, float YRadius,
                                 TlxCorners Corners, TlxCornerType CornerType) {
  const float width = RectWidth(R), height = RectHeight(R);
  // A radius too large for its side is cut to half of it. Width 30 with XRadius 20 gives rx 15, so
  // the two arcs on that side meet in the middle.
  const float rx = width - 2 * XRadius < 0 ? width / 2 : XRadius;
  const float ry = height - 2 * YRadius < 0 ? height / 2 : YRadius;
  const float l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
  // Clockwise: each corner arrives along the previous edge and leaves along the next one.
  AddCorner(Path, true, {l, t}, {0, ry}, {rx, 0}, Corners.Contains(lxCornerTopLeft), CornerType);
  AddCorner(Path, false, {r, t}, {-rx, 0}, {0, ry}, Corners.Contains(lxCornerTopRight), CornerType);
  AddCorner(Path, false, {r, b}, {0, -ry}, {-rx, 0}, Corners.Contains(lxCornerBottomRight),
            CornerType);
  AddCorner(Path, false, {l, b}, {rx, 0}, {0, -ry}, Corners.Contains(lxCornerBottomLeft),
            CornerType);
  // The close draws the left edge, from the bottom-left corner's end at (l, b - ry) up to the
  // start point (l, t + ry).
  Path.ClosePath();
}

void TlxCanvas::PolygonToPath(TlxPathData& Path, const TlxPolygon& Points, bool CloseLast) {
  // A figure starts at the first point and again after each marker. Two markers in a row give two
  // closes with no points between them.
  bool startFigure = true;
  for (const TlxPoint& p : Points) {
    if (p == PolygonCloseMarker) {
      Path.ClosePath();
      startFigure = true;
    } else if (startFigure) {
      Path.MoveTo(p);
      startFigure = false;
    } else {
      Path.LineTo(p);
    }
  }
  // A trailing marker has already closed the last figure, so no second close is added.
  if (CloseLast && !Points.empty() && Points.back() != PolygonCloseMarker) Path.ClosePath();
}

uint32_t TlxCanvas::StoreState(int DeviceIndex) {
  // The first free slot is reused before the vector grows, so a freed token can be handed out
  // again.
  auto slot = std::find_if(SaveData.begin(), SaveData.end(),
                           [](const TSaveData& s) { return s.Index < 0; });
  if (slot == SaveData.end()) slot = SaveData.emplace(SaveData.end());
  slot->Index = DeviceIndex;
  slot->Matrix = CurrentMatrix;
  // New brushes and a new font take copies through Assign, so the slot shares no object with the
  // live state.
  slot->Fill = std::make_unique<TlxBrush>(lxBrushSolid, 0xFFFFFFFF);
  slot->Fill->Assign(*FillBrush);
  slot->Stroke = std::make_unique<TlxBrush>(lxBrushSolid, 0xFF000000);
  slot->Stroke->Assign(*StrokeBrush);
  slot->Font = std::make_unique<TlxFont>();
  slot->Font->Assign(*CanvasFont);
  slot->StrokeThickness = Thickness;
  slot->StrokeCap = Cap;
  slot->StrokeJoin = Join;
  slot->StrokeDash = DashKind;
  slot->Dash = DashPattern;
  slot->DashOffset = DashStart;
  // The token is the slot's position in SaveData.
  return static_cast<uint32_t>(slot - SaveData.begin());
}

int TlxCanvas::SavedDeviceIndex(uint32_t State) const {
  // A token past the end and one naming a freed slot both give -1.
  return State < SaveData.size() ? SaveData[State].Index : -1;
}

void TlxCanvas::RestoreState(uint32_t State) {
  if (SavedDeviceIndex(State) < 0) return;
  // The slot is moved out first, because the loop below resets it along with the others.
  TSaveData saved = std::move(SaveData[State]);
  // States saved inside this one are gone from the device with it.
  for (TSaveData& slot : SaveData)
    if (slot.Index >= saved.Index) slot = TSaveData{};
  Thickness = saved.StrokeThickness;
  Cap = saved.StrokeCap;
  Join = saved.StrokeJoin;
  DashKind = saved.StrokeDash;
  DashPattern = std::move(saved.Dash);
  DashStart = saved.DashOffset;
  // Values are copied back through Assign, so the live brushes and font keep their identity.
  // Pointers obtained from Fill(), Stroke() and Font() see the restored values.
  StrokeBrush->Assign(*saved.Stroke);
  FillBrush->Assign(*saved.Fill);
  CanvasFont->Assign(*saved.Font);
  // The matrix goes through the virtual SetMatrix, so an implementation can re-apply it to its
  // device.
  SetMatrix(saved.Matrix);
}
