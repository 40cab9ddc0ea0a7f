/*
 * Tests for TlxPathData. They cover reading path text into move, line, curve and close entries and
 * writing it back as absolute commands. They also cover the builder methods, arcs turned into
 * cubic curves, bounds, and flattening to a polygon. The rest checks change and handle-release
 * events and a binary form of a four-byte count followed by nine-byte records. Helpers turn
 * entries into comparable Entry values and sample each curve at its start, middle and end, so arc
 * tests can check that the points lie on the intended ellipse or circle.
 */
#include "scene/core/path_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fuzz/fuzz_path_entries.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"

namespace {

// One entry in a comparable, printable form.
struct Entry {
  TlxPathPointKind Kind;
  float X, Y;
  friend bool operator==(const Entry&, const Entry&) = default;
  friend std::ostream& operator<<(std::ostream& Os, const Entry& E) {
    // Kinds 0 to 3 print as M, L, C and Z. Any larger kind is clamped to index 4, so it prints '?'
    // without indexing past the string.
    return Os << "MLCZ?"[std::min<int>(E.Kind, 4)] << "(" << E.X << ", " << E.Y << ")";
  }
};

Entry M(float X, float Y) {
  return {PathMoveTo, X, Y};
}
Entry L(float X, float Y) {
  return {PathLineTo, X, Y};
}
Entry C(float X, float Y) {
  return {PathCurveTo, X, Y};
}
// Close entries compare as (0, 0), which is the point the parsed and built close entries carry.
const Entry Z{PathClose, 0, 0};

std::vector<Entry> EntriesOf(const TlxPathData& Path) {
  std::vector<Entry> entries;
  for (const TlxPathPoint& p : Path.Points())
    entries.push_back({p.Kind, p.Point.X, p.Point.Y});
  return entries;
}

// A fresh path on each call keeps SetData from mixing with earlier entries.
std::vector<Entry> Parsed(const std::string& Text) {
  TlxPathData path;
  path.SetData(Text);
  return EntriesOf(path);
}

// This is the cubic Bezier in Bernstein form. At T = 0.5 the four weights are 1/8, 3/8, 3/8 and
// 1/8.
TlxPoint CubicAt(const TlxPoint& P0, const TlxPoint& C1, const TlxPoint& C2, const TlxPoint& E,
                 float T) {
  const float u = 1 - T;
  const auto at = [&](float a, float b, float c, float d) {
    return u * u * u * a + 3 * u * u * T * b + 3 * u * T * T * c + T * T * T * d;
  };
  return {at(P0.X, C1.X, C2.X, E.X), at(P0.Y, C1.Y, C2.Y, E.Y)};
}

// Calls Check on the start, middle and end of every curve from entry First on, the first
// curve starting at Start.
void ForEachCurvePoint(const TlxPathData& Path, size_t First, TlxPoint Start,
                       const std::function<void(const TlxPoint&)>& Check) {
  const auto& points = Path.Points();
  // Each curve takes three entries: two control points and the end. The i + 2 bound stops before a
  // partial triple, and Start becomes each curve's end because the next curve begins there.
  for (size_t i = First; i + 2 < points.size(); i += 3) {
    // An ASSERT in a void helper returns only from the helper. The calling test keeps running but
    // is marked failed.
    ASSERT_EQ(points[i].Kind, PathCurveTo);
    const TlxPoint c1 = points[i].Point, c2 = points[i + 1].Point, end = points[i + 2].Point;
    Check(Start);
    Check(CubicAt(Start, c1, c2, end, 0.5f));
    Check(end);
    Start = end;
  }
}

void ExpectPointNear(const TlxPoint& Actual, const TlxPoint& Expected, float Tolerance) {
  EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
  EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
}

// The path has 16 entries: one move, nine lines, two curves of three entries each, and one close.
// Every number already has the writer's three decimals and each command ends in a space, so the
// text round-trips exactly.
const char kLongExample[] =
    "M 263.844,329.063 L 263.844,502.469 C 241.743,498.604 220.512,491.802 201.406,482.031 "
    "L 263.844,600.031 L 263.844,601.281 L 264.500,601.281 L 308.813,685.031 "
    "L 416.219,482.031 C 396.731,491.751 375.231,498.528 352.969,502.406 "
    "L 352.969,329.063 L 263.844,329.063 Z ";

}  // namespace

