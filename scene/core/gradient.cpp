/*
 * Describes gradient colour stops and TlxGradient for streaming and implements their behaviour. A
 * gradient owns a stop collection, a style, start and stop positions for linear use and a
 * transform for radial use. Style changes and edits to the owned position and transform objects
 * reach the gradient's OnChange through Changed, which fires only while HoldDepth is 0.
 * InterpolateColor turns an offset into a straight colour by walking adjacent pairs of stops.
 */
#include "scene/core/gradient.h"

#include <algorithm>

#include "scene/core/change_hold.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxGradientStyle>() {
  // The names are listed in enumerator order.
  static const TEnumInfo info{"TlxGradientStyle", {"lxLinearGradient", "lxRadialGradient"}};
  return info;
}

const TClassInfo& TlxGradientPoint::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxGradientPoint, TCollectionItem>(
      "TlxGradientPoint",
      {
          Published<&TlxGradientPoint::Color, &TlxGradientPoint::SetColor>("Color"),
          Published<&TlxGradientPoint::Offset, &TlxGradientPoint::SetOffset>("Offset"),
      });
  return info;
}

TlxGradientPoint::TlxGradientPoint(TCollection* Collection) : TCollectionItem(Collection) {}

std::string TlxGradientPoint::Color() const {
  return ColorToText(PointColor);
}

void TlxGradientPoint::SetColor(const std::string& Text) {
  PointColor = ColorFromText(Text);
}

void TlxGradientPoint::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxGradientPoint*>(&Source);
  // Sources of other types go to the base class.
  if (!source) return TCollectionItem::Assign(Source);
  PointColor = source->PointColor;
  PointOffset = source->PointOffset;
}

const TClassInfo& TlxGradientPoints::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxGradientPoints, TCollection>("TlxGradientPoints");
  return info;
}

const TClassInfo& TlxGradient::StaticClass() {
  // StoredWhen streams only the geometry that the current style uses: the positions for linear
  // gradients and the transform for radial ones.
  static const TClassInfo info = DescribeClass<TlxGradient, TPersistent>(
      "TlxGradient", {
                         Published<&TlxGradient::Points>("Points"),
                         Published<&TlxGradient::Style, &TlxGradient::SetStyle>("Style"),
                         Published<&TlxGradient::StartPosition>("StartPosition")
                             .StoredWhen<&TlxGradient::IsLinear>(),
                         Published<&TlxGradient::StopPosition>("StopPosition")
                             .StoredWhen<&TlxGradient::IsLinear>(),
                         Published<&TlxGradient::RadialTransform>("RadialTransform")
                             .StoredWhen<&TlxGradient::IsRadial>(),
                     });
  return info;
}

TlxGradient::TlxGradient()
    : PointList(std::make_unique<TlxGradientPoints>(this)),
      Start(std::make_unique<TlxPosition>(TlxPoint{0, 0})),
      Stop(std::make_unique<TlxPosition>(TlxPoint{0, 1})),
      Radial(std::make_unique<TlxTransform>()) {
  // Two stops, opaque black at 0 and opaque white at 1, added through the stop setters.
  const struct {
    TlxColor Color;
    float Offset;
  } defaults[] = {{0xFF000000, 0}, {0xFFFFFFFF, 1}};
  for (const auto& d : defaults) {
    TlxGradientPoint* point = PointList->Add();
    point->SetIntColor(d.Color);
    point->SetOffset(d.Offset);
  }
  // Edits to the owned parts surface as the gradient's own OnChange.
  Start->OnChange = TNotifyEvent(this, &TlxGradient::PartChanged);
  Stop->OnChange = TNotifyEvent(this, &TlxGradient::PartChanged);
  Radial->OnChange = TNotifyEvent(this, &TlxGradient::PartChanged);
}

TlxGradient::~TlxGradient() = default;

void TlxGradient::Changed() {
  if (HoldDepth == 0) OnChange(this);
}

void TlxGradient::PartChanged(TObject*) {
  Changed();
}

void TlxGradient::SetStyle(TlxGradientStyle Value) {
  if (Value == GradientStyle) return;
  GradientStyle = Value;
  Changed();
}

TlxColor TlxGradient::InterpolateColor(float Offset) const {
  const TlxGradientPoints& p = *PointList;
  const int n = p.Count();
  // Example: stops black at 0 and white at 1 with Offset 0.25 interpolate a quarter of the way
  // toward white.
  if (n < 2) return 0;
  Offset = std::clamp(Offset, 0.0f, 1.0f);
  if (Offset < p[0]->Offset()) return p[0]->IntColor();
  if (p[n - 1]->Offset() < Offset) return p[n - 1]->IntColor();
  // The stops are expected in ascending order but not sorted: the last segment that starts
  // at or before Offset wins.
  TlxColor result = 0;
  for (int k = 0; k + 1 < n; ++k) {
    const TlxGradientPoint& from = *p[k];
    const TlxGradientPoint& to = *p[k + 1];
    // Later segments overwrite result, so with out-of-order stops the last qualifying pair
    // decides.
    if (!(from.Offset() <= Offset)) continue;
    const float length = to.Offset() - from.Offset();
    // A zero-length segment (two stops at the same offset) yields the later stop's colour and
    // avoids dividing by zero.
    result = length <= 0 ? to.IntColor()
                         : ColorInterpolate(from.IntColor(), to.IntColor(),
                                            (Offset - from.Offset()) / length);
  }
  return result;
}

void TlxGradient::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxGradient*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  {
    // The hold on HoldDepth spans the whole copy, and one Changed follows once it ends.
    lx::detail::TChangeHold hold(HoldDepth);
    PointList->Assign(*source->PointList);
    SetStyle(source->GradientStyle);
    // SetStyle has already run, so IsRadial reflects the source's style and only that style's
    // geometry is copied.
    if (IsRadial()) {
      Radial->Assign(*source->Radial);
    } else {
      Stop->Assign(*source->Stop);
      Start->Assign(*source->Start);
    }
  }
  Changed();
}
