/*
 * Registers TlxToolBar with a published Align defaulting to vaTop; a new bar is 40 high and
 * aligned to the top.
 */
#include "scene/controls/tool_bar.h"

const TClassInfo& TlxToolBar::StaticClass() {
  using T = TlxToolBar;
  static const TClassInfo info = DescribeClass<T, TlxControl>(
      "TlxToolBar", {Published<&T::Align, &T::SetAlign>("Align").DefaultValue(vaTop)});
  return info;
}

TlxToolBar::TlxToolBar(TComponent* Owner) : TlxControl(Owner) {
  SetHeight(40);
  SetAlign(vaTop);
}