// Lets gtest print rects in failure messages for the bounds table.
static std::ostream& operator<<(std::ostream& Os, const TlxRect& R) {
  return Os << "(" << R.Left << ", " << R.Top << ", " << R.Right << ", " << R.Bottom << ")";
}

TEST(PathDataText, ReadsTheLongExampleAndWritesItBackUnchanged) {
  TlxPathData path;
  path.SetData(kLongExample);
  EXPECT_EQ(path.Count(), 16);
  EXPECT_EQ(path.Data(), kLongExample);
}

TEST(PathDataText, IgnoresTabsAndLineBreaks) {
  const std::string broken =
      "M 263.844,\r\n329.063\tL 263.844,502.469\n C 241.743,498.604 \t220.512,491.802 "
      "201.406,482.031\r\nL 263.844,600.031 L 263.844,601.281 L 264.500,601.281 "
      "L 308.813,685.031 L 416.219,482.031 C 396.731,491.751 375.231,498.528 352.969,502.406 "
      "L 352.969,329.063 L 263.844,329.063\nZ\n";
  EXPECT_EQ(Parsed(broken), Parsed(kLongExample));
}

// The trace is: m1,2 gives 1,2; l3,4 gives 4,6; h1 gives 5,6; v-1 gives 5,5. For s1,1 2,0, the
// first control reflects 5,6 through 5,5 to 5,4, the second control is 6,6, and the end is 7,5.
TEST(PathDataText, WritesRelativeSmoothAndArcFormsAsAbsoluteCommands) {
  TlxPathData path;
  path.SetData("m1,2 l3,4 h1 v-1 s1,1 2,0 z");
  // The smooth curve mirrors the entry before the last even when that is a line.
  EXPECT_EQ(path.Data(), "M 1,2 L 4,6 L 5,6 L 5,5 C 5,4 6,6 7,5 Z ");
  path.SetData("M0,0 A10,10 0 0,1 20,0");
  const std::string text = path.Data();
  EXPECT_EQ(text.substr(0, 8), "M 0,0 C ");
  EXPECT_EQ(text.find('A'), std::string::npos);
  EXPECT_NE(text.find(" C ", 8), std::string::npos);  // a half turn is two curves
}

TEST(PathDataText, ParsesCommandsRepetitionsAndSeparators) {
  struct Case {
    const char* Text;
    std::vector<Entry> Expected;
  };
  // Quadratic Q and T commands are consumed but add nothing. A bad number in a command's first
  // pair drops just that command ("L1,1.2.3"), while a bad repeated pair ends parsing ("2,x" loses
  // the L4,4 after it). An exponent or plus sign in the first number gives an empty path.
  const Case cases[] = {
      {"", {}},
      {"M10,10 L20,10 30,20", {M(10, 10), L(20, 10), L(30, 20)}},
      {"M10,10 L20-5", {M(10, 10), L(20, -5)}},
      {"M1,2 3,4", {M(1, 2), M(3, 4)}},
      {"M 0 , 0 L , 5 , 6 ,", {M(0, 0), L(5, 6)}},
      {"L.5,-.5", {L(0.5f, -0.5f)}},
      {"L1,1 .5,.5", {L(1, 1)}},
      {"zM1,1", {Z, M(1, 1)}},
      {"m1,2 l3,4 h5 v-6 H2 V7 z", {M(1, 2), L(4, 6), L(9, 6), L(9, 0), L(2, 0), L(2, 7), Z}},
      {"M5,5 z l1,1", {M(5, 5), Z, L(1, 1)}},
      {"M1,1 c1,0 2,0 3,0 1,0 2,0 3,0",
       {M(1, 1), C(2, 1), C(3, 1), C(4, 1), C(5, 1), C(6, 1), C(7, 1)}},
      {"M10,10 S30,0 40,0", {M(10, 10), C(30, 0), C(30, 0), C(40, 0)}},
      {"M0,0 Q1,1 2,2 L3,3", {M(0, 0), L(3, 3)}},
      {"M0,0 q1,1 2,2 t5,5 T1,1 L3,3", {M(0, 0), L(3, 3)}},
      {"M0,0 L1,1.2.3 L4,4", {M(0, 0), L(4, 4)}},
      {"M0,0 L1,1 2,x L4,4", {M(0, 0), L(1, 1)}},
      {"M1,1 x L2,2", {M(1, 1)}},
      {"M1,1 H L2,2", {M(1, 1), L(2, 2)}},
      {"M1e5,3 L2,2", {}},
      {"M+1,3 L2,2", {}},
      {"MM1,1", {M(1, 1)}},
      {"M- L2,2", {L(2, 2)}},
      {"M-,1 L2,2", {}},
      {"M10-5-6-7", {M(10, -5), M(-6, -7)}},
      {"M10--5", {}},
      {"  M1,1   ", {M(1, 1)}},
      {"L1\n2,\t3\r", {L(12, 3)}},  // breaks go before parsing, even inside numbers
  };
  // A minus sign starts a new number, so "M10-5-6-7" reads four coordinates. Extra pairs after M
  // become further moves, not lines.
  for (const Case& c : cases)
    EXPECT_EQ(Parsed(c.Text), c.Expected) << c.Text;
}

