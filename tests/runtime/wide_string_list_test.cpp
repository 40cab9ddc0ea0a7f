/*
 * These tests cover TlxWideStrings, the UTF-16 list. Loading accepts only data that begins with a
 * UTF-16 byte order mark of either byte order. Saving writes little-endian with a mark and CR LF
 * after each line. Read failures leave an empty list instead of raising, and named values update
 * in place. The "strings" defined property is checked against a token tape: a writer records
 * list-begin, wide-string and list-end tokens, a reader replays them, and a filer keeps the
 * callbacks the list registers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/wide_string_list.h"
#include "support/scratch_folder.h"

namespace {

using WideLines = std::vector<std::u16string>;

constexpr char LE[] = "\xFF\xFE";
constexpr char BE[] = "\xFE\xFF";

// The UTF-16 bytes of Text, low byte first unless BigEndian.
std::string Units(std::u16string_view Text, bool BigEndian = false) {
  std::string bytes;
  for (const char16_t unit : Text) {
    // char16_t is unsigned, so the shift brings in no sign bits and gives exactly the high byte.
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += BigEndian ? high : low;
    bytes += BigEndian ? low : high;
  }
  return bytes;
}

class WideStringsFile : public testing::Test {
 protected:
  // Binary mode writes CR LF and odd bytes exactly as given, and each Write replaces the whole
  // file.
  void Write(const std::string& Bytes) const { std::ofstream(Name, std::ios::binary) << Bytes; }
  std::string Read() const { return ReadFileBytes(Name); }

  TScratchFolder Folder;
  const std::string Dir = Folder.Path();
  const std::string Name = Folder.File("desktop.ini");
};

// Only the LE or BE mark at the very start is accepted. No mark, a UTF-8 mark, a correct first
// byte with the wrong second byte, an empty file and a single byte all give an empty list without
// an error. A trailing odd byte is ignored, and a surrogate pair stays as two units in one line.
TEST_F(WideStringsFile, TakesTheTextOnlyBehindAUtf16ByteOrderMark) {
  const std::u16string smile = u"\U0001F600";
  const struct {
    const char* What;
    std::string Bytes;
    WideLines Expected;
  } cases[] = {
      {"little-endian", LE + Units(u"[a]\r\nb=\u00E9\r\n"), {u"[a]", u"b=\u00E9"}},
      {"big-endian", BE + Units(u"[a]\r\nb=\u00E9", true), {u"[a]", u"b=\u00E9"}},
      {"lone line breaks", LE + Units(u"a\nb\rc"), {u"a", u"b", u"c"}},
      {"surrogate pair", LE + Units(u"x" + smile + u"\r\n"), {u"x" + smile}},
      {"odd trailing byte", LE + Units(u"ab") + std::string(1, '\x01'), {u"ab"}},
      {"mark only", LE, {}},
      {"no mark", "[.ShellClassInfo]\r\nIconResource=x\r\n", {}},
      {"UTF-8 mark", "\xEF\xBB\xBF[a]\r\n", {}},
      {"half a mark", std::string("\xFF\x00", 2) + Units(u"a"), {}},
      {"empty file", "", {}},
      {"one byte", "\xFF", {}},
  };
  for (const auto& c : cases) {
    Write(c.Bytes);
    TlxWideStrings list;
    // Every load drops "stale", even one that finds nothing to read.
    list.Add(u"stale");
    list.LoadFromFile(Name);
    EXPECT_EQ(list.Lines(), c.Expected) << c.What;
  }
}

// Neither a missing file nor a path naming the folder itself throws, and the old line is still
// removed.
TEST_F(WideStringsFile, ReadErrorsLeaveAnEmptyList) {
  for (const std::string& name : {Dir + "/missing.ini", Dir}) {
    TlxWideStrings list;
    list.Add(u"stale");
    EXPECT_NO_THROW(list.LoadFromFile(name)) << name;
    EXPECT_EQ(list.Count(), 0) << name;
  }
}

// Each line, the empty last one included, is followed by CR LF units, and an empty list writes
// only the mark.
TEST_F(WideStringsFile, WritesLittleEndianWithCrLfAfterEveryLine) {
  TlxWideStrings list;
  list.SetLines({u"[.ShellClassInfo]", u"I=\u20AC\U0001F600", u""});
  list.SaveToFile(Name);
  // The second line's bytes are written out by hand rather than built by Units. This checks the
  // euro sign and the low-byte-first surrogate pair directly.
  const std::string expected = LE + Units(u"[.ShellClassInfo]") + std::string("\r\0\n\0", 4) +
                               std::string("I\0=\0\xAC\x20\x3D\xD8\x00\xDE\r\0\n\0", 14) +
                               std::string("\r\0\n\0", 4);
  EXPECT_EQ(Read(), expected);

  TlxWideStrings loaded;
  loaded.LoadFromFile(Name);
  EXPECT_EQ(loaded.Lines(), list.Lines());

  list.Clear();
  list.SaveToFile(Name);
  EXPECT_EQ(Read(), LE);
}

// Unlike reading, failing to create the file raises EFCreateError.
TEST_F(WideStringsFile, WritingIntoAMissingFolderRaises) {
  TlxWideStrings list;
  list.Add(u"a");
  EXPECT_THROW(list.SaveToFile(Dir + "/no/such/desktop.ini"), EFCreateError);
}

// SetValues finds the lower-case "iconresource" ignoring case and rewrites that line in place with
// the caller's spelling. "Added" goes at the very end, after [Other], not into the first section.
TEST_F(WideStringsFile, UpdatingANamedValueKeepsTheOtherEntries) {
  Write(LE +
        Units(u"[.ShellClassInfo]\r\nInfoTip=Mine\r\niconresource=old,0\r\n[Other]\r\nk=v\r\n"));
  TlxWideStrings list;
  list.LoadFromFile(Name);
  list.SetValues(u"IconResource", u"/f/folder.ico,0");
  list.SetValues(u"Added", u"1");
  list.SaveToFile(Name);
  TlxWideStrings loaded;
  loaded.LoadFromFile(Name);
  EXPECT_EQ(loaded.Lines(),
            (WideLines{u"[.ShellClassInfo]", u"InfoTip=Mine", u"IconResource=/f/folder.ico,0",
                       u"[Other]", u"k=v", u"Added=1"}));
  EXPECT_EQ(loaded.Values(u"INFOTIP"), u"Mine");
}

TEST(WideStringsStream, ReadsFromTheCurrentPositionAndWritesTheFileForm) {
  // The parentheses make LE + Units(...) a std::string first, because "junk" + LE would add two
  // character arrays.
  TMemoryStream stream("junk" + (LE + Units(u"a\r\nb")));
  stream.SetPosition(4);
  TlxWideStrings list;
  list.LoadFromStream(stream);
  EXPECT_EQ(list.Lines(), (WideLines{u"a", u"b"}));

  TMemoryStream out;
  list.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), LE + Units(u"a\r\nb\r\n"));
}

// The defined property runs against a tape of list values, as the object stream reader and
// writer would provide them.
struct TTape {
  enum TKind { ListBegin, Wide, ListEnd };
  struct TToken {
    TKind Kind;
    std::u16string Text;
    bool operator==(const TToken&) const = default;
  };
  std::vector<TToken> Tokens;
  size_t Next = 0;

  const TToken& Take(TKind Kind) {
    // A token of the wrong kind, or running off the tape, throws EReadError, which is how a
    // malformed list reaches the list's read callback.
    if (Next >= Tokens.size() || Tokens[Next].Kind != Kind) throw EReadError("unexpected value");
    return Tokens[Next++];
  }
};

class TTapeWriter : public TWriter {
 public:
  explicit TTapeWriter(TTape& Tape) : Tape(Tape) {}
  // The list must store its lines as wide strings, so any narrow write fails the test.
  void WriteString(const std::string&) override { ADD_FAILURE() << "narrow string written"; }
  void WriteWideString(const std::u16string& Value) override {
    Tape.Tokens.push_back({TTape::Wide, Value});
  }
  void WriteListBegin() override { Tape.Tokens.push_back({TTape::ListBegin, {}}); }
  void WriteListEnd() override { Tape.Tokens.push_back({TTape::ListEnd, {}}); }

 private:
  TTape& Tape;
};

class TTapeReader : public TReader {
 public:
  explicit TTapeReader(TTape& Tape) : Tape(Tape) {}
  std::string ReadString() override { throw EReadError("narrow string read"); }
  std::u16string ReadWideString() override { return Tape.Take(TTape::Wide).Text; }
  void ReadListBegin() override { Tape.Take(TTape::ListBegin); }
  // EndOfList only peeks and never consumes ListEnd. At the end of the tape it returns false, so a
  // reader that keeps going calls ReadWideString, which throws.
  bool EndOfList() override {
    return Tape.Next < Tape.Tokens.size() && Tape.Tokens[Tape.Next].Kind == TTape::ListEnd;
  }
  void ReadListEnd() override { Tape.Take(TTape::ListEnd); }

 private:
  TTape& Tape;
};

// Records the one property the list defines.
class TRecordingFiler : public TFiler {
 public:
  // Every name is recorded but only the last callbacks are kept, so the test can check that
  // exactly one property was defined.
  void DefineProperty(std::string_view Name, const std::function<void(TReader&)>& ReadData,
                      const std::function<void(TWriter&)>& WriteData, bool HasData) override {
    Names.emplace_back(Name);
    Read = ReadData;
    Write = WriteData;
    Stored = HasData;
  }
  void DefineBinaryProperty(std::string_view Name, const std::function<void(TStream&)>&,
                            const std::function<void(TStream&)>&, bool) override {
    ADD_FAILURE() << "binary property " << Name;
  }

  std::vector<std::string> Names;
  std::function<void(TReader&)> Read;
  std::function<void(TWriter&)> Write;
  bool Stored = false;
};

// HasData is true even for an empty list. The written form is ListBegin, then one Wide token per
// line in order, then ListEnd.
TEST(WideStringsDefinedProperty, WritesOneWideStringPerLineAlwaysEvenWhenEmpty) {
  for (const WideLines& lines : {WideLines{u"Mac OS X Icon", u"Windows Icon"}, WideLines{}}) {
    TlxWideStrings list;
    list.SetLines(lines);
    TRecordingFiler filer;
    list.DefineProperties(filer);
    ASSERT_EQ(filer.Names, std::vector<std::string>{"strings"});
    EXPECT_TRUE(filer.Stored);
    TTape tape;
    TTapeWriter writer(tape);
    filer.Write(writer);
    std::vector<TTape::TToken> expected{{TTape::ListBegin, {}}};
    for (const auto& line : lines)
      expected.push_back({TTape::Wide, line});
    expected.push_back({TTape::ListEnd, {}});
    EXPECT_EQ(tape.Tokens, expected);
  }
}

// The whole tape is consumed, ListEnd included, and the old line is replaced with a single
// OnChange notice rather than one per line.
TEST(WideStringsDefinedProperty, ReadingReplacesTheLinesWithOneChange) {
  TTape tape{{{TTape::ListBegin, {}},
              {TTape::Wide, u"one"},
              {TTape::Wide, u"\U0001F600"},
              {TTape::ListEnd, {}}}};
  TlxWideStrings list;
  list.Add(u"old");
  int changes = 0;
  list.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
  TRecordingFiler filer;
  list.DefineProperties(filer);
  TTapeReader reader(tape);
  filer.Read(reader);
  EXPECT_EQ(list.Lines(), (WideLines{u"one", u"\U0001F600"}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(tape.Next, tape.Tokens.size());
}

// The tape has no ListEnd, so reading throws, and "old" remaining shows the lines are replaced
// only after the whole list has been read.
TEST(WideStringsDefinedProperty, ABrokenListLeavesTheLinesAlone) {
  TTape tape{{{TTape::ListBegin, {}}, {TTape::Wide, u"one"}}};
  TlxWideStrings list;
  list.Add(u"old");
  TRecordingFiler filer;
  list.DefineProperties(filer);
  TTapeReader reader(tape);
  EXPECT_THROW(filer.Read(reader), EReadError);
  EXPECT_EQ(list.Lines(), WideLines{u"old"});
}

// Name and IndexOf lookups ignore case here too, Text ends each line with CR LF, and an index at
// Count raises EStringListError. Unlike TStringList, which rejects a wide list, Assign between two
// wide lists succeeds.
TEST(WideStrings, SharesTheListOperationsOverUtf16Units) {
  TlxWideStrings source;
  source.SetText(u"Name=\u00C9t\u00E9\r\nother");
  EXPECT_EQ(source.IndexOfName(u"NAME"), 0);
  EXPECT_EQ(source.Values(u"name"), u"\u00C9t\u00E9");
  EXPECT_EQ(source.IndexOf(u"OTHER"), 1);
  EXPECT_EQ(source.Text(), u"Name=\u00C9t\u00E9\r\nother\r\n");
  EXPECT_THROW((void)source[2], EStringListError);

  TlxWideStrings copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Lines(), source.Lines());
}

}  // namespace
