/*
 * Tests writing components with TObjectWriter and loading them with TObjectReader, using the
 * TWidget sample class. The helpers pass streams through the text form, so expectations stay
 * readable: a test writes or reads binary and compares or builds text. SetUp registers TWidget so
 * that the reader can create child objects from their class names. The tests cover which
 * properties get written, reading every kind back, replacing collection items, skipping errors,
 * and rejecting truncated streams.
 */
#include <gtest/gtest.h>

#include "runtime/class_registry.h"
#include "runtime/exceptions.h"
#include "runtime/object_reader.h"
#include "runtime/object_writer.h"
#include "runtime/sample_classes.h"
#include "runtime/stream_text.h"

namespace {

class ObjectStream : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClasses({&TWidget::StaticClass()}); }

  static std::string Write(TComponent& Root) {
    TMemoryStream binary;
    TObjectWriter(binary).WriteRootComponent(Root);
    return binary.Bytes();
  }
  static std::string AsText(const std::string& Binary) {
    TMemoryStream in(Binary), out;
    ObjectBinaryToText(in, out);
    return out.Bytes();
  }
  static std::string FromText(const std::string& Text) {
    TMemoryStream in(Text), out;
    ObjectTextToBinary(in, out);
    return out.Bytes();
  }
  static void Read(const std::string& Binary, TComponent& Root, bool SkipErrors = false) {
    TMemoryStream in(Binary);
    TObjectReader reader(in);
    // OnError returning true makes the reader skip the bad part and go on; without it the first
    // error raises EReadError.
    if (SkipErrors) reader.OnError = [](const std::string&) { return true; };
    reader.ReadRootComponent(Root);
  }
};

TEST_F(ObjectStream, WritesOnlyWhatDiffersFromDefaultsWithDottedPathsAndDefinedProperties) {
  TWidget form(nullptr);
  form.SetName("Form1");
  auto* button = new TWidget(&form);
  button->SetName("Button1");
  button->SetCount(300);
  button->SetShade(shDeep);
  button->SetVisible(false);
  button->SetFlags({flBold, flTall});
  button->SetCaption("It's");
  button->SetOpacity(0.5);
  button->Offset()->SetX(4);
  button->Entries()->Add()->SetValue(7);
  button->SetBuddy(&form);
  // The event is written as the handler's method name.
  button->SetOnClick(TNotifyEvent(&form, &TWidget::ButtonClick, "ButtonClick"));
  button->Note = "(4,2)";
  button->Blob = std::string("\x01\xFF", 2);
  // The root writes Flags, Offset.X and Entries even at their starting values, while Name goes
  // into the object header. Note and Blob follow the published properties in Button1's block.
  const std::string expected =
      "object Form1: TWidget\r\n"
      "  Flags = []\r\n"
      "  Offset.X = 0.0\r\n"
      "  Entries = <>\r\n"
      "  object Button1: TWidget\r\n"
      "    Count = 300\r\n"
      "    Visible = False\r\n"
      "    Shade = shDeep\r\n"
      "    Flags = [flBold, flTall]\r\n"
      "    Caption = 'It''s'\r\n"
      "    Opacity = 0.5\r\n"
      "    Offset.X = 4.0\r\n"
      "    Entries = <\r\n"
      "      item\r\n"
      "        Value = 7\r\n"
      "      end>\r\n"
      "    Buddy = Form1\r\n"
      "    OnClick = ButtonClick\r\n"
      "    Note = '(4,2)'\r\n"
      "    Blob = {\r\n"
      "      01FF}\r\n"
      "  end\r\n"
      "end\r\n";
  EXPECT_EQ(AsText(Write(form)), expected);
}

