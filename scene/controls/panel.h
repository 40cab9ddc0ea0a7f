#pragma once
// TlxPanel: a styled box that holds other objects.

#include "scene/controls/control.h"

class TlxPanel : public TlxControl {
 public:
  using TlxControl::TlxControl;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
