#pragma once
// The range of a scroll bar or a track: Min, Max and the size of the part in view. Max stays
// above Min and the viewport never exceeds the range, whatever order they are set in.

namespace lx::detail {

struct TValueRange {
  // A Max below Min becomes Min + 0.001.
  void SetMin(float Value);
  void SetMax(float Value);
  // Kept within 0 .. Max - Min.
  void SetViewportSize(float Value);
  float Span() const { return Max - Min; }
  // Value clamped into Min .. Upper, the lower bound applied first.
  float Clamp(float Value, float Upper) const;

  float Min = 0;
  float Max = 1;
  float ViewportSize = 0.1f;

 private:
  void Normalize();
};

}  // namespace lx::detail
