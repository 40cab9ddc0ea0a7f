/*
 * Holds a vector path as a flat list of entries (move, line, close, and cubic curves stored as
 * three consecutive curve entries) and builds it from drawing calls, path text, or a binary record
 * stream. Relative and smooth commands derive their points from LastPoint and the entries before
 * it. Circular and elliptical arcs are turned into cubic pieces of at most a quarter turn each.
 * FlattenToPolygon samples the entries into a polygon whose curve density follows the path's
 * bounds. Data and SetData convert to and from text, and WritePath and ReadPath to and from a
 * count followed by fixed-size records.
 */
#include "scene/core/path_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/number_text.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTwoPi = 2 * kPi;
constexpr float kHalfPi = kPi / 2;
// One record is a kind byte followed by the X and Y floats, four bytes each.
constexpr int64_t kRecordSize = 9;
// Far-off or non-finite points must not flatten a single curve into an unbounded polygon.
constexpr float kMaxCurvePoints = 65536;

// Turns a relative coordinate into an absolute one against a base point, usually LastPoint.
TlxPoint Offset(const TlxPoint& P, const TlxPoint& D) {
  return {P.X + D.X, P.Y + D.Y};
}

// True when every curve entry that starts a curve has its two partners behind it, which is
// what all consumers of the entries rely on.
bool CurvesComplete(const std::vector<TlxPathPoint>& Points) {
  for (size_t i = 0; i < Points.size(); ++i) {
    if (Points[i].Kind != PathCurveTo) continue;
    // A curve start needs entries i+1 and i+2; for example [Move, Curve, Curve] fails at i = 1
    // because 3 >= 3, while [Curve, Curve, Curve] passes and the loop skips both partners.
    if (i + 2 >= Points.size()) return false;
    i += 2;
  }
  return true;
}

// The three control points of one arc piece of at most a quarter turn, starting at angle
// Start and turning by Sweep (radians), on the ellipse at Center.
std::array<TlxPoint, 3> ArcPiece(const TlxPoint& Center, const TlxPoint& Radius, float Start,
                                 float Sweep) {
  // The piece is first built on the unit circle, symmetric about the x axis, with the half-angle's
  // cosine and sine as its end. For a quarter turn this gives tx ≈ 0.3905, ty ≈ 0.3166 and an end
  // at (0.7071, 0.7071); rotating by Start + Sweep/2 = 45° puts the first control point at (1.0,
  // 0.5523). The arc's start point is not returned: it must already be the current point.
  const float x0 = std::cos(Sweep / 2);
  const float y0 = std::sin(Sweep / 2);
  const float tx = 4 * (1 - x0) / 3;
  const float ty = y0 - tx * x0 / y0;
  const std::array<TlxPoint, 3> unit{{{x0 + tx, -ty}, {x0 + tx, ty}, {x0, y0}}};
  float s, c;
  // Each point is rotated into place by the piece's middle angle and then scaled by the radii, so
  // a circle piece becomes an ellipse piece.
  SinCos(Start + Sweep / 2, s, c);
  std::array<TlxPoint, 3> result;
  for (size_t i = 0; i < unit.size(); ++i) {
    const TlxPoint& u = unit[i];
    result[i] = {Center.X + Radius.X * (u.X * c - u.Y * s),
                 Center.Y + Radius.Y * (u.X * s + u.Y * c)};
  }
  return result;
}

