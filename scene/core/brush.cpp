/*
 * Registers the brush enums and the published properties of the brush and its bitmap fill, and
 * implements how a brush changes. A brush creates one sub-object for each non-solid style in its
 * constructor and keeps all four whatever the style. Each part forwards its OnChange to
 * PartChanged, so a change inside a part surfaces as the brush's OnChange. HoldDepth drops those
 * notifications while Assign copies several fields, and one Changed call reports the result
 * afterwards.
 */
#include "scene/core/brush.h"

#include "scene/core/change_hold.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxBrushStyle>() {
  static const TEnumInfo info{"TlxBrushStyle",
                              {"lxBrushNone", "lxBrushSolid", "lxBrushGradient", "lxBrushBitmap",
                               "lxBrushResource", "lxBrushVisual"}};
  return info;
}

template <>
const TEnumInfo& EnumTypeInfo<TlxWrapMode>() {
  static const TEnumInfo info{"TlxWrapMode",
                              {"lxWrapTile", "lxWrapTileOriginal", "lxWrapTileStretch"}};
  return info;
}

const TClassInfo& TlxBrushBitmap::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxBrushBitmap, TPersistent>(
      "TlxBrushBitmap",
      {
          Published<&TlxBrushBitmap::Bitmap>("Bitmap"),
          Published<&TlxBrushBitmap::WrapMode, &TlxBrushBitmap::SetWrapMode>("WrapMode"),
      });
  return info;
}

// The picture starts without pixels: a 1 x 1 default would be streamed as a picture the
// brush was never given.
TlxBrushBitmap::TlxBrushBitmap() : Picture(TlxBitmap::CreateEmpty()) {}

TlxBrushBitmap::~TlxBrushBitmap() = default;

void TlxBrushBitmap::SetWrapMode(TlxWrapMode Value) {
  if (Value == Wrap) return;
  Wrap = Value;
  OnChange(this);
}

// Wrap and the picture are copied directly rather than through SetWrapMode. OnChange then fires
// once, even when nothing differed.
void TlxBrushBitmap::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxBrushBitmap*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  Wrap = source->Wrap;
  Picture->Assign(*source->Picture);
  OnChange(this);
}

const TClassInfo& TlxBrush::StaticClass() {
  // Each property has a stored predicate. Color is stored only for a solid brush that is off its
  // default, Style only when off its default, and each part only while the style uses it. A stream
  // therefore carries nothing for inactive parts.
  static const TClassInfo info = DescribeClass<TlxBrush, TPersistent>(
      "TlxBrush",
      {
          Published<&TlxBrush::Color, &TlxBrush::SetColor>("Color")
              .StoredWhen<&TlxBrush::IsColorStored>(),
          Published<&TlxBrush::Bitmap>("Bitmap").StoredWhen<&TlxBrush::IsBitmapStored>(),
          Published<&TlxBrush::Style, &TlxBrush::SetStyle>("Style")
              .StoredWhen<&TlxBrush::IsStyleStored>(),
          Published<&TlxBrush::Gradient>("Gradient").StoredWhen<&TlxBrush::IsGradientStored>(),
          Published<&TlxBrush::Resource>("Resource").StoredWhen<&TlxBrush::IsResourceStored>(),
          Published<&TlxBrush::Visual>("Visual").StoredWhen<&TlxBrush::IsVisualStored>(),
      });
  return info;
}

TlxBrush::TlxBrush(TlxBrushStyle DefaultStyle, TlxColor DefaultColor)
    : DefaultBrushStyle(DefaultStyle),
      DefaultBrushColor(DefaultColor),
      BrushStyle(DefaultStyle),
      BrushColor(DefaultColor),
      GradientPart(std::make_unique<TlxGradient>()),
      BitmapPart(std::make_unique<TlxBrushBitmap>()),
      ResourcePart(std::make_unique<TlxBrushResource>()),
      VisualPart(std::make_unique<TlxVisual>()) {
  // One delegate is shared by all four parts, so every part change passes through Changed and
  // respects HoldDepth.
  const TNotifyEvent forward(this, &TlxBrush::PartChanged);
  GradientPart->OnChange = forward;
  BitmapPart->OnChange = forward;
  ResourcePart->OnChange = forward;
  VisualPart->OnChange = forward;
}

TlxBrush::~TlxBrush() = default;

// While a hold raises HoldDepth above zero, the notification is dropped, not queued. Assign calls
// Changed itself once its hold ends.
void TlxBrush::Changed() {
  if (HoldDepth == 0) OnChange(this);
}

void TlxBrush::PartChanged(TObject*) {
  Changed();
}

std::string TlxBrush::Color() const {
  return ColorToText(BrushColor);
}

// The text is parsed into the solid colour first. For a gradient brush the same text then goes to
// the first gradient point, and only when that point exists.
void TlxBrush::SetColor(const std::string& Text) {
  SetSolidColor(ColorFromText(Text));
  // The brush colour doubles as the start colour of a gradient brush.
  if (BrushStyle == lxBrushGradient && GradientPart->Points()->Count() > 0)
    (*GradientPart->Points())[0]->SetColor(Text);
}

void TlxBrush::SetStyle(TlxBrushStyle Value) {
  if (Value == BrushStyle) return;
  BrushStyle = Value;
  Changed();
}

void TlxBrush::SetSolidColor(TlxColor Value) {
  if (Value == BrushColor) return;
  BrushColor = Value;
  Changed();
}

// Example: A (resource) refers to B (resource), which refers to C (solid). The result is C's own
// colour. A resource brush with no reference set yields its own colour. After 32 hops the loop
// stops at whatever brush it has reached.
TlxColor TlxBrush::ResolvedColor() const {
  // Named brushes may refer to further named brushes; a chain that loops back resolves to
  // the colour of the brush where the loop was noticed.
  constexpr int MaxResourceChain = 32;
  const TlxBrush* brush = this;
  for (int depth = 0; depth < MaxResourceChain; ++depth) {
    const TlxBrush* next =
        brush->BrushStyle == lxBrushResource ? brush->ResourcePart->ResourceBrush() : nullptr;
    if (!next) return brush->BrushColor;
    brush = next;
  }
  return brush->BrushColor;
}

// A brush of any other style stores no Color, even when its colour differs from the default.
bool TlxBrush::IsColorStored() const {
  return BrushStyle == lxBrushSolid && BrushColor != DefaultBrushColor;
}

TPersistent* TlxBrush::StylePart() const {
  switch (BrushStyle) {
    case lxBrushGradient:
      return GradientPart.get();
    case lxBrushBitmap:
      return BitmapPart.get();
    case lxBrushResource:
      return ResourcePart.get();
    case lxBrushVisual:
      return VisualPart.get();
    default:
      return nullptr;
  }
}

// Inside the hold the setters change fields without notifying. The colour copied is the source's
// resolved colour, so copying a resource brush also copies the referenced colour into this brush.
// The style is set before StylePart is asked, so the part copied matches the source's part; none
// and solid copy no part. Changed then fires once, even if nothing differed.
void TlxBrush::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxBrush*>(&Source);
  if (!source) return TPersistent::Assign(Source);
  {
    lx::detail::TChangeHold hold(HoldDepth);
    DefaultBrushStyle = source->DefaultBrushStyle;
    DefaultBrushColor = source->DefaultBrushColor;
    SetSolidColor(source->ResolvedColor());
    SetStyle(source->BrushStyle);
    if (TPersistent* part = StylePart()) part->Assign(*source->StylePart());
  }
  Changed();
}
