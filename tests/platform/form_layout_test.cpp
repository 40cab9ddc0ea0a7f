/*
 * Tests LoadLayout, which builds a form from a text or binary layout: it creates the listed child
 * objects by class name, sets their properties and binds handler names to methods the TTestForm
 * publishes. The test form records each handler call in Calls as "Handler Component". Unknown
 * classes and properties are skipped, a handler the form lacks raises EMethodNotFound, and data
 * that is no layout raises EReadError.
 */
#include <gtest/gtest.h>

#include <string>

#include "offscreen_fixture.h"
#include "platform/menus.h"
#include "platform/timer.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/stream_text.h"

namespace {

using FormLayout = OffscreenTest;

// The stream is built from a std::string, so the same helper feeds both text and binary layouts.
void Load(TForm& Form, const std::string& Text) {
  TMemoryStream stream(Text);
  Form.LoadLayout(stream);
}

// The timer and the popup menu are components, not controls, which is why only the two swatches
// appear in Controls().
const char* const SwatchLayout =
    "object Form1: TTestForm\r\n"
    "  Caption = 'Swatches'\r\n"
    "  ClientWidth = 200\r\n"
    "  ClientHeight = 100\r\n"
    "  OnCreate = FormCreate\r\n"
    "  OnShow = FormShow\r\n"
    "  object Timer1: TTimer\r\n"
    "    Interval = 50\r\n"
    "    OnTimer = TickTimer\r\n"
    "  end\r\n"
    "  object Menu1: TPopupMenu\r\n"
    "    object Item1: TMenuItem\r\n"
    "      Caption = 'Open'\r\n"
    "      OnClick = ItemClick\r\n"
    "    end\r\n"
    "  end\r\n"
    "  object Top1: TSwatch\r\n"
    "    Height = 20\r\n"
    "    Align = alTop\r\n"
    "    Color = 4294901760\r\n"
    "  end\r\n"
    "  object Body1: TSwatch\r\n"
    "    Align = alClient\r\n"
    "    Color = 4278190335\r\n"
    "  end\r\n"
    "end\r\n";

// OnCreate runs during loading, OnShow at Show, and the first tick once the clock is moved by the
// 50 ms interval. The scripted "Open" answer makes Popup call ItemClick. Top1 keeps its height of
// 20 across the full width, and Body1 gets the remaining 200 x 80.
TEST_F(FormLayout, BuildsTheFormAndItsControlsAndBindsHandlersByName) {
  TTestForm* form = NewForm();
  Load(*form, SwatchLayout);
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Caption(), "Swatches");
  EXPECT_EQ(form->Calls, std::vector<std::string>{"FormCreate Form1"});
  ASSERT_EQ(form->Controls().size(), 2u);
  EXPECT_EQ(form->Controls()[0]->BoundsRect(), (TRectI{0, 0, 200, 20}));
  EXPECT_EQ(form->Controls()[1]->BoundsRect(), (TRectI{0, 20, 200, 80}));

  form->Show();
  Backend->AdvanceTime(50);
  auto* menu = static_cast<TPopupMenu*>(form->FindComponent("Menu1"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Count(), 1);
  Backend->ExpectMenu("Open");
  menu->Popup(10, 10);
  EXPECT_EQ(form->Calls, (std::vector<std::string>{"FormCreate Form1", "FormShow Form1",
                                                   "TickTimer Timer1", "ItemClick Item1"}));

  TOffscreenWindow& window = WindowOf(*form);
  EXPECT_EQ(window.Title(), "Swatches");
  // x 100 at y 10 lies in the top swatch and at y 60 in the body.
  EXPECT_EQ(window.PixelAt(100, 10), Red);
  EXPECT_EQ(window.PixelAt(100, 60), Blue);
}

// The same layout, once converted to binary form, gives the same two controls and the same
// OnCreate call.
TEST_F(FormLayout, ReadsTheBinaryFormOfTheSameLayout) {
  TMemoryStream text(SwatchLayout), binary;
  ObjectTextToBinary(text, binary);
  TTestForm* form = NewForm();
  Load(*form, binary.Bytes());
  EXPECT_EQ(form->Controls().size(), 2u);
  EXPECT_EQ(form->Calls, std::vector<std::string>{"FormCreate Form1"});
}

// Ghost1 has no known class, so it is skipped with all its children, including Inner1, a known
// TSwatch. Sparkle and Glow are ignored, while Caption and Width after them still apply.
TEST_F(FormLayout, SkipsUnknownClassesAndPropertiesAndLoadsTheRest) {
  TTestForm* form = NewForm();
  Load(*form,
       "object Form1: TTestForm\r\n"
       "  Sparkle = 3\r\n"
       "  Caption = 'Kept'\r\n"
       "  object Ghost1: TGhostControl\r\n"
       "    Haunted = True\r\n"
       "    object Inner1: TSwatch\r\n"
       "    end\r\n"
       "  end\r\n"
       "  object Body1: TSwatch\r\n"
       "    Glow = 'bright'\r\n"
       "    Width = 64\r\n"
       "  end\r\n"
       "end\r\n");
  EXPECT_EQ(form->Caption(), "Kept");
  EXPECT_EQ(form->FindComponent("Ghost1"), nullptr);
  EXPECT_EQ(form->FindComponent("Inner1"), nullptr) << "the unknown object's children go too";
  ASSERT_EQ(form->Controls().size(), 1u);
  EXPECT_EQ(form->Controls()[0]->Width(), 64);
}

// The error names the missing handler, and OnCreate is not called, so Calls stays empty.
TEST_F(FormLayout, AHandlerTheFormDoesNotPublishIsAnError) {
  TTestForm* form = NewForm();
  try {
    Load(*form,
         "object Form1: TTestForm\r\n"
         "  object Timer1: TTimer\r\n"
         "    OnTimer = RefreshTimer\r\n"
         "  end\r\n"
         "end\r\n");
    FAIL() << "EMethodNotFound expected";
  } catch (const EMethodNotFound& e) {
    EXPECT_NE(std::string(e.what()).find("RefreshTimer"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(form->Calls.empty()) << "OnCreate does not run for a layout that failed";
}

// The samples are plain text, text that stops in the middle of a property, and two short byte
// strings. Each string is built with an explicit length, so it keeps exactly those bytes. Each
// sample gets a fresh form.
TEST_F(FormLayout, DataThatIsNoLayoutIsAReadError) {
  const std::string samples[] = {
      "hello world",
      "object Form1: TTestForm\r\n  Caption = \r\n",
      std::string("TPF0\x08TTestForm\x05", 15),
      std::string("TPF0\xFF\xFF\xFF\xFF", 8),
  };
  for (const std::string& sample : samples) {
    TTestForm* form = NewForm();
    EXPECT_THROW(Load(*form, sample), EReadError) << sample;
  }
}

}  // namespace