float VectorAngleBetween(float Ux, float Uy, float Vx, float Vy) {
  const float cosine = (Ux * Vx + Uy * Vy) / (std::hypot(Ux, Uy) * std::hypot(Vx, Vy));
  // Rounding can push the cosine slightly past ±1, where acos would return NaN.
  return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

// The count comes from the distance between the first control point and the end, not the start.
// For example, a distance of 10 with a step of 0.25 gives 40 points.
int CurvePointCount(const TlxPoint& C1, const TlxPoint& End, float Step) {
  const float n = std::nearbyint(std::hypot(C1.X - End.X, C1.Y - End.Y) / Step);
  if (!(n >= 2)) return 2;  // also for NaN
  return static_cast<int>(std::min(n, kMaxCurvePoints));
}

void AppendCubic(TlxPolygon& Polygon, const TlxPoint& P0, const TlxPoint& C1, const TlxPoint& C2,
                 const TlxPoint& End, int Count) {
  // Power-basis coefficients of the cubic, so each sample costs a few multiplications. Count is at
  // least 2, so dt is finite and the samples run from t = 0 to about t = 1.
  const float cx = 3 * (C1.X - P0.X), bx = 3 * (C2.X - C1.X) - cx, ax = End.X - P0.X - cx - bx;
  const float cy = 3 * (C1.Y - P0.Y), by = 3 * (C2.Y - C1.Y) - cy, ay = End.Y - P0.Y - cy - by;
  const float dt = 1.0f / static_cast<float>(Count - 1);
  float t = 0;
  for (int k = 0; k < Count; ++k, t += dt) {
    Polygon.push_back(
        {ax * t * t * t + bx * t * t + cx * t + P0.X, ay * t * t * t + by * t * t + cy * t + P0.Y});
  }
}

std::string PointText(const TlxPoint& P) {
  return FloatToText(P.X) + "," + FloatToText(P.Y);
}

// Writes the bytes in little-endian order whatever the host's byte order; GetUint32 reads them
// back in the same order.
void PutUint32(std::string& Bytes, uint32_t V) {
  for (int shift = 0; shift < 32; shift += 8)
    Bytes.push_back(static_cast<char>(V >> shift));
}

uint32_t GetUint32(const char* Bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = v << 8 | static_cast<unsigned char>(Bytes[i]);
  return v;
}

float GetFloat(const char* Bytes) {
  // Reinterprets the four bytes as the float bit pattern that WritePath stored.
  return std::bit_cast<float>(GetUint32(Bytes));
}

// Reads path text into a path. Works on a cursor; each command letter is guarded on its own.
class TPathTextReader {
 public:
  TPathTextReader(TlxPathData& Path, std::string_view Text) : Path(Path), Text(Text) {}

  // Each round skips spaces and takes a run of command letters, and each letter then reads its own
  // numbers from the cursor. A round that consumes nothing ends the parse, so any other character
  // stops it. For example, after "M 1 2" an "e" or a "." cuts off the rest of the text.
  void Run() {
    while (Pos < Text.size()) {
      const size_t roundStart = Pos;
      Skip(" ");
      const size_t first = Pos;
      Skip("zmlchvsqtaZMLCHVSQTA");
      for (char letter : Text.substr(first, Pos - first)) {
        try {
          Execute(letter);
        } catch (const EConvertError&) {
          // A malformed number drops this command only; the rest of the text still counts.
        }
      }
      if (Pos == roundStart) break;
    }
  }

 private:
  char Peek() const { return Pos < Text.size() ? Text[Pos] : '\0'; }

  void Skip(std::string_view Chars) {
    while (Pos < Text.size() && Chars.find(Text[Pos]) != std::string_view::npos)
      ++Pos;
  }

  // No exponent and no plus sign; a second minus sign starts the next number.
  float ReadNumber() {
    Skip(" ");
    const size_t first = Pos;
    // Only a leading minus belongs to the number, so "10-5" reads as 10 and then -5.
    if (Peek() == '-') ++Pos;
    Skip("0123456789.");
    return TextToFloat(Text.substr(first, Pos - first));
  }

  TlxPoint ReadPoint() {
    // Spaces and commas around each number are both separators, so "1,2" and "1 2" read alike.
    Skip(" ,");
    const float x = ReadNumber();
    Skip(" ,");
    const float y = ReadNumber();
    Skip(" ,");
    return {x, y};
  }

  template <size_t N>
  std::array<TlxPoint, N> ReadPoints() {
    std::array<TlxPoint, N> points;
    for (TlxPoint& p : points)
      p = ReadPoint();
    return points;
  }

  // Another argument set follows the same command.
  bool NumberFollows() const {
    const char c = Peek();
    // A leading "." does not count, so ".5" after a set ends the repetition; the next round then
    // stops the parse.
    return c == '-' || (c >= '0' && c <= '9');
  }

  template <class F>
  void Repeated(F ReadAndAppend) {
    do {
      ReadAndAppend();
    } while (NumberFollows());
  }

  void Execute(char Letter) {
    switch (Letter) {
      case 'M':
        return Repeated([&] { Path.MoveTo(ReadPoint()); });
      case 'm':
        return Repeated([&] { Path.MoveToRel(ReadPoint()); });
      case 'L':
        return Repeated([&] { Path.LineTo(ReadPoint()); });
      case 'l':
        return Repeated([&] { Path.LineToRel(ReadPoint()); });
      case 'C':
        return Repeated([&] {
          const auto [c1, c2, end] = ReadPoints<3>();
          Path.CurveTo(c1, c2, end);
        });
      case 'c':
        return Repeated([&] {
          const auto [c1, c2, end] = ReadPoints<3>();
          Path.CurveToRel(c1, c2, end);
        });
      case 'S':
        return Repeated([&] {
          const auto [c2, end] = ReadPoints<2>();
          Path.SmoothCurveTo(c2, end);
        });
      case 's':
        return Repeated([&] {
          const auto [c2, end] = ReadPoints<2>();
          Path.SmoothCurveToRel(c2, end);
        });
      // H, V, A and the discarded Q and T take a single argument set. Extra numbers after them, as
      // in "H 1 2", stop the parse at the "2".
      case 'H':
        return Path.HLineTo(ReadNumber());
      case 'h':
        return Path.HLineToRel(ReadNumber());
      case 'V':
        return Path.VLineTo(ReadNumber());
      case 'v':
        return Path.VLineToRel(ReadNumber());
      case 'Z':
      case 'z':
        return Path.ClosePath();
      case 'Q':
      case 'q':
        // The arguments are still consumed so that the cursor stays in step with the text.
        ReadPoints<2>();
        return;  // quadratic curves are not supported
      case 'T':
      case 't':
        ReadPoint();
        return;
      case 'A':
        return ReadArc(false);
      case 'a':
        return ReadArc(true);
    }
  }

  void ReadArc(bool Relative) {
    const TlxPoint radius = ReadPoint();
    const float angle = ReadNumber();
    // The two flags are read as one point; each counts as set only when it equals exactly 1.
    const TlxPoint flags = ReadPoint();
    const TlxPoint end = ReadPoint();
    Path.ArcTo(radius, angle, flags.X == 1, flags.Y == 1,
               Relative ? Offset(end, Path.LastPoint()) : end);
  }

  TlxPathData& Path;
  std::string_view Text;
  size_t Pos = 0;
};

}  // namespace