TEST(PathDataText, SurvivesRandomTextAndBytesWithItsInvariantsIntact) {
  // Texts over the path alphabet reach deep into the text reader; record-shaped bytes reach
  // both the accepting and the rejecting paths of the binary reader.
  const std::string alphabet = "zmlchvsqtaZMLCHVSQTA0123456789.-, \t\n#e+";
  // A fixed seed makes every failing round repeat on every run.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1), length(0, 60);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 2000; ++round) {
    std::string text, bytes;
    for (size_t n = length(random); n > 0; --n)
      text += alphabet[pick(random)];
    // Mostly well-formed records with a few bad kinds, a count that may lie, and a cut.
    const int count = byte(random) % 8 - 1;
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>(count >> shift);
    for (int record = byte(random) % 8; record > 0; --record) {
      // Kinds 0 to 4 are chosen, so some records carry a kind no entry has.
      bytes += static_cast<char>(byte(random) % 5);
      for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>(byte(random));
    }
    // Up to two bytes are cut off the end. The min keeps the cut from exceeding the string's size.
    bytes.resize(bytes.size() - std::min<size_t>(bytes.size(), byte(random) % 3));
    // ASSERT stops at the first round that throws and shows its text.
    ASSERT_NO_THROW(lx::detail::FuzzPathEntry(text)) << text;
    ASSERT_NO_THROW(lx::detail::FuzzPathEntry(bytes));
  }
}

TEST(PathDataBuilders, RelativeFormsOffsetByTheLastPointBeforeTheCall) {
  TlxPathData path;
  path.MoveToRel({1, 1});
  path.CurveToRel({1, 0}, {2, 0}, {3, 3});
  path.HLineToRel(2);
  path.VLineTo(-1);
  path.ClosePath();
  // Each relative call adds to LastPoint at the moment of the call. After ClosePath that base is
  // (0, 0), not the subpath's start (1, 1), so LineToRel(5, 5) lands at 5,5. VLineTo is absolute,
  // so y becomes -1.
  path.LineToRel({5, 5});
  EXPECT_EQ(EntriesOf(path), (std::vector<Entry>{M(1, 1), C(2, 1), C(3, 1), C(4, 4), L(6, 4),
                                                 L(6, -1), Z, L(5, 5)}));
  ExpectPointNear(path.LastPoint(), {5, 5}, 0);
}

// The previous second control (10, 0), reflected through the end (20, 0), gives (30, 0). The
// relative form offsets (20, 5) and (30, 0) by (20, 0).
TEST(PathDataBuilders, SmoothCurveReflectsThePreviousControlPointThroughTheEnd) {
  TlxPathData absolute, relative;
  for (TlxPathData* path : {&absolute, &relative})
    path->CurveTo({0, 5}, {10, 0}, {20, 0});
  absolute.SmoothCurveTo({40, 5}, {50, 0});
  relative.SmoothCurveToRel({20, 5}, {30, 0});
  const std::vector<Entry> expected{C(0, 5), C(10, 0), C(20, 0), C(30, 0), C(40, 5), C(50, 0)};
  EXPECT_EQ(EntriesOf(absolute), expected);
  EXPECT_EQ(EntriesOf(relative), expected);
}

