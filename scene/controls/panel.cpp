/*
 * Describes the panel for streams, adding no published properties.
 */
#include "scene/controls/panel.h"

const TClassInfo& TlxPanel::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxPanel, TlxControl>("TlxPanel");
  return info;
}
