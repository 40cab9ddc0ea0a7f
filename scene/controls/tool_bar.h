#pragma once
// TlxToolBar: a styled strip along the top of its parent that holds buttons.

#include "scene/controls/control.h"

class TlxToolBar : public TlxControl {
 public:
  explicit TlxToolBar(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
};