TEST(PathDataBuilders, EmptyPathReportsOriginAndEmptyBounds) {
  TlxPathData path;
  EXPECT_TRUE(path.IsEmpty());
  ExpectPointNear(path.LastPoint(), {0, 0}, 0);
  // An empty path gives the zero rect, unlike a path of closes only, which keeps the starting
  // bounds (see the bounds table).
  EXPECT_EQ(path.GetBounds(), (TlxRect{0, 0, 0, 0}));
}

class PathDataChange : public ::testing::Test {
 protected:
  PathDataChange() {
    // Counts every change and checks that the path itself is the sender.
    path.SetOnChange(TNotifyEvent([this](TObject* Sender) {
      ++changes;
      EXPECT_EQ(Sender, &path);
    }));
  }
  TlxPathData path;
  int changes = 0;
};

// The builders never fire OnChange. Assign, SetData (even with text that yields no entries) and
// Clear each fire it once.
TEST_F(PathDataChange, BuildersAreSilentWhileClearAssignAndDataNotify) {
  path.MoveTo({1, 1});
  path.LineToRel({1, 1});
  path.CurveTo({1, 1}, {2, 2}, {3, 3});
  path.AddArc({0, 0}, {5, 5}, 0, 90);
  path.ArcTo({5, 5}, 0, false, true, {9, 9});
  path.ClosePath();
  EXPECT_EQ(changes, 0);

  TlxPathData source;
  source.MoveTo({7, 8});
  path.Assign(source);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(EntriesOf(path), EntriesOf(source));
  path.SetData("garbage");
  EXPECT_EQ(changes, 2);
  path.Clear();
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(path.IsEmpty());
}

TEST_F(PathDataChange, AssignFromAnotherClassRaisesAndKeepsThePath) {
  class TOther : public TPersistent {};
  path.MoveTo({1, 2});
  // Assigning from an unrelated TPersistent raises before touching anything, so the entry and the
  // change count stay as they were.
  EXPECT_THROW(path.Assign(TOther()), EConvertError);
  EXPECT_EQ(EntriesOf(path), std::vector<Entry>{M(1, 2)});
  EXPECT_EQ(changes, 0);
}

TEST(PathDataHandle, DestructionReleasesAnAttachedHandleOnly) {
  for (bool attached : {false, true}) {
    int releases = 0;
    void* seen = nullptr;
    {
      TlxPathData path;
      int token = 0;
      if (attached) path.SetHandle(&token);
      // The handler is installed after SetHandle. It reads the handle inside the event, which
      // shows the handle is still set while the release event runs.
      path.SetOnReleaseHandle(TNotifyEvent([&](TObject* Sender) {
        ++releases;
        seen = static_cast<TlxPathData*>(Sender)->Handle();
      }));
    }
    EXPECT_EQ(releases, attached ? 1 : 0);
    EXPECT_EQ(seen != nullptr, attached);
  }
}

TEST(PathDataClass, PublishesDataAsUnstoredText) {
  // The property is found by its lowercase name. IsStored is false because the path is streamed
  // through its binary Path property instead.
  const TPropInfo* data = TlxPathData::StaticClass().FindProperty("data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Kind, tkString);
  TlxPathData path;
  EXPECT_FALSE(data->IsStored(path));
  data->SetStr(path, "M1,2 L3,4");
  // SetStr parses the text, and GetStr returns the normalized absolute form with its trailing
  // space.
  EXPECT_EQ(data->GetStr(path), "M 1,2 L 3,4 ");
}

TEST(PathDataAddArc, SplitsTheSweepIntoQuarterTurnsOnTheEllipse) {
  struct Case {
    float Start, Sweep;
    int Entries;
    float EndAngle;  // degrees
  };
  // Each curve covers at most a quarter turn and takes three entries. 100 degrees needs two curves
  // (6 entries), yet 90.5 still fits in one. A 720 sweep is cut to a full turn of 12 entries, and
  // a sweep of 1e-12 adds nothing.
  const Case cases[] = {
      {0, 90, 3, 90},      {0, 360, 12, 360},    {30, -90, 3, -60},
      {0, 100, 6, 100},    {0, 90.5f, 3, 90.5f}, {0, 720, 12, 360},
      {45, -270, 9, -225}, {450, 45, 3, 495},    {0, 1e-12f, 0, 0},
  };
  const TlxPoint center{10, 20}, radius{5, 3};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.Start << " sweep " << c.Sweep);
    TlxPathData path;
    path.AddArc(center, radius, c.Start, c.Sweep);
    ASSERT_EQ(path.Count(), c.Entries);
    if (c.Entries == 0) continue;
    const auto onEllipse = [&](float Degrees) {
      // The angle is converted to radians in double, and the point is the centre plus (rx cos a,
      // ry sin a).
      const double a = Degrees * std::numbers::pi / 180;
      return TlxPoint{static_cast<float>(center.X + radius.X * std::cos(a)),
                      static_cast<float>(center.Y + radius.Y * std::sin(a))};
    };
    ExpectPointNear(path.LastPoint(), onEllipse(c.EndAngle), 1e-4f);
    ForEachCurvePoint(path, 0, onEllipse(c.Start), [&](const TlxPoint& p) {
      // Every sampled point, midpoints included, must satisfy the unit ellipse equation after
      // shifting by the centre and scaling by the radii.
      const float dx = (p.X - center.X) / radius.X, dy = (p.Y - center.Y) / radius.Y;
      EXPECT_NEAR(dx * dx + dy * dy, 1, 1e-4f);
    });
  }
}

