#include "scene/controls/value_range.h"

#include <algorithm>

namespace lx::detail {

namespace {
// What a Max below Min is raised to above Min: a range never runs backwards.
constexpr float MinimumSpan = 0.001f;
}  // namespace

void TValueRange::SetMin(float Value) {
  Min = Value;
  Normalize();
}

void TValueRange::SetMax(float Value) {
  Max = Value;
  Normalize();
}

void TValueRange::SetViewportSize(float Value) {
  ViewportSize = Value;
  Normalize();
}

float TValueRange::Clamp(float Value, float Upper) const {
  return std::min(std::max(Value, Min), Upper);
}

void TValueRange::Normalize() {
  if (Max < Min) Max = Min + MinimumSpan;
  ViewportSize = std::clamp(ViewportSize, 0.0f, Max - Min);
}

}  // namespace lx::detail
