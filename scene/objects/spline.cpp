#include "scene/objects/spline.h"

#include <algorithm>
#include <cmath>

namespace {

// The tangents D of the natural spline through Values at the abscissae 0..n−1:
//   2·D0 + D1 = 3(y1 − y0)
//   D(i−1) + 4·Di + D(i+1) = 3(y(i+1) − y(i−1))
//   D(n−2) + 2·D(n−1) = 3(y(n−1) − y(n−2))
// The matrix is tridiagonal, symmetric and positive definite: a Cholesky factorisation L·Lᵀ
// (diagonal L, subdiagonal M) solves it in linear time.
std::vector<double> Tangents(const std::vector<double>& Values) {
  const size_t n = Values.size();
  std::vector<double> d(n, 0.0);
  if (n < 2) return d;
  auto diagonal = [n](size_t i) { return i == 0 || i == n - 1 ? 2.0 : 4.0; };
  auto right = [&](size_t i) {
    return 3 * (Values[std::min(i + 1, n - 1)] - Values[i == 0 ? 0 : i - 1]);
  };
  std::vector<double> l(n), m(n, 0.0), z(n);
  l[0] = std::sqrt(diagonal(0));
  z[0] = right(0) / l[0];
  for (size_t i = 1; i < n; ++i) {
    m[i] = 1 / l[i - 1];
    l[i] = std::sqrt(diagonal(i) - m[i] * m[i]);
    z[i] = (right(i) - m[i] * z[i - 1]) / l[i];
  }
  d[n - 1] = z[n - 1] / l[n - 1];
  for (size_t i = n - 1; i-- > 0;)
    d[i] = (z[i] - m[i + 1] * d[i + 1]) / l[i];
  return d;
}

}  // namespace

TlxSpline::TlxSpline(const std::vector<TlxPoint>& Points) {
  std::vector<double> xs, ys;
  for (const TlxPoint& p : Points) {
    xs.push_back(p.X);
    ys.push_back(p.Y);
  }
  X = Fit(xs);
  Y = Fit(ys);
}

std::vector<TlxSpline::TSegment> TlxSpline::Fit(const std::vector<double>& Values) {
  const size_t n = Values.size();
  if (n == 0) return {};
  if (n == 1) return {{Values[0], 0, 0, 0}};
  const std::vector<double> d = Tangents(Values);
  std::vector<TSegment> segments(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) {
    const double y0 = Values[i], y1 = Values[i + 1];
    segments[i] = {y0, d[i], 3 * (y1 - y0) - 2 * d[i] - d[i + 1], 2 * (y0 - y1) + d[i] + d[i + 1]};
  }
  return segments;
}

double TlxSpline::At(const std::vector<TSegment>& Segments, int Index, double R) {
  const TSegment& c = Segments[Index];
  return ((c[3] * R + c[2]) * R + c[1]) * R + c[0];
}

TlxPoint TlxSpline::Evaluate(float S) const {
  if (X.empty()) return {};
  // The segment of Trunc(S), held to the existing ones; NaN counts as the start.
  const double s = std::isnan(S) ? 0.0 : double{S};
  const double last = static_cast<double>(X.size() - 1);
  const int index = static_cast<int>(std::clamp(std::trunc(s), 0.0, last));
  const double r = s - index;
  return {static_cast<float>(At(X, index, r)), static_cast<float>(At(Y, index, r))};
}
