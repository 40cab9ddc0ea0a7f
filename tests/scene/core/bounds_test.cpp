/*
 * Tests TlxBounds, four sides that stream as a single Rect text property, written only when the
 * rect differs from the default given at construction. The sides can be read and set by name but
 * are never written on their own. Bad Rect text reads as zeros, setters notify only when a value
 * changes, and Assign accepts only another TlxBounds.
 */
#include "scene/core/bounds.h"

#include <gtest/gtest.h>

#include "persistence_probe.h"
#include "runtime/exceptions.h"
#include "scene/core/number_text.h"
#include "scene/core/position.h"

TEST(Bounds, NeverWritesItsSidesOneByOne) {
  TlxBounds b;
  b.SetRect({1, 2, 3, 4});
  EXPECT_TRUE(probe::WrittenProperties(b).empty());
  EXPECT_EQ(GetFloatProp(b, "left"), 1);
  EXPECT_EQ(GetFloatProp(b, "BOTTOM"), 4);
}

TEST(Bounds, WritesRectOnlyWhenItDiffersFromTheDefault) {
  struct Case {
    TlxRect defaultValue, value;
    const char* written;  // nullptr: not written
  };
  // A rect equal to the default is skipped, even when the default is not zero. Whole numbers print
  // bare and fractions with three decimals, so 0.5 becomes 0.500.
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, nullptr},
      {{0, 0, 0, 0}, {4, 2, 4, 2}, "(4,2,4,2)"},
      {{0, 0, 0, 0}, {0, 0, 0, 0.5f}, "(0,0,0,0.500)"},
      {{1, 1, 1, 1}, {1, 1, 1, 1}, nullptr},
      {{1, 1, 1, 1}, {0, 0, 0, 0}, "(0,0,0,0)"},
  };
  for (const Case& c : cases) {
    TlxBounds b(c.defaultValue);
    b.SetRect(c.value);
    probe::TDefinedWriter writer(b);
    EXPECT_EQ(writer.Defined, std::vector<std::string>{"Rect"});
    if (c.written)
      EXPECT_EQ(writer.Written["Rect"], c.written);
    else
      EXPECT_EQ(writer.Written.count("Rect"), 0u) << RectToText(c.value);
  }
}

TEST(Bounds, ReadsRectTextAndTreatsBadTextAsZeros) {
  TlxBounds b({1, 1, 1, 1});
  probe::TChangeCounter changes;
  b.OnChange = changes.Event();
  // Spaces are allowed. Text with only three numbers is bad and sets all four sides to zero; each
  // read notifies once.
  probe::TDefinedReader(b, "Rect", "( 4 , 2 , 4 , 2 )");
  EXPECT_EQ(b.Rect(), (TlxRect{4, 2, 4, 2}));
  probe::TDefinedReader(b, "Rect", "(4,2,4)");
  EXPECT_EQ(b.Rect(), (TlxRect{0, 0, 0, 0}));
  EXPECT_EQ(changes.Count, 2);
}

TEST(Bounds, NotifiesOnlyForRealChanges) {
  TlxBounds b;
  probe::TChangeCounter changes;
  b.OnChange = changes.Event();
  b.SetLeft(0);
  b.SetRect({0, 0, 0, 0});
  EXPECT_EQ(changes.Count, 0);
  b.SetTop(3);
  b.SetRight(3);
  b.SetBottom(3);
  b.SetLeft(3);
  EXPECT_EQ(changes.Count, 4);
  b.SetRect({1, 2, 3, 4});  // all four differ: one notification
  EXPECT_EQ(changes.Count, 5);
  SetFloatProp(b, "right", 9);
  EXPECT_EQ(changes.Count, 6);
  EXPECT_EQ(b.Right(), 9);
}

TEST(Bounds, TellsEmptinessAndShrinksByItsMargins) {
  EXPECT_TRUE(TlxBounds().empty());
  EXPECT_TRUE(TlxBounds().marginEmpty());
  TlxBounds b;
  b.SetRect({4, 2, 4, 2});
  EXPECT_TRUE(b.empty());  // right equals left: no width
  EXPECT_FALSE(b.marginEmpty());
  // MarginRect insets each side of the given rect by the matching bound: right 100 - 4 = 96,
  // bottom 50 - 2 = 48.
  EXPECT_EQ(b.MarginRect({0, 0, 100, 50}), (TlxRect{4, 2, 96, 48}));
  b.SetRect({0, 0, 10, 5});
  EXPECT_FALSE(b.empty());
}

TEST(Bounds, AssignsFromBoundsOnly) {
  TlxBounds source, dest;
  source.SetRect({4, 2, 4, 2});
  probe::TChangeCounter changes;
  dest.OnChange = changes.Event();
  dest.Assign(source);
  EXPECT_EQ(dest.Rect(), source.Rect());
  EXPECT_EQ(changes.Count, 1);
  TlxPosition position;
  // Any class other than TlxBounds throws EConvertError.
  EXPECT_THROW(dest.Assign(position), EConvertError);
}
