#pragma once
// The fuzzed entry point of path data, shared by the libFuzzer target and the test that
// replays its corpus. The same bytes go to the path text reader and to the binary "Path"
// reader; neither may raise. A broken invariant raises std::logic_error.

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/stream.h"
#include "scene/core/path_data.h"

namespace lx::detail {

inline void FuzzPathRequire(bool Condition, const char* What) {
  if (!Condition) throw std::logic_error(What);
}

inline std::string FuzzPathBytes(const TlxPathData& Path) {
  TMemoryStream out;
  Path.WritePath(out);
  return out.Bytes();
}

// Curves must come in complete groups of three, which every consumer relies on.
inline bool FuzzPathCurvesWhole(const TlxPathData& Path) {
  const auto& points = Path.Points();
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].Kind == PathCurveTo && i + 2 >= points.size()) return false;
    if (points[i].Kind == PathCurveTo) i += 2;
  }
  return true;
}

inline bool FuzzPathFinite(const TlxPathData& Path) {
  for (const TlxPathPoint& p : Path.Points())
    if (!std::isfinite(p.Point.X) || !std::isfinite(p.Point.Y)) return false;
  return true;
}

// Everything a consumer does with a path, which must neither crash nor grow without bound.
inline void FuzzPathConsume(const TlxPathData& Path) {
  FuzzPathRequire(FuzzPathCurvesWhole(Path), "a curve lost its partners");
  TlxPolygon polygon;
  Path.FlattenToPolygon(polygon, 1);
  FuzzPathRequire(polygon.size() <= Path.Points().size() * 65537, "flattening ran away");
  (void)Path.GetBounds();
}

inline void FuzzPathTextEntry(std::string_view Data) {
  TlxPathData path;
  path.SetData(std::string(Data));
  FuzzPathConsume(path);

  TlxPathData stored;
  TMemoryStream bytes(FuzzPathBytes(path));
  FuzzPathRequire(stored.ReadPath(bytes), "the binary reader rejected a written path");
  FuzzPathRequire(FuzzPathBytes(stored) == FuzzPathBytes(path), "binary round trip changed");

  // Overflowing arithmetic may leave INF or NAN, which the text form cannot carry back.
  if (!FuzzPathFinite(path)) return;
  TlxPathData again, settled;
  again.SetData(path.Data());
  FuzzPathRequire(again.Count() == path.Count(), "the written text reads back differently");
  settled.SetData(again.Data());
  FuzzPathRequire(settled.Data() == again.Data(), "the text form does not settle");
}

inline void FuzzPathBinaryEntry(std::string_view Data) {
  TlxPathData path;
  path.MoveTo({1, 2});
  const std::string before = FuzzPathBytes(path);
  TMemoryStream in{std::string(Data)};
  if (!path.ReadPath(in)) {
    FuzzPathRequire(FuzzPathBytes(path) == before, "rejected data changed the path");
    return;
  }
  const std::string written = FuzzPathBytes(path);
  FuzzPathRequire(Data.substr(0, written.size()) == written, "accepted data writes back changed");
  FuzzPathConsume(path);
  (void)path.Data();
}

inline void FuzzPathEntry(std::string_view Data) {
  FuzzPathTextEntry(Data);
  FuzzPathBinaryEntry(Data);
}

}  // namespace lx::detail