TlxPathData::~TlxPathData() {
  // The platform handle is released only when both the handle and the release callback are set.
  if (HandleValue && ReleaseHandle) {
    ReleaseHandle(this);
    HandleValue = nullptr;
  }
}

const TClassInfo& TlxPathData::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxPathData, TPersistent>(
      "TlxPathData", {Published<&TlxPathData::Data, &TlxPathData::SetData>("Data").NotStored()});
  return info;
}

void TlxPathData::Assign(const TPersistent& Source) {
  if (const auto* path = dynamic_cast<const TlxPathData*>(&Source)) {
    PointList = path->PointList;
    Change(this);
    return;
  }
  TPersistent::Assign(Source);
}

void TlxPathData::DefineProperties(TFiler& Filer) {
  TPersistent::DefineProperties(Filer);
  Filer.DefineBinaryProperty(
      "Path", [this](TStream& Stream) { ReadPath(Stream); },
      [this](TStream& Stream) { WritePath(Stream); }, !IsEmpty());
}

void TlxPathData::MoveTo(const TlxPoint& P) {
  Append(PathMoveTo, P);
}

void TlxPathData::MoveToRel(const TlxPoint& P) {
  Append(PathMoveTo, Offset(LastPoint(), P));
}

void TlxPathData::LineTo(const TlxPoint& P) {
  Append(PathLineTo, P);
}

void TlxPathData::LineToRel(const TlxPoint& P) {
  Append(PathLineTo, Offset(LastPoint(), P));
}

void TlxPathData::HLineTo(float X) {
  LineTo({X, LastPoint().Y});
}

void TlxPathData::HLineToRel(float Dx) {
  LineToRel({Dx, 0});
}

void TlxPathData::VLineTo(float Y) {
  LineTo({LastPoint().X, Y});
}

void TlxPathData::VLineToRel(float Dy) {
  LineToRel({0, Dy});
}

