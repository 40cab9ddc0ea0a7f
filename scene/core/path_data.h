#pragma once
// TlxPathData: a vector outline kept as a flat list of tagged points. It is built through
// methods or from SVG-like path text, streams itself as the binary property "Path", and
// computes its bounds and a flattened polygon.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/events.h"
#include "runtime/persistent.h"
#include "scene/core/geometry.h"

class TStream;

// What a path entry does; one byte in the stream form.
enum TlxPathPointKind : uint8_t { PathMoveTo, PathLineTo, PathCurveTo, PathClose };

// One entry. A cubic curve is three PathCurveTo entries (first control point, second control
// point, end point) starting at the point before them. The Point of PathClose is (0, 0).
// In the stream each entry is a 9-byte record: the kind byte, then X and Y as little-endian
// floats. In memory it keeps natural alignment so that Point can be used like any TlxPoint.
struct TlxPathPoint {
  TlxPathPointKind Kind = PathMoveTo;
  TlxPoint Point;
};

class TlxPathData : public TPersistent {
 public:
  TlxPathData() = default;
  // Fires OnReleaseHandle when a canvas attached a Handle.
  ~TlxPathData() override;
  TlxPathData(const TlxPathData&) = delete;
  TlxPathData& operator=(const TlxPathData&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Copies the entries of another path and fires OnChange.
  void Assign(const TPersistent& Source) override;
  // The binary "Path" property, written when the path has entries.
  void DefineProperties(TFiler& Filer) override;

  // Builders append entries and never fire OnChange. Relative forms add LastPoint.
  void MoveTo(const TlxPoint& P);
  void MoveToRel(const TlxPoint& P);
  void LineTo(const TlxPoint& P);
  void LineToRel(const TlxPoint& P);
  void HLineTo(float X);
  void HLineToRel(float Dx);
  void VLineTo(float Y);
  void VLineToRel(float Dy);
  void CurveTo(const TlxPoint& C1, const TlxPoint& C2, const TlxPoint& End);
  void CurveToRel(const TlxPoint& C1, const TlxPoint& C2, const TlxPoint& End);
  // The first control point mirrors the entry before the last through the last point.
  void SmoothCurveTo(const TlxPoint& C2, const TlxPoint& End);
  void SmoothCurveToRel(const TlxPoint& C2, const TlxPoint& End);
  void ClosePath();
  // An elliptical arc as cubic curves continuing from the current point; angles in degrees.
  void AddArc(const TlxPoint& Center, const TlxPoint& Radius, float StartAngle, float SweepAngle);
  // An SVG endpoint arc from LastPoint. A zero radius draws a straight line to End, and an
  // End equal to LastPoint draws nothing, as SVG does.
  void ArcTo(const TlxPoint& Radius, float XAxisAngle, bool LargeArc, bool Sweep,
             const TlxPoint& End);

  // Empties the path and fires OnChange.
  void Clear();
  bool IsEmpty() const { return PointList.empty(); }
  // The Point of the last entry, (0, 0) for an empty path.
  TlxPoint LastPoint() const;
  // Box of every entry but the closes: (0, 0, 0, 0) when empty, the inverted
  // (65535, 65535, -65535, -65535) when the path holds only closes.
  TlxRect GetBounds() const;
  // Replaces Polygon with the path in straight segments, each closed subpath followed by
  // PolygonCloseMarker; a larger Flatness gives fewer points. Returns the bounds' size.
  TlxPoint FlattenToPolygon(TlxPolygon& Polygon, float Flatness) const;

  // Curve entries always come in complete groups of three.
  const std::vector<TlxPathPoint>& Points() const { return PointList; }
  int Count() const { return static_cast<int>(PointList.size()); }

  // The path text: "M x,y ", "L x,y ", "C x1,y1 x2,y2 x3,y3 ", "Z ".
  std::string Data() const;
  // Parses SVG-like path text (absolute and relative M L H V C S Z A; Q and T are skipped)
  // into a new path and fires OnChange. Never raises: a malformed command is dropped, and
  // parsing stops at the first thing it cannot read.
  void SetData(const std::string& Text);

  // The "Path" stream form: a little-endian 32-bit count, then 9-byte records.
  void WritePath(TStream& Stream) const;
  // Replaces the entries with the stored ones without firing OnChange. Damaged data (short,
  // a negative count, an unknown kind, an incomplete curve) leaves the path unchanged and
  // returns false.
  bool ReadPath(TStream& Stream);

  // An opaque object a canvas may build for the path; released through OnReleaseHandle.
  void* Handle() const { return HandleValue; }
  void SetHandle(void* Value) { HandleValue = Value; }
  const TNotifyEvent& OnReleaseHandle() const { return ReleaseHandle; }
  void SetOnReleaseHandle(TNotifyEvent Value) { ReleaseHandle = std::move(Value); }
  const TNotifyEvent& OnChange() const { return Change; }
  void SetOnChange(TNotifyEvent Value) { Change = std::move(Value); }

 private:
  void Append(TlxPathPointKind Kind, const TlxPoint& P) { PointList.push_back({Kind, P}); }

  std::vector<TlxPathPoint> PointList;
  void* HandleValue = nullptr;
  TNotifyEvent ReleaseHandle;
  TNotifyEvent Change;
};
