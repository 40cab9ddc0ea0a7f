/*
 * Checks a position object's change notifications, how it writes and reads its point through one
 * defined property named Point, and how it copies from other objects. The probe helpers stand in
 * for the object stream and the owner: TDefinedWriter and TDefinedReader do all their work in
 * their constructors, and TChangeCounter counts each OnChange call.
 */
#include "scene/core/position.h"

#include <gtest/gtest.h>

#include "persistence_probe.h"
#include "runtime/exceptions.h"
#include "scene/core/bounds.h"
#include "scene/core/number_text.h"

TEST(Position, NotifiesForChangedCoordinatesAndForEveryWholePoint) {
  TlxPosition p({4, 2});
  EXPECT_EQ(p.Point(), (TlxPoint{4, 2}));
  probe::TChangeCounter changes;
  p.OnChange = changes.Event();
  // Setting a coordinate to the value it already has raises no notification, so only the two real
  // changes below are counted.
  p.SetX(4);
  p.SetY(2);
  EXPECT_EQ(changes.Count, 0);
  p.SetX(5);
  p.SetY(6);
  EXPECT_EQ(changes.Count, 2);
  p.SetPoint(p.Point());  // unchanged, still announced
  EXPECT_EQ(changes.Count, 3);
  // Setting the published y property by name goes through the same notifying setter.
  SetFloatProp(p, "y", 7);
  EXPECT_EQ(p.Y(), 7);
  EXPECT_EQ(changes.Count, 4);
}

TEST(Position, WritesPointOnlyWhenItDiffersFromTheDefault) {
  struct Case {
    TlxPoint defaultValue, value;
    const char* written;  // nullptr: not written
  };
  // The expected texts show whole coordinates written bare and fractional ones with three
  // decimals, as in "(0.500,0)".
  const Case cases[] = {
      {{0, 0}, {0, 0}, nullptr},
      {{0, 0}, {4, 2}, "(4,2)"},
      {{1, 1}, {1, 1}, nullptr},
      {{1, 1}, {199.0001f, 1}, "(199.000,1)"},
      {{0.5f, 0.5f}, {0.5f, 0}, "(0.500,0)"},
  };
  for (const Case& c : cases) {
    TlxPosition p(c.defaultValue);
    p.SetPoint(c.value);
    EXPECT_TRUE(probe::WrittenProperties(p).empty());  // X and Y are never written alone
    probe::TDefinedWriter writer(p);
    EXPECT_EQ(writer.Defined, std::vector<std::string>{"Point"});
    if (c.written)
      EXPECT_EQ(writer.Written["Point"], c.written);
    else
      EXPECT_EQ(writer.Written.count("Point"), 0u) << PointToText(c.value);
  }
}

TEST(Position, ReadsPointTextAndTreatsBadTextAsZeros) {
  TlxPosition p({1, 1});
  // The temporary reader hands the text over in its constructor, so the point is already set on
  // the next line.
  probe::TDefinedReader(p, "Point", "(4,2)");
  EXPECT_EQ(p.Point(), (TlxPoint{4, 2}));
  probe::TDefinedReader(p, "Point", "4,2");
  EXPECT_EQ(p.Point(), (TlxPoint{0, 0}));
}

TEST(Position, AssignsFromPositionsAndAnnouncesIt) {
  TlxPosition source({3, 4}), dest({3, 4});
  probe::TChangeCounter changes;
  dest.OnChange = changes.Event();
  // Assigning an equal point still announces one change.
  dest.Assign(source);
  EXPECT_EQ(changes.Count, 1);
  source.SetX(8);
  dest.Assign(source);
  EXPECT_EQ(dest.Point(), (TlxPoint{8, 4}));
  TlxBounds bounds;
  // A bounds object is not a position, so Assign throws EConvertError.
  EXPECT_THROW(dest.Assign(bounds), EConvertError);
}