void TlxPathData::CurveTo(const TlxPoint& C1, const TlxPoint& C2, const TlxPoint& End) {
  Append(PathCurveTo, C1);
  Append(PathCurveTo, C2);
  Append(PathCurveTo, End);
}

void TlxPathData::CurveToRel(const TlxPoint& C1, const TlxPoint& C2, const TlxPoint& End) {
  const TlxPoint last = LastPoint();
  CurveTo(Offset(last, C1), Offset(last, C2), Offset(last, End));
}

void TlxPathData::SmoothCurveTo(const TlxPoint& C2, const TlxPoint& End) {
  TlxPoint c1 = C2;
  // The first control point mirrors the entry before the last point, through the last point. For
  // example, before = (0,0) and last = (10,0) give c1 = (20,0). With fewer than three entries, C2
  // doubles as the first control point.
  if (PointList.size() >= 3) {
    const TlxPoint last = LastPoint();
    const TlxPoint before = PointList[PointList.size() - 2].Point;
    c1 = {2 * last.X - before.X, 2 * last.Y - before.Y};
  }
  CurveTo(c1, C2, End);
}

void TlxPathData::SmoothCurveToRel(const TlxPoint& C2, const TlxPoint& End) {
  const TlxPoint last = LastPoint();
  SmoothCurveTo(Offset(last, C2), Offset(last, End));
}

void TlxPathData::ClosePath() {
  // The close entry's point is a placeholder that GetBounds and FlattenToPolygon ignore.
  Append(PathClose, {0, 0});
}

void TlxPathData::AddArc(const TlxPoint& Center, const TlxPoint& Radius, float StartAngle,
                         float SweepAngle) {
  float angle = DegToRad(StartAngle);
  // Whole turns are removed from the start angle, leaving it within (-2π, 2π).
  angle -= kTwoPi * std::trunc(angle / kTwoPi);
  const float sweep = std::clamp(DegToRad(SweepAngle), -kTwoPi, kTwoPi);
  // No curve is appended, and none is needed for the arc's start, since the first piece starts
  // from whatever the current point is.
  if (!(std::abs(sweep) >= 1e-10f)) return;  // also for NaN, which would never split
  // Quarter turns in the sweep's direction; the last piece takes the remainder.
  const float direction = sweep > 0 ? 1.0f : -1.0f;
  float total = 0;
  bool last = false;
  while (!last) {
    // The 0.01 tolerance avoids a sliver piece at the end. For a sweep of 200° (3.49 rad) the
    // pieces are π/2, π/2 and 0.349, giving three curves and nine entries. A sweep of π/2 + 0.005
    // gives a single piece.
    last = direction * (total + direction * kHalfPi) >= direction * sweep - 0.01f;
    const float step = last ? sweep - total : direction * kHalfPi;
    const auto [c1, c2, end] = ArcPiece(Center, Radius, angle, step);
    CurveTo(c1, c2, end);
    angle += step;
    total += step;
  }
}