TEST(PathDataArcTo, PicksTheCentreFromTheArcFlags) {
  struct Case {
    bool LargeArc, Sweep;
    TlxPoint Centre;
    int Entries;
  };
  // From (0, 0) to (10, 10) with radius 10 there are two possible centres, (0, 10) and (10, 0).
  // The flags choose one. A small arc is a quarter turn (3 entries), and a large one is three
  // quarter turns (9 entries).
  const Case cases[] = {
      {false, true, {0, 10}, 3},
      {false, false, {10, 0}, 3},
      {true, true, {10, 0}, 9},
      {true, false, {0, 10}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "large " << c.LargeArc << " sweep " << c.Sweep);
    TlxPathData path;
    path.MoveTo({0, 0});
    path.ArcTo({10, 10}, 0, c.LargeArc, c.Sweep, {10, 10});
    // The extra entry is the MoveTo.
    ASSERT_EQ(path.Count(), 1 + c.Entries);
    ExpectPointNear(path.LastPoint(), {10, 10}, 1e-4f);
    ForEachCurvePoint(path, 1, {0, 0}, [&](const TlxPoint& p) {
      EXPECT_NEAR(std::hypot(p.X - c.Centre.X, p.Y - c.Centre.Y), 10, 1e-3f);
    });
  }
}

TEST(PathDataArcTo, GrowsATooSmallRadiusToReachTheEnd) {
  TlxPathData path;
  path.MoveTo({0, 0});
  // Radius 1 cannot span a chord of 20, so it is grown to 10, which makes a half circle centred at
  // (10, 0). That is two curves (6 entries) plus the move.
  path.ArcTo({1, 1}, 0, false, true, {20, 0});
  ASSERT_EQ(path.Count(), 7);
  ExpectPointNear(path.LastPoint(), {20, 0}, 1e-4f);
  // Sweeping in the positive angle direction from angle 180 passes the top at (10, -10).
  ExpectPointNear(path.Points()[3].Point, {10, -10}, 1e-4f);
}

TEST(PathDataArcTo, RotatesTheEllipseByTheAxisAngle) {
  TlxPathData path;
  path.MoveTo({0, 0});
  // The 90-degree axis angle puts the 20 radius along y. The 40-unit chord along y then equals the
  // long diameter, so the arc is a half turn of two curves.
  path.ArcTo({20, 10}, 90, false, true, {0, 40});
  ASSERT_EQ(path.Count(), 7);
  ExpectPointNear(path.LastPoint(), {0, 40}, 1e-3f);
  // The rotated ellipse has its long axis along y, centred at (0, 20).
  ForEachCurvePoint(path, 1, {0, 0}, [](const TlxPoint& p) {
    const float along = (p.Y - 20) / 20, across = p.X / 10;
    EXPECT_NEAR(along * along + across * across, 1, 1e-3f);
  });
}

