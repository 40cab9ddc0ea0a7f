/*
 * Builds the reflection tables for the sample enums and classes. Each function creates its
 * descriptor once, in a function-local static, and returns the same reference on every call. The
 * widget table pairs each published property with its getter and optional setter. It gives Count,
 * Visible and Shade defaults that match the member initializers in the header, and gives Opacity a
 * stored-when check in place of a default.
 */
#include "runtime/sample_classes.h"

template <>
const TEnumInfo& EnumTypeInfo<TShade>() {
  // The names are listed in enumerator order, so each name's position is its enumerator's value.
  static const TEnumInfo info{"TShade", {"shLight", "shDark", "shDeep"}};
  return info;
}
template <>
const TEnumInfo& EnumTypeInfo<TFlag>() {
  static const TEnumInfo info{"TFlag", {"flBold", "flWide", "flTall"}};
  return info;
}

const TClassInfo& TSample::StaticClass() {
  static const TClassInfo info =
      DescribeClass<TSample, TPersistent>("TSample", {Published<&TSample::X, &TSample::SetX>("X")});
  return info;
}

const TClassInfo& TEntry::StaticClass() {
  static const TClassInfo info = DescribeClass<TEntry, TCollectionItem>(
      "TEntry", {Published<&TEntry::Value, &TEntry::SetValue>("Value")});
  return info;
}

const TClassInfo& TWidget::StaticClass() {
  // Offset and Entries are published with a getter only; the objects they return are owned by the
  // widget.
  static const TClassInfo info = DescribeClass<TWidget, TComponent>(
      "TWidget",
      {
          Published<&TWidget::Count, &TWidget::SetCount>("Count").DefaultValue(0),
          Published<&TWidget::Visible, &TWidget::SetVisible>("Visible").DefaultValue(true),
          Published<&TWidget::Shade, &TWidget::SetShade>("Shade").DefaultValue(shDark),
          Published<&TWidget::Flags, &TWidget::SetFlags>("Flags"),
          Published<&TWidget::Caption, &TWidget::SetCaption>("Caption"),
          Published<&TWidget::Hint, &TWidget::SetHint>("Hint"),
          Published<&TWidget::Opacity, &TWidget::SetOpacity>("Opacity")
              .StoredWhen<&TWidget::IsOpacityStored>(),
          Published<&TWidget::Offset>("Offset"),
          Published<&TWidget::Entries>("Entries"),
          Published<&TWidget::Buddy, &TWidget::SetBuddy>("Buddy"),
          Published<&TWidget::OnClick, &TWidget::SetOnClick>("OnClick"),
          Published<&TWidget::OnMove, &TWidget::SetOnMove>("OnMove"),
      },
      {PublishedMethod<&TWidget::ButtonClick>("ButtonClick")});
  return info;
}
