#pragma once
// Colour management of decoded pictures: pixels described by an embedded ICC profile are
// converted to sRGB, the colour space of the scene bitmap.

#include <cstdint>
#include <memory>
#include <string_view>

namespace lx::detail {

class TSrgbConversion {
 public:
  // Converts from the RGB colour space Profile describes. A profile that is empty, does not
  // parse or does not describe RGB makes a conversion that changes nothing (Active false).
  explicit TSrgbConversion(std::string_view Profile);
  bool Active() const { return Transform != nullptr; }
  // Converts Count straight B, G, R, A pixels in place; alpha is kept.
  void Apply(uint8_t* Pixels, int Count) const;

 private:
  struct TTransformDelete {
    void operator()(void* Transform) const;
  };
  std::unique_ptr<void, TTransformDelete> Transform;
};

}  // namespace lx::detail
