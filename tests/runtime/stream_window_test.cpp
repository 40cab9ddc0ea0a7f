#include "runtime/stream_window.h"

#include <gtest/gtest.h>

#include "runtime/exceptions.h"

namespace {

TEST(StreamWindow, ReadsOnlyItsPartOfTheBase) {
  TMemoryStream base(std::string("0123456789"));
  TStreamWindow window(base, 3, 4);
  EXPECT_EQ(window.Size(), 4);
  EXPECT_EQ(window.ReadRest(), "3456");
  char byte = 0;
  EXPECT_EQ(window.Read(&byte, 1), 0);

  // Seeking is relative to the window; the base may move in between.
  window.Seek(-3, soEnd);
  base.SetPosition(0);
  char two[2] = {};
  EXPECT_EQ(window.Read(two, 2), 2);
  EXPECT_EQ(std::string(two, 2), "45");
  EXPECT_EQ(window.Position(), 3);
}

TEST(StreamWindow, EndsWhereTheBaseEnds) {
  TMemoryStream base(std::string("0123"));
  TStreamWindow window(base, 2, 100);
  char bytes[8] = {};
  EXPECT_EQ(window.Read(bytes, 8), 2);
  // A window declared beyond the base has nothing to give.
  EXPECT_THROW(TStreamWindow(base, 10, 5).ReadBuffer(bytes, 1), EReadError);
}

TEST(StreamWindow, IsReadOnly) {
  TMemoryStream base(std::string("0123"));
  TStreamWindow window(base, 0, 4);
  EXPECT_THROW(window.WriteString("x"), EWriteError);
  EXPECT_THROW(window.SetSize(1), EWriteError);
  EXPECT_EQ(base.Bytes(), "0123");
}

}  // namespace
