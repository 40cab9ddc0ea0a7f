/*
 * Describes TlxFont for streaming, storing Family and Size only when they differ from the
 * defaults, and routes every setter through Changed. Assign copies the three values under a
 * TChangeHold, so their individual notifications are held back, then calls Changed once after the
 * hold ends.
 */
#include "scene/core/font.h"

#include "scene/core/change_hold.h"

template <>
const TEnumInfo& EnumTypeInfo<TlxFontStyle>() {
  static const TEnumInfo info{"TlxFontStyle",
                              {"lxFontRegular", "lxFontBold", "lxFontItalic", "lxFontBoldItalic",
                               "lxFontUnderline", "lxFontStrikeout"}};
  return info;
}

const TClassInfo& TlxFont::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxFont, TPersistent>(
      "TlxFont",
      {
          Published<&TlxFont::Family, &TlxFont::SetFamily>("Family")
              .StoredWhen<&TlxFont::IsFamilyStored>(),
          Published<&TlxFont::Size, &TlxFont::SetSize>("Size").StoredWhen<&TlxFont::IsSizeStored>(),
          Published<&TlxFont::Style, &TlxFont::SetStyle>("Style"),
      });
  return info;
}

void TlxFont::Changed() {
  // HoldDepth is nonzero only while a TChangeHold on it is alive.
  if (HoldDepth == 0) OnChange(this);
}

void TlxFont::SetFamily(const std::string& Value) {
  if (Value == FontFamily) return;
  FontFamily = Value;
  Changed();
}

void TlxFont::SetSize(float Value) {
  if (Value == FontSize) return;
  FontSize = Value;
  Changed();
}

void TlxFont::SetStyle(TlxFontStyle Value) {
  if (Value == FontStyle) return;
  FontStyle = Value;
  Changed();
}

void TlxFont::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxFont*>(&Source);
  // A source that is not a TlxFont goes to the base class, and no change is announced here.
  if (!source) return TPersistent::Assign(Source);
  {
    lx::detail::TChangeHold hold(HoldDepth);
    SetFamily(source->FontFamily);
    SetSize(source->FontSize);
    SetStyle(source->FontStyle);
  }
  // Fires even when nothing differed, because it bypasses the setters' equality checks.
  Changed();
}
