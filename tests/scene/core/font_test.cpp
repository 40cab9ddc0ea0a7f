/*
 * Tests TlxFont defaults, persistence and change notification. The font starts as Tahoma 11; Style
 * is always written, while Family and Size are written only when changed. Setters notify only on a
 * real change, and Assign notifies once. Assigning a non-font throws EConvertError.
 */
#include "scene/core/font.h"

#include <gtest/gtest.h>

#include "persistence_probe.h"
#include "runtime/exceptions.h"
#include "scene/core/position.h"

TEST(Font, WritesFamilyAndSizeOnlyWhenTheyDifferFromTahoma11) {
  TlxFont f;
  EXPECT_EQ(f.Family(), "Tahoma");
  EXPECT_EQ(f.Size(), 11);
  EXPECT_EQ(probe::WrittenProperties(f), std::vector<std::string>{"Style"});
  f.SetFamily("Arial");
  f.SetSize(12.5f);
  EXPECT_EQ(probe::WrittenProperties(f), (std::vector<std::string>{"Family", "Size", "Style"}));
  SetEnumProp(f, "Style", "lxFontBoldItalic");
  EXPECT_EQ(f.Style(), lxFontBoldItalic);
}

TEST(Font, NotifiesOnlyForRealChangesAndOnceForAnAssign) {
  TlxFont f;
  probe::TChangeCounter changes;
  f.OnChange = changes.Event();
  // Setting each property to its current value must raise nothing.
  f.SetFamily("Tahoma");
  f.SetSize(11);
  f.SetStyle(lxFontRegular);
  EXPECT_EQ(changes.Count, 0);
  f.SetFamily("Arial");
  f.SetSize(9);
  f.SetStyle(lxFontStrikeout);
  EXPECT_EQ(changes.Count, 3);

  TlxFont source;
  source.SetStyle(lxFontBold);
  // The source differs only in style, yet Assign also brings family and size back to Tahoma 11,
  // all with a single notification.
  f.Assign(source);
  EXPECT_EQ(changes.Count, 4);
  EXPECT_EQ(f.Family(), "Tahoma");
  EXPECT_EQ(f.Size(), 11);
  EXPECT_EQ(f.Style(), lxFontBold);
  TlxPosition position;
  EXPECT_THROW(f.Assign(position), EConvertError);
}