void TlxPathData::ArcTo(const TlxPoint& Radius, float XAxisAngle, bool LargeArc, bool Sweep,
                        const TlxPoint& End) {
  const TlxPoint p0 = LastPoint();
  // Identical endpoints draw nothing, and zero radii degrade to a straight line.
  if (p0 == End) return;
  float rx = std::abs(Radius.X), ry = std::abs(Radius.Y);
  // Without a radius the centre construction divides by zero.
  if (rx == 0 || ry == 0) {
    LineTo(End);
    return;
  }

  const float phi = DegToRad(XAxisAngle);
  float sinPhi, cosPhi;
  SinCos(phi, sinPhi, cosPhi);
  // The half-difference of the endpoints is rotated into the ellipse's axes. If lambda exceeds 1,
  // the radii cannot reach End and both are scaled up just enough. For example, rx = ry = 1 from
  // (0,0) to (4,0) gives x1 = -2 and lambda = 4, so both radii become 2.
  const float dx2 = (p0.X - End.X) / 2, dy2 = (p0.Y - End.Y) / 2;
  const float x1 = cosPhi * dx2 + sinPhi * dy2;
  const float y1 = -sinPhi * dx2 + cosPhi * dy2;
  const float lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }

  // The sign picks which of the two possible centres gives the requested large-arc and sweep
  // combination. A q below zero, from rounding, puts the centre at the midpoint; in the example
  // above q = 0 and the centre is (2,0).
  const float sign = LargeArc == Sweep ? -1.0f : 1.0f;
  const float rx2 = rx * rx, ry2 = ry * ry, x12 = x1 * x1, y12 = y1 * y1;
  const float q = (rx2 * ry2 - rx2 * y12 - ry2 * x12) / (rx2 * y12 + ry2 * x12);
  const float coef = q >= 0 ? sign * std::sqrt(q) : 0;
  const float cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
  const float cx = (p0.X + End.X) / 2 + cosPhi * cx1 - sinPhi * cy1;
  const float cy = (p0.Y + End.Y) / 2 + sinPhi * cx1 + cosPhi * cy1;

  const float ux = (x1 - cx1) / rx, uy = (y1 - cy1) / ry;
  const float vx = (-x1 - cx1) / rx, vy = (-y1 - cy1) / ry;
  // theta1 is the start angle and delta the signed angle between the unit vectors toward the two
  // endpoints. The adjustments that follow force delta positive when Sweep is set and negative
  // otherwise.
  float theta1 = VectorAngleBetween(1, 0, ux, uy);
  if (uy < 0) theta1 = -theta1;
  float delta = VectorAngleBetween(ux, uy, vx, vy);
  if (ux * vy - uy * vx < 0) delta = -delta;
  if (!Sweep && delta > 0) delta -= kTwoPi;
  if (Sweep && delta < 0) delta += kTwoPi;

  // The arc is built around the origin, and then only the entries it appended are rotated by the
  // axis angle and moved to the centre.
  const size_t first = PointList.size();
  AddArc({0, 0}, {rx, ry}, RadToDeg(theta1), RadToDeg(delta));
  TlxMatrix translation = IdentityMatrix;
  translation.M31 = cx;
  translation.M32 = cy;
  const TlxMatrix m = MatrixMultiply(MatrixRotation(phi), translation);
  for (size_t i = first; i < PointList.size(); ++i) {
    const TlxVector v = VectorTransform(VectorFromPoint(PointList[i].Point), m);
    PointList[i].Point = {v.X, v.Y};
  }
}

void TlxPathData::Clear() {
  PointList.clear();
  Change(this);
}

TlxPoint TlxPathData::LastPoint() const {
  // An empty path reports (0,0), so relative commands on it act as absolute ones.
  return PointList.empty() ? TlxPoint{0, 0} : PointList.back().Point;
}

TlxRect TlxPathData::GetBounds() const {
  if (IsEmpty()) return {0, 0, 0, 0};
  // Starting from the farthest floats keeps the box tight for paths beyond +-65535.
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Close entries are skipped because their point is a placeholder. A path of closes alone ends
  // with Left = 65535 and Right = -65535.
  TlxRect r{inf, inf, -inf, -inf};
  for (const TlxPathPoint& e : PointList) {
    if (e.Kind == PathClose) continue;
    if (e.Point.X < r.Left) r.Left = e.Point.X;
    if (e.Point.X > r.Right) r.Right = e.Point.X;
    if (e.Point.Y < r.Top) r.Top = e.Point.Y;
    if (e.Point.Y > r.Bottom) r.Bottom = e.Point.Y;
  }
  // An axis that saw no point keeps the inverted box a path of closes always had.
  if (r.Left > r.Right) {
    r.Left = 65535;
    r.Right = -65535;
  }
  if (r.Top > r.Bottom) {
    r.Top = 65535;
    r.Bottom = -65535;
  }
  return r;
}