TEST(PathDataArcTo, DegenerateArcsDrawALineOrNothing) {
  TlxPathData path;
  path.MoveTo({1, 1});
  path.ArcTo({0, 5}, 0, false, true, {4, 5});
  // A zero radius draws a straight line to the end. An end equal to the current point adds
  // nothing.
  path.ArcTo({5, 5}, 0, false, true, {4, 5});
  EXPECT_EQ(EntriesOf(path), (std::vector<Entry>{M(1, 1), L(4, 5)}));
}

TEST(PathDataArcTo, TextArcsMatchTheBuilderWithExactFlags) {
  // A flag is set only by exactly 1; a relative end is offset by the arc's start.
  TlxPathData absolute, relative;
  for (TlxPathData* path : {&absolute, &relative}) {
    path->MoveTo({10, 0});
    path->ArcTo({10, 10}, 0, false, true, {30, 0});
  }
  absolute.ArcTo({5, 8}, 30, true, false, {30, 20});
  const TlxPoint last = relative.LastPoint();
  relative.ArcTo({5, 8}, 30, true, false, {last.X, last.Y + 20});
  // In "1,2" the sweep flag is 2, not exactly 1, so it counts as false, which matches the
  // builder's false.
  EXPECT_EQ(Parsed("M10,0 A10,10 0 0,1 30,0 A5,8 30 1,2 30,20"), EntriesOf(absolute));
  // In "1 0.5" the flag 0.5 also reads as false. The relative ends add to the arc's start: 20,0
  // from 10,0 gives 30,0, then 0,20 from there gives 30,20.
  EXPECT_EQ(Parsed("M10,0 a10,10 0 0,1 20,0 a5,8 30 1 0.5 0,20"), EntriesOf(relative));
}

TEST(PathDataBounds, CoversEveryEntryButTheCloses) {
  struct Case {
    const char* Text;
    TlxRect Expected;
  };
  // A path of only closes keeps the starting bounds (65535, 65535, -65535, -65535). Control points
  // count too, so the curve's top is -10 even though its own midpoint only reaches y = -7.5.
  // Coordinates past 65535 are still included.
  const Case cases[] = {
      {"", {0, 0, 0, 0}},
      {"Z Z", {65535, 65535, -65535, -65535}},
      {"M10,20 L30,5 Z", {10, 5, 30, 20}},
      {"M0,0 C0,-10 10,-10 10,0", {0, -10, 10, 0}},
      {"M70000,70000 L70010,70020", {70000, 70000, 70010, 70020}},
      {"M-70000,-5 L-69990,5", {-70000, -5, -69990, 5}},
  };
  for (const Case& c : cases) {
    TlxPathData path;
    path.SetData(c.Text);
    EXPECT_EQ(path.GetBounds(), c.Expected) << c.Text;
  }
}

