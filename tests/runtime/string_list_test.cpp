/*
 * These tests pin down how TStringList behaves. They cover splitting and joining text at line
 * breaks, index checks that raise EStringListError naming the bad index, and lookups that ignore
 * ASCII case. They also cover name=value lines split at the first equals sign, OnChange counting
 * with BeginUpdate/EndUpdate batching, Assign, and loading and saving through streams and files.
 * Most tests are tables of cases, each run against a freshly filled list and labelled in any
 * failure message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/string_list.h"
#include "runtime/wide_string_list.h"
#include "support/scratch_folder.h"

namespace {

using Lines = std::vector<std::string>;

// CR LF, a lone LF and a lone CR each end one line, and a final break adds no empty line. So
// "a\r\n" gives one line and "a\r\n\r\n" gives "a" and "". "\n\r" counts as two breaks, because
// only CR followed by LF is merged into one.
TEST(StringListText, SplitsAtEveryKindOfLineBreak) {
  const struct {
    std::string Text;
    Lines Expected;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\n\r", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\nx", {"", "", "x"}},
  };
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.Text);
    // PrintToString shows the input with its escapes, so a failure shows which line breaks were
    // split wrongly.
    EXPECT_EQ(list.Lines(), c.Expected) << testing::PrintToString(c.Text);
  }
}

// Text() puts CR LF after every line, the last one included, and that is what lets SetText read
// the lines back. For example {"a", ""} becomes "a\r\n\r\n", and SetText drops only the final
// break, giving back "a" and "".
TEST(StringListText, EndsEveryLineWithCrLfSoThatTextRoundTrips) {
  const Lines samples[] = {{}, {"a", "b"}, {"a", ""}, {""}, {"", "", "x"}};
  for (const Lines& lines : samples) {
    TStringList list, copy;
    list.SetLines(lines);
    copy.SetText(list.Text());
    EXPECT_EQ(copy.Lines(), lines) << testing::PrintToString(list.Text());
  }
  TStringList list;
  list.SetLines({"a", "b"});
  EXPECT_EQ(list.Text(), "a\r\nb\r\n");
}

// Every call that takes an index must raise with the index in its message. Insert accepts Count
// itself, as the next test shows, so only 3 is out of range for it here, while the other calls
// already fail at 2.
TEST(StringList, RaisesIndexErrorsNamingTheIndex) {
  TStringList list;
  list.SetLines({"a", "b"});
  const struct {
    const char* What;
    std::function<void()> Run;
    int Index;
  } cases[] = {
      {"read below", [&] { (void)list[-1]; }, -1},
      {"read at count", [&] { (void)list.Strings(2); }, 2},
      {"write at count", [&] { list.SetStrings(2, "x"); }, 2},
      {"insert past count", [&] { list.Insert(3, "x"); }, 3},
      {"insert below", [&] { list.Insert(-1, "x"); }, -1},
      {"delete at count", [&] { list.Delete(2); }, 2},
      {"name past count", [&] { (void)list.Names(5); }, 5},
      {"value below", [&] { (void)list.ValueFromIndex(-1); }, -1},
  };
  for (const auto& c : cases) {
    try {
      c.Run();
      // Reached only when Run returned without throwing, so a missing exception counts as a
      // failure.
      ADD_FAILURE() << c.What << ": no error";
    } catch (const EStringListError& e) {
      EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(c.Index) + ")")
          << c.What;
    }
  }
  // None of the rejected calls may have changed the list.
  EXPECT_EQ(list.Lines(), (Lines{"a", "b"}));
}

// Add returns the new line's index, and Insert at Count appends. After a, b, c, d, Delete(1)
// removes "b", leaving a, c, d, so Delete(2) then removes "d".
TEST(StringList, InsertsAndDeletesAtAnyValidPosition) {
  TStringList list;
  EXPECT_EQ(list.Add("b"), 0);
  list.Insert(0, "a");
  list.Insert(2, "d");
  list.Insert(2, "c");
  EXPECT_EQ(list.Lines(), (Lines{"a", "b", "c", "d"}));
  list.Delete(1);
  list.Delete(2);
  list.SetStrings(0, "z");
  EXPECT_EQ(list.Lines(), (Lines{"z", "c"}));
  EXPECT_EQ(list.Count(), 2);
}

// The third query differs from its line only in the ASCII letter between the multi-byte sequences.
// "alph" fails because the whole string must match, not a prefix.
TEST(StringList, IndexOfIgnoresAsciiCaseOnly) {
  TStringList list;
  list.SetLines({"Alpha", "beta", "\xC3\x89t\xC3\xA9"});
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  EXPECT_EQ(list.IndexOf("Beta"), 1);
  EXPECT_EQ(list.IndexOf("\xC3\x89T\xC3\xA9"), 2);
  EXPECT_EQ(list.IndexOf("gamma"), -1);
  EXPECT_EQ(list.IndexOf("alph"), -1);
}

// The fixture holds a section header, an empty value, a value that contains another '=', a line
// with no '=' and a line with an empty name.
class StringListNames : public testing::Test {
 protected:
  void SetUp() override {
    List.SetLines(
        {"[.ShellClassInfo]", "IconResource=C:\\x,0", "Empty=", "a=b=c", "NoEquals", "=v"});
  }
  TStringList List;
};

// A line without '=' gives both an empty name and an empty value, so the header line and
// "NoEquals" both come out as "".
TEST_F(StringListNames, SplitsEachLineAtItsFirstEqualsSign) {
  const struct {
    const char* Name;
    const char* Value;
  } expected[] = {
      {"", ""}, {"IconResource", "C:\\x,0"}, {"Empty", ""}, {"a", "b=c"}, {"", ""}, {"", "v"},
  };
  ASSERT_EQ(List.Count(), 6);
  for (int i = 0; i < List.Count(); ++i) {
    EXPECT_EQ(List.Names(i), expected[i].Name) << i;
    EXPECT_EQ(List.ValueFromIndex(i), expected[i].Value) << i;
  }
}

// A line without '=' never matches, even when the whole line equals the name, and Values gives ""
// when nothing matches. An empty name finds "=v" at index 5. "a=b" does not find "a=b=c", because
// that line's name is only "a".
TEST_F(StringListNames, FindsNamesIgnoringCaseAndSkipsLinesWithoutEquals) {
  const struct {
    const char* Name;
    int Index;
    const char* Value;
  } cases[] = {
      {"iconresource", 1, "C:\\x,0"}, {"A", 3, "b=c"}, {"Empty", 2, ""}, {"NoEquals", -1, ""},
      {"[.ShellClassInfo]", -1, ""},  {"", 5, "v"},    {"a=b", -1, ""},  {"Icon", -1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(List.IndexOfName(c.Name), c.Index) << c.Name;
    EXPECT_EQ(List.Values(c.Name), c.Value) << c.Name;
  }
}

// SetValues rewrites only the first matching line and stores the caller's spelling of the name, so
// the duplicate at index 6 keeps its old text. An unknown name becomes a new last line.
TEST_F(StringListNames, SettingAValueReplacesTheFirstLineOrAppends) {
  List.Add("iconresource=second");
  List.SetValues("ICONRESOURCE", "D:\\y,0");
  EXPECT_EQ(List[1], "ICONRESOURCE=D:\\y,0");
  EXPECT_EQ(List[6], "iconresource=second");
  List.SetValues("New", "1");
  EXPECT_EQ(List.Count(), 8);
  EXPECT_EQ(List[7], "New=1");
}

// An empty value removes the matching line, taking the count from 6 to 5. A missing name leaves
// the list alone and adds no line.
TEST_F(StringListNames, SettingAnEmptyValueDeletesTheLine) {
  List.SetValues("a", "");
  EXPECT_EQ(List.IndexOfName("a"), -1);
  EXPECT_EQ(List.Count(), 5);
  List.SetValues("missing", "");
  EXPECT_EQ(List.Count(), 5);
}

// Counts OnChange calls and checks that the list reports itself as the sender.
class StringListChanges : public testing::Test {
 protected:
  void SetUp() override {
    List.SetLines({"a", "b"});
    // The handler is installed after SetLines, so the fixture's own filling is not counted.
    List.OnChange = TNotifyEvent([this](TObject* Sender) {
      EXPECT_EQ(Sender, &List);
      ++Changes;
    });
  }
  TStringList List;
  int Changes = 0;
};

// A call counts as a change only when the lines really differ. Writing the same string, text that
// splits into the same lines, self-assignment, deleting an absent value and an empty update all
// count zero. Inside BeginUpdate/EndUpdate the notice is held back and fires once when the
// outermost EndUpdate runs.
TEST_F(StringListChanges, ReportsEachRealChangeOnce) {
  TStringList other;
  other.SetLines({"x"});
  const struct {
    const char* What;
    std::function<void()> Run;
    int Expected;
  } cases[] = {
      {"add", [&] { List.Add("c"); }, 1},
      {"insert", [&] { List.Insert(0, "c"); }, 1},
      {"delete", [&] { List.Delete(0); }, 1},
      {"same string", [&] { List.SetStrings(0, "a"); }, 0},
      {"other string", [&] { List.SetStrings(0, "z"); }, 1},
      {"clear", [&] { List.Clear(); }, 1},
      {"same text", [&] { List.SetText("a\r\nb"); }, 0},
      {"other text", [&] { List.SetText("a\nb\nc"); }, 1},
      {"assign", [&] { List.Assign(other); }, 1},
      {"assign self", [&] { List.Assign(List); }, 0},
      {"set value", [&] { List.SetValues("k", "v"); }, 1},
      {"delete absent value", [&] { List.SetValues("k", ""); }, 0},
      {"update with three adds",
       [&] {
         List.BeginUpdate();
         List.Add("1");
         List.Add("2");
         List.Add("3");
         // No notice has fired inside the update yet.
         EXPECT_EQ(Changes, 0);
         List.EndUpdate();
       },
       1},
      {"nested updates",
       [&] {
         List.BeginUpdate();
         List.BeginUpdate();
         List.Add("1");
         List.EndUpdate();
         // The inner EndUpdate leaves the outer update open, so the change is still held back.
         EXPECT_EQ(Changes, 0);
         List.EndUpdate();
       },
       1},
      {"update without change",
       [&] {
         List.BeginUpdate();
         List.EndUpdate();
       },
       0},
      {"unbalanced end update", [&] { List.EndUpdate(); }, 0},
  };
  for (const auto& c : cases) {
    // SetLines can fire the handler itself, so Changes is reset after it, just before the case
    // runs.
    List.SetLines({"a", "b"});
    Changes = 0;
    c.Run();
    EXPECT_EQ(Changes, c.Expected) << c.What;
  }
  // This runs after the unbalanced EndUpdate case, so it also shows that notices still work after
  // it.
  Changes = 0;
  List.Clear();
  List.Clear();
  EXPECT_EQ(Changes, 1) << "clearing an empty list changes nothing";
}

// Assign replaces the lines already there instead of adding to them. Assigning from a
// TlxWideStrings raises EConvertError and leaves the earlier copy untouched.
TEST(StringListAssign, CopiesTheLinesAndRejectsOtherLists) {
  TStringList source, dest;
  source.SetLines({"one", "two"});
  dest.Add("old");
  dest.Assign(source);
  EXPECT_EQ(dest.Lines(), source.Lines());
  TlxWideStrings wide;
  EXPECT_THROW(dest.Assign(wide), EConvertError);
  EXPECT_EQ(dest.Lines(), source.Lines());
}

// LoadFromStream reads from the current position to the end and replaces the old lines, so "stale"
// never survives. A leading three-byte UTF-8 mark is dropped, but two bytes of it are kept as
// text. Start 6 begins reading just after "skip\r\n".
TEST(StringListStream, LoadsTheRestOfTheStreamSkippingAByteOrderMark) {
  const struct {
    std::string Bytes;
    int64_t Start;
    Lines Expected;
  } cases[] = {
      {"\xEF\xBB\xBFone\r\ntwo", 0, {"one", "two"}},
      {"one\ntwo\n", 0, {"one", "two"}},
      {"skip\r\nkeep", 6, {"keep"}},
      {"\xEF\xBB\xBF", 0, {}},
      {"\xEF\xBB", 0, {"\xEF\xBB"}},
  };
  for (const auto& c : cases) {
    TMemoryStream stream(c.Bytes);
    stream.SetPosition(c.Start);
    TStringList list;
    list.Add("stale");
    list.LoadFromStream(stream);
    EXPECT_EQ(list.Lines(), c.Expected) << testing::PrintToString(c.Bytes);
  }
}

// Each line is written with CR LF after it and its bytes unchanged, so the empty second line adds
// a second CR LF.
TEST(StringListStream, SavesUtf8TextWithoutByteOrderMark) {
  TStringList list;
  list.SetLines({"\xC3\xA9t\xC3\xA9", ""});
  TMemoryStream stream;
  list.SaveToStream(stream);
  EXPECT_EQ(stream.Bytes(), "\xC3\xA9t\xC3\xA9\r\n\r\n");
}

// An empty line and a multi-byte character both survive the round trip. Loading a missing file
// raises EFOpenError, and saving into a folder that does not exist raises EFCreateError.
TEST(StringListFile, RoundTripsThroughAFileAndRaisesForAMissingOne) {
  TScratchFolder folder;
  const std::string dir = folder.Path();
  const std::string name = folder.File("lines.txt");
  TStringList list, loaded;
  list.SetLines({"a=1", "", "\xE2\x82\xAC"});
  list.SaveToFile(name);
  loaded.LoadFromFile(name);
  EXPECT_EQ(loaded.Lines(), list.Lines());
  EXPECT_THROW(loaded.LoadFromFile(dir + "/missing.txt"), EFOpenError);
  EXPECT_THROW(list.SaveToFile(dir + "/no/such/dir.txt"), EFCreateError);
}

}  // namespace
