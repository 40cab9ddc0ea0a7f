#pragma once
// TlxColorBox: a rectangle that shows a colour over a checkerboard, so that its opacity can
// be seen. A colour quad hands it the colour picked.

#include "scene/objects/rectangle.h"

class TlxColorBox : public TlxRectangle {
 public:
  explicit TlxColorBox(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The colour of the fill; setting it makes the fill solid.
  TlxColor Color() const;
  void SetColor(TlxColor Value);

  void Paint() override;
};