TEST_F(ObjectStream, ReadsBackEveryKindBindsEventsAndResolvesForwardReferences) {
  // "count" in lower case still finds Count, and Buddy names Button2 before Button2 has been read,
  // so the reference is resolved after loading.
  const std::string text =
      "object Form1: TWidget\r\n"
      "  object Button1: TWidget\r\n"
      "    count = 300\r\n"
      "    Shade = shDeep\r\n"
      "    Visible = False\r\n"
      "    Flags = [flWide]\r\n"
      "    Caption = 'Gr'#252'n'\r\n"
      "    Hint = 'Gr'#252#8364\r\n"
      "    Opacity = 0.25\r\n"
      "    Offset.X = 2.5\r\n"
      "    Entries = <item Value = 1 end item Value = 2 end>\r\n"
      "    Buddy = Button2\r\n"
      "    OnClick = ButtonClick\r\n"
      "    Note = 'n'\r\n"
      "    Blob = {4142}\r\n"
      "  end\r\n"
      "  object Button2: TWidget\r\n"
      "  end\r\n"
      "end\r\n";
  TWidget form(nullptr);
  Read(FromText(text), form);
  EXPECT_EQ(form.Name(), "Form1");
  ASSERT_EQ(form.ComponentCount(), 2);
  auto* button = static_cast<TWidget*>(form.FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Count(), 300);
  EXPECT_EQ(button->Shade(), shDeep);
  EXPECT_FALSE(button->Visible());
  EXPECT_EQ(button->Flags(), TSet<TFlag>{flWide});
  // #252 in a narrow string comes back as UTF-8 bytes, while Hint, a wide string, keeps #8364 as
  // one character.
  EXPECT_EQ(button->Caption(), "Gr\xC3\xBCn");
  EXPECT_EQ(button->Hint(), u"Grü€");
  EXPECT_EQ(button->Opacity(), 0.25);
  EXPECT_EQ(button->Offset()->X(), 2.5f);
  ASSERT_EQ(button->Entries()->Count(), 2);
  EXPECT_EQ((*button->Entries())[1]->Value(), 2);
  EXPECT_EQ(button->Buddy(), form.FindComponent("Button2"));
  EXPECT_EQ(button->Note, "n");
  EXPECT_EQ(button->Blob, "AB");
  button->OnClick()(button);
  EXPECT_EQ(form.Clicks, 1);
  // After loading ends, the component no longer reports that it is loading.
  EXPECT_FALSE(button->IsLoading());
}

TEST_F(ObjectStream, ReadingACollectionReplacesItsDefaultItems) {
  TWidget form(nullptr);
  form.Entries()->Add()->SetValue(9);
  Read(FromText("object TWidget\r\n  Entries = <item Value = 1 end>\r\nend\r\n"), form);
  ASSERT_EQ(form.Entries()->Count(), 1);
  // Reading the collection replaces the item that was there before instead of adding to it.
  EXPECT_EQ((*form.Entries())[0]->Value(), 1);
}

TEST_F(ObjectStream, SkippableErrorsAreReportedOrSkippedAndTheRestStillLoads) {
  const std::string valid = FromText(
      "object TWidget\r\n"
      "  Missing = 5\r\n"
      "  Count = 'text'\r\n"
      "  Shade = shPurple\r\n"
      "  Offset.Missing.X = 1\r\n"
      "  OnClick = NoSuchHandler\r\n"
      "  Buddy = Nobody\r\n"
      "  Caption = 'after'\r\n"
      "  object TUnknown\r\n"
      "    Anything = (1 2 <item X = 1 end>)\r\n"
      "    object TWidget\r\n"
      "    end\r\n"
      "  end\r\n"
      "  object TWidget\r\n"
      "    Caption = 'kept'\r\n"
      "  end\r\n"
      "end\r\n");
  std::vector<std::string> errors;
  TWidget root(nullptr);
  {
    TMemoryStream in(valid);
    TObjectReader reader(in);
    reader.OnError = [&](const std::string& Message) {
      errors.push_back(Message);
      return true;
    };
    reader.ReadRootComponent(root);
  }
  // Seven errors: the missing property, the wrong value type, the unknown enum value, the bad
  // dotted path, the unknown handler, the unknown buddy and the unknown class. The TWidget inside
  // TUnknown is skipped with it.
  EXPECT_EQ(errors.size(), 7u);
  EXPECT_EQ(root.Count(), 0);
  EXPECT_EQ(root.Shade(), shDark);
  EXPECT_EQ(root.Caption(), "after");
  ASSERT_EQ(root.ComponentCount(), 1);
  EXPECT_EQ(static_cast<TWidget*>(root.Components(0))->Caption(), "kept");

  TWidget strict(nullptr);
  // Without an OnError handler, the same stream fails on its first error.
  EXPECT_THROW(Read(valid, strict), EReadError);
}

TEST_F(ObjectStream, DamagedStreamsRaiseAtEveryTruncation) {
  TWidget form(nullptr);
  auto* button = new TWidget(&form);
  button->SetCaption("caption");
  button->Entries()->Add()->SetValue(3);
  const std::string binary = Write(form);
  // Every shorter prefix, including the empty one, must raise even with errors skipped, since a
  // cut-off stream cannot be skipped past.
  for (size_t length = 0; length < binary.size(); ++length) {
    TWidget target(nullptr);
    EXPECT_THROW(Read(binary.substr(0, length), target, true), EReadError) << length;
  }
}

}  // namespace
