#pragma once
// TlxSpline: the natural cubic spline through a list of points, x and y each as a function of
// the point index: point i lies at abscissa i, and each segment is one cubic polynomial.

#include <array>
#include <vector>

#include "scene/core/geometry.h"

class TlxSpline {
 public:
  explicit TlxSpline(const std::vector<TlxPoint>& Points);

  // The point at abscissa S: S = i gives point i; between two indexes the segment's curve;
  // beyond either end the first or last segment continued. (0, 0) without points.
  TlxPoint Evaluate(float S) const;

 private:
  // One segment y(s) = c0 + c1·r + c2·r² + c3·r³ with r = s − i. Kept in r rather than
  // expanded in s: far along a long path the expanded coefficients would cancel each other
  // and lose the precision of a float.
  using TSegment = std::array<double, 4>;
  static std::vector<TSegment> Fit(const std::vector<double>& Values);
  static double At(const std::vector<TSegment>& Segments, int Index, double R);

  std::vector<TSegment> X;
  std::vector<TSegment> Y;
};
