// Numbers that are no numbers or lie far out of range, as a damaged stream or a binding may
// bring them, leave the value controls and colour pickers with valid values, and they still
// paint, also when they are made enormous.

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "control_fixture.h"
#include "runtime/properties.h"
#include "scene/controls/color_classes.h"
#include "scene/controls/further_control_classes.h"
#include "scene/controls/text_box_classes.h"

namespace {

struct PropertyCase {
  const char* Class;
  std::vector<std::string_view> Properties;
  // The range every property keeps; none when only NaN is kept out.
  bool UnitRange;
};

class UnusableNumbers : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    RegisterTextBoxClasses();
    RegisterFurtherControlClasses();
    RegisterColorClasses();
  }

  TlxVisualObject* Make(const char* Class) {
    auto* object = dynamic_cast<TlxVisualObject*>(GetClass(Class).Create(nullptr));
    object->SetBounds(10, 10, 120, 60);
    object->SetParent(Root);
    return object;
  }
};

TEST_F(UnusableNumbers, NeverBecomeTheValueOfAControl) {
  constexpr long double inf = std::numeric_limits<long double>::infinity();
  const long double values[] = {
      std::numeric_limits<long double>::quiet_NaN(), inf, -inf, 3e38L, -3e38L, 1e300L};
  const PropertyCase cases[] = {
      {"TlxNumberBox", {"Value", "Min", "Max", "HorzIncrement", "VertIncrement"}, false},
      {"TlxProgressBar", {"Min", "Max", "Value"}, false},
      {"TlxAngleButton", {"Frequency", "Value"}, false},
      {"TlxColorQuad", {"Hue", "Sat", "Lum", "Alpha"}, true},
      {"TlxColorPicker", {"Hue"}, true},
  };
  for (const PropertyCase& c : cases) {
    TlxVisualObject* control = Make(c.Class);
    for (std::string_view property : c.Properties)
      for (long double value : values) {
        SCOPED_TRACE(std::string(c.Class) + "." + std::string(property) + " = " +
                     std::to_string(double(value)));
        SetFloatProp(*control, property, value);
        Settle();
        const long double taken = GetFloatProp(*control, property);
        EXPECT_FALSE(std::isnan(taken));
        if (c.UnitRange) {
          EXPECT_GE(taken, 0);
          EXPECT_LE(taken, 1);
        }
      }
    delete control;
  }
}

TEST_F(UnusableNumbers, AnEnormousColourControlPaintsFromASmallPicture) {
  for (const char* name : {"TlxColorQuad", "TlxColorPicker", "TlxGradientEdit"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<TlxVisualObject> control(Make(name));
    control->SetBounds(-500000, -500000, 1000000, 1000000);
    Settle();
    EXPECT_NE(Pixel(100, 75), 0u);
  }
}

}  // namespace