TlxPoint TlxPathData::FlattenToPolygon(TlxPolygon& Polygon, float Flatness) const {
  Polygon.clear();  // keeps the capacity, so a polygon reused per frame stops allocating
  if (IsEmpty()) return {0, 0};
  const TlxRect bounds = GetBounds();
  // Step is the sampling distance for curves. For example, a 200×50 path with a Flatness of 1
  // gives 0.5. Tiny, degenerate or NaN bounds fall back to 0.25.
  float step = std::min(RectWidth(bounds), RectHeight(bounds)) / 100 * Flatness;
  if (!(step >= 0.25f)) step = 0.25f;

  TlxPoint current, start;
  for (size_t i = 0; i < PointList.size(); ++i) {
    const TlxPoint p = PointList[i].Point;
    switch (PointList[i].Kind) {
      case PathMoveTo:
        start = p;
        [[fallthrough]];
      case PathLineTo:
        Polygon.push_back(p);
        current = p;
        break;
      case PathCurveTo: {
        // The code relies on curve entries coming in complete triples, which ReadPath checks with
        // CurvesComplete.
        const TlxPoint c2 = PointList[i + 1].Point, end = PointList[i + 2].Point;
        AppendCubic(Polygon, current, p, c2, end, CurvePointCount(p, end, step));
        current = end;
        i += 2;
        break;
      }
      case PathClose:
        // Closing repeats the subpath's start and then adds the marker that separates subpaths.
        Polygon.push_back(start);
        Polygon.push_back(PolygonCloseMarker);
        break;
    }
  }
  // Returns the width and height of the path's bounds.
  return {std::abs(bounds.Right - bounds.Left), std::abs(bounds.Bottom - bounds.Top)};
}

std::string TlxPathData::Data() const {
  std::string text;
  for (size_t i = 0; i < PointList.size(); ++i) {
    const TlxPoint p = PointList[i].Point;
    switch (PointList[i].Kind) {
      case PathMoveTo:
        // Writes only absolute M, L, C and Z commands, which SetData reads back.
        text += "M " + PointText(p) + " ";
        break;
      case PathLineTo:
        text += "L " + PointText(p) + " ";
        break;
      case PathCurveTo:
        text += "C " + PointText(p) + " " + PointText(PointList[i + 1].Point) + " " +
                PointText(PointList[i + 2].Point) + " ";
        i += 2;
        break;
      case PathClose:
        text += "Z ";
        break;
    }
  }
  return text;
}

void TlxPathData::SetData(const std::string& Text) {
  std::string text = Text;
  // Tabs and line breaks are removed rather than turned into spaces, so "1\n2" reads as 12; only
  // spaces separate numbers.
  std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
  // The list is cleared first, so text that stops partway leaves just the commands read up to that
  // point.
  PointList.clear();
  TPathTextReader(*this, text).Run();
  Change(this);
}

void TlxPathData::WritePath(TStream& Stream) const {
  std::string bytes;
  bytes.reserve(4 + PointList.size() * kRecordSize);
  PutUint32(bytes, static_cast<uint32_t>(PointList.size()));
  for (const TlxPathPoint& e : PointList) {
    bytes.push_back(static_cast<char>(e.Kind));
    PutUint32(bytes, std::bit_cast<uint32_t>(e.Point.X));
    PutUint32(bytes, std::bit_cast<uint32_t>(e.Point.Y));
  }
  Stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

bool TlxPathData::ReadPath(TStream& Stream) {
  char head[4];
  if (Stream.Read(head, sizeof head) != sizeof head) return false;
  // The count is read as signed so that a huge stored value becomes negative and is rejected.
  const auto count = static_cast<int32_t>(GetUint32(head));
  // The count is checked against the bytes really present before anything is allocated.
  if (count < 0 || count > Stream.Remaining() / kRecordSize) return false;
  // count × kRecordSize is computed in 64 bits, so it cannot overflow.
  std::string bytes(static_cast<size_t>(count * kRecordSize), '\0');
  if (Stream.Read(bytes.data(), static_cast<int64_t>(bytes.size())) !=
      static_cast<int64_t>(bytes.size()))
    return false;

  std::vector<TlxPathPoint> points(static_cast<size_t>(count));
  for (size_t i = 0; i < points.size(); ++i) {
    const char* record = bytes.data() + i * kRecordSize;
    const auto kind = static_cast<unsigned char>(record[0]);
    // On any failure the function returns false and leaves PointList as it was; only a fully
    // checked list replaces it.
    if (kind > PathClose) return false;
    points[i] = {static_cast<TlxPathPointKind>(kind), {GetFloat(record + 1), GetFloat(record + 5)}};
  }
  if (!CurvesComplete(points)) return false;
  PointList = std::move(points);
  return true;
}