TEST(PathDataFlatten, FollowsLinesAndClosesEverySubpathWithTheMarker) {
  struct Case {
    const char* Text;
    TlxPolygon Expected;
    TlxPoint Size;
  };
  const TlxPoint mark = PolygonCloseMarker;
  // "L5,5 Z" closes back to (0, 0), since a path with no move starts at the origin. Its size is
  // zero because its only counted point spans no width or height. A close alone reports 131070.
  const Case cases[] = {
      {"", {}, {0, 0}},
      {"M0,0 L10,0 L0,10 Z", {{0, 0}, {10, 0}, {0, 10}, {0, 0}, mark}, {10, 10}},
      {"M0,0 L10,0 Z M20,20 L30,25 Z",
       {{0, 0}, {10, 0}, {0, 0}, mark, {20, 20}, {30, 25}, {20, 20}, mark},
       {30, 25}},
      {"L5,5 Z", {{5, 5}, {0, 0}, mark}, {0, 0}},
      {"Z", {{0, 0}, mark}, {131070, 131070}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TlxPathData path;
    path.SetData(c.Text);
    TlxPolygon polygon{{1, 2}, {3, 4}};
    // FlattenToPolygon replaces the polygon's earlier contents rather than appending to them.
    const TlxPoint size = path.FlattenToPolygon(polygon, 1);
    EXPECT_EQ(polygon, c.Expected);
    EXPECT_EQ(size, c.Size);
  }
}

TEST(PathDataFlatten, SamplesCurvesByTheirSizeAndTheFlatness) {
  TlxPathData path;
  path.SetData("M0,0 C0,10 10,10 10,0");
  TlxPolygon polygon;
  path.FlattenToPolygon(polygon, 1);
  // A 10-unit path samples every 0.25 units of the first control point's distance to the end.
  const size_t samples = static_cast<size_t>(std::nearbyint(std::hypot(10.0f, 10.0f) / 0.25f));
  // The trace is hypot(10, 10) / 0.25 = 56.57, which rounds to 57 samples, plus the move's point.
  // polygon[1] is t = 0, and samples are 1/56 apart in t. So index 29 is t = 0.5, where the curve
  // is at (5, 7.5).
  ASSERT_EQ(polygon.size(), 1 + samples);
  ExpectPointNear(polygon[1], {0, 0}, 0);
  ExpectPointNear(polygon[samples / 2 + 1], {5, 7.5f}, 1e-3f);
  ExpectPointNear(polygon.back(), {10, 0}, 1e-3f);

  path.FlattenToPolygon(polygon, 100);
  // At flatness 100 the curve gets its minimum of two samples, plus the move's point.
  EXPECT_EQ(polygon.size(), 3u);  // never fewer than two points per curve
}

TEST(PathDataFlatten, FarOffCurvesStayBounded) {
  TlxPathData path;
  path.SetData(
      "M0,0 C1000000000000000000000000000,0 2000000000000000000000000000,0 "
      "3000000000000000000000000000,0");
  TlxPolygon polygon;
  // The control-point distance here would call for an enormous number of samples. The polygon
  // stays below a million points yet still runs out past 2e27.
  path.FlattenToPolygon(polygon, 1);
  EXPECT_LT(polygon.size(), 1000000u);
  EXPECT_GT(polygon.back().X, 2e27f);
}

namespace {

// Captures the defined properties a path registers, as the object stream reader and writer
// see them.
class TCapturingFiler : public TFiler {
 public:
  void DefineProperty(std::string_view, const std::function<void(TReader&)>&,
                      const std::function<void(TWriter&)>&, bool) override {
    // Counts text properties, which a path should not define at all.
    ++TextProperties;
  }
  // Keeps the read and write callbacks so the tests can call them directly with a chosen stream.
  void DefineBinaryProperty(std::string_view PropName, const std::function<void(TStream&)>& Read,
                            const std::function<void(TStream&)>& Write, bool Has) override {
    Name = PropName;
    ReadData = Read;
    WriteData = Write;
    HasData = Has;
  }

  int TextProperties = 0;
  std::string Name;
  std::function<void(TStream&)> ReadData, WriteData;
  bool HasData = false;
};

std::string Bytes(std::initializer_list<int> Values) {
  std::string bytes;
  // Only the low byte of each value is kept, so 0xFF is stored as char -1.
  for (int v : Values)
    bytes.push_back(static_cast<char>(v));
  return bytes;
}

std::string Written(const TlxPathData& Path) {
  TMemoryStream stream;
  Path.WritePath(stream);
  return stream.Bytes();
}

}  // namespace

TEST(PathDataStream, WritesACountThenNineByteRecords) {
  TlxPathData path;
  path.MoveTo({1, 2});
  path.LineTo({-1, 0.5f});
  path.CurveTo({0, 0}, {1, 1}, {2, 2});
  // The count is the number of entries, 5, because the curve takes three. That gives 4 + 5 × 9 =
  // 49 bytes: each record is a kind byte followed by X and Y as four bytes each.
  const std::string expected =
      Bytes({5, 0, 0, 0}) +                                         // count
      Bytes({0, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40}) +  // M 1,2
      Bytes({1, 0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x00, 0x3F}) +  // L -1,0.5
      Bytes({2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}) +  // C 0,0
      Bytes({2, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x80, 0x3F}) +  //   1,1
      Bytes({2, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x40});   //   2,2
  ASSERT_EQ(expected.size(), 49u);
  EXPECT_EQ(Written(path), expected);
}

TEST(PathDataStream, DefinesPathAsBinaryWrittenOnlyWhenNotEmpty) {
  TlxPathData path;
  TCapturingFiler empty;
  // The binary property is named "Path". Its Has flag is false for an empty path, so nothing is
  // written for it.
  path.DefineProperties(empty);
  EXPECT_EQ(empty.Name, "Path");
  EXPECT_FALSE(empty.HasData);
  EXPECT_EQ(empty.TextProperties, 0);

  path.SetData("M1,2 C3,4 5,6 7,8 Z");
  TCapturingFiler filled;
  path.DefineProperties(filled);
  EXPECT_TRUE(filled.HasData);
  TMemoryStream stream;
  filled.WriteData(stream);
  // The writer handed to the filer produces exactly what WritePath does.
  EXPECT_EQ(stream.Bytes(), Written(path));
}

TEST(PathDataStream, ReadingReplacesThePointsSilently) {
  TlxPathData source;
  source.SetData("M1.5,-2 C3,4 5,6 7,8 L9,9 Z");
  source.AddArc({3, 3}, {2, 1}, 10, 200);

  TlxPathData path;
  path.MoveTo({100, 100});
  int changes = 0;
  path.SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
  TCapturingFiler filer;
  path.DefineProperties(filer);
  TMemoryStream stream(Written(source));
  // Reading through the filer replaces the earlier MoveTo completely and fires no OnChange, unlike
  // SetData. The arc in the source adds float values that are not round numbers.
  filer.ReadData(stream);
  EXPECT_EQ(EntriesOf(path), EntriesOf(source));
  EXPECT_EQ(changes, 0);
}

TEST(PathDataStream, AcceptsAnEmptyListAndIgnoresTrailingBytes) {
  TlxPathData path;
  path.MoveTo({1, 1});
  TMemoryStream empty(Bytes({0, 0, 0, 0}));
  // A zero count succeeds and clears the path. After a counted record, the leftover bytes are left
  // unread without any error.
  EXPECT_TRUE(path.ReadPath(empty));
  EXPECT_TRUE(path.IsEmpty());

  TMemoryStream trailing(Bytes({1, 0, 0, 0, 1, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 7, 7}));
  EXPECT_TRUE(path.ReadPath(trailing));
  EXPECT_EQ(EntriesOf(path), std::vector<Entry>{L(1, 2)});
}

TEST(PathDataStream, RejectsDamagedDataAndKeepsThePath) {
  const std::string record = Bytes({1, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F});
  const std::string curve = Bytes({2, 0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F});
  struct Case {
    const char* Name;
    std::string Data;
  };
  // A count of 3 holding one line and two curve entries fails because a curve needs three entries.
  // A count larger than the records present fails too.
  const Case cases[] = {
      {"no bytes", ""},
      {"short count", Bytes({1, 0, 0})},
      {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF}) + record},
      {"most negative count", Bytes({0, 0, 0, 0x80}) + record},
      {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F}) + record},
      {"count beyond the records", Bytes({2, 0, 0, 0}) + record},
      {"cut record", Bytes({1, 0, 0, 0}) + record.substr(0, 8)},
      {"unknown kind", Bytes({1, 0, 0, 0, 4}) + record.substr(1)},
      {"incomplete curve", Bytes({3, 0, 0, 0}) + record + curve + curve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TlxPathData path;
    path.SetData("M1,2 L3,4");
    const std::vector<Entry> before = EntriesOf(path);
    TMemoryStream stream(c.Data);
    // Every damaged input returns false and leaves "M1,2 L3,4" exactly as it was before the read.
    EXPECT_FALSE(path.ReadPath(stream));
    EXPECT_EQ(EntriesOf(path), before);
  }
}

TEST(PathDataStream, NonFiniteStoredPointsStaySafeToMeasure) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  TlxPathData source;
  source.MoveTo({nan, 1});
  source.CurveTo({inf, 0}, {nan, nan}, {-inf, 5});
  source.LineTo({2, 3});
  TlxPathData path;
  TMemoryStream stream(Written(source));
  // NaN and infinite coordinates are accepted and stored as written. Flattening still ends with a
  // bounded polygon of at least four points.
  ASSERT_TRUE(path.ReadPath(stream));
  EXPECT_TRUE(std::isnan(path.Points()[0].Point.X));
  TlxPolygon polygon;
  path.FlattenToPolygon(polygon, 1);
  EXPECT_LT(polygon.size(), 1000000u);
  EXPECT_GE(polygon.size(), 4u);
}
