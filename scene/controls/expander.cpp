/*
 * Builds a foldable container: a header button toggles a content panel below it. The constructor
 * creates the content and the button as unstored, locked children of the expander. AddObject sends
 * other children into the content, except while ApplyStyle attaches the style copy. SetIsExpanded
 * hides or shows the content, resizes the expander to the button height or back to content plus
 * header, and announces the state to triggers. The content height is streamed as the extra
 * property ContentSize.
 */
#include "scene/controls/expander.h"

#include "runtime/exceptions.h"
#include "scene/core/bounds.h"
#include "scene/core/number_text.h"

namespace {

// The header above the content: the content keeps this much padding at its top.
constexpr float HeaderSpace = 25;
constexpr float ButtonSize = 24;

}  // namespace

const TClassInfo& TlxExpanderButton::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxExpanderButton, TlxButton>("TlxExpanderButton");
  return info;
}

const TClassInfo& TlxExpander::StaticClass() {
  using E = TlxExpander;
  static const TClassInfo info = DescribeClass<E, TlxTextControl>(
      "TlxExpander",
      {Published<&E::IsExpanded, &E::SetIsExpanded>("IsExpanded").DefaultValue(true)});
  return info;
}

TlxExpander::TlxExpander(TComponent* Owner) : TlxTextControl(Owner) {
  SetWidth(150);
  SetHeight(100);
  // The content and the button have no owner; they become children through the loop below.
  ContentObject = new TlxContent(nullptr);
  ContentObject->Padding()->SetRect(MakeRect(0, HeaderSpace, 0, 0));
  // Clicks between the children reach the expander.
  ContentObject->SetHitTest(false);
  Button = new TlxExpanderButton(nullptr);
  Button->SetBounds(0, 0, ButtonSize, ButtonSize);
  Button->SetOnClick(TNotifyEvent([this](TObject*) { SetIsExpanded(!Expanded); }));
  for (TlxVisualObject* part :
       {static_cast<TlxVisualObject*>(ContentObject), static_cast<TlxVisualObject*>(Button)}) {
    part->SetStored(false);
    part->SetLocked(true);
    TlxTextControl::AddObject(part);
  }
  Realign();
}

void TlxExpander::ApplyStyle() {
  // The style copy is the expander's own child, not content.
  AttachingStyle = true;
  // The flag is cleared before a style error is rethrown, so later children are not kept on the
  // expander by mistake.
  try {
    TlxTextControl::ApplyStyle();
  } catch (...) {
    AttachingStyle = false;
    throw;
  }
  AttachingStyle = false;
}

void TlxExpander::AddObject(TlxObject* Object) {
  // Until both parts exist, and for the parts themselves, objects are added to the expander
  // directly rather than to the content.
  if (AttachingStyle || !ContentObject || !Button || Object == ContentObject || Object == Button) {
    TlxTextControl::AddObject(Object);
    return;
  }
  ContentObject->AddObject(Object);
  Realign();
}

void TlxExpander::RemoveObject(TlxObject* Object) {
  // The part pointers are cleared when a part leaves, so later code does not reach a removed part.
  if (Object == ContentObject) ContentObject = nullptr;
  if (Object == Button) Button = nullptr;
  TlxTextControl::RemoveObject(Object);
}

float TlxExpander::HeaderHeight() const {
  // Without content, the header height falls back to 25.
  return ContentObject ? ContentObject->Padding()->Top() : HeaderSpace;
}

void TlxExpander::Realign() {
  TlxTextControl::Realign();
  // Folded or loading, the content keeps its bounds, so its height survives folding and is
  // restored on unfolding.
  if (!Expanded || !ContentObject || IsLoading()) return;
  const float top = HeaderHeight();
  ContentObject->SetBounds(0, top, Width(), Height() - top);
}

void TlxExpander::SetIsExpanded(bool Value) {
  if (Value == Expanded) return;
  Expanded = Value;
  // The folded height is the button's height, 24 unless the button was resized.
  const float folded = Button ? Button->Height() : ButtonSize;
  if (ContentObject) {
    if (Expanded) {
      ContentObject->SetVisible(true);
      // The content sat below the header: unfolding gives back exactly the height folded.
      SetHeight(ContentObject->Height() + HeaderHeight());
    } else {
      // Repaint runs while the expander still has its unfolded height, and again after it shrinks.
      Repaint();
      ContentObject->SetVisible(false);
      SetHeight(folded);
    }
    Repaint();
  }
  // The state is announced even without content, so triggers follow the flag.
  AnnounceExpanded();
}

void TlxExpander::AnnounceExpanded() {
  Trigger("IsExpanded");
  if (!Button) return;
  Button->StartTriggerAnimations(this, "IsExpanded");
  Button->ApplyTriggerEffects(this, "IsExpanded");
}

void TlxExpander::BindStyle() {
  TlxTextControl::BindStyle();
  if (Button) Button->SetCanFocused(false);
  // A fresh style copy is told the current expanded state at once.
  AnnounceExpanded();
}

void TlxExpander::MouseDown(TMouseButton Button, TShiftState Shift, float X, float Y) {
  TlxTextControl::MouseDown(Button, Shift, X, Y);
  // Only a left press inside the header band arms the header click; for example, with a 25-unit
  // header, Y = 30 does not.
  PressedOnHeader = Button == mbLeft && Y < HeaderHeight();
}

// A click on the header folds and unfolds as the button does.
void TlxExpander::Click() {
  TlxTextControl::Click();
  // exchange reads and clears the flag together, so a press below the header, or an earlier press,
  // never toggles.
  if (std::exchange(PressedOnHeader, false)) SetIsExpanded(!Expanded);
}

void TlxExpander::DefineProperties(TFiler& Filer) {
  TlxTextControl::DefineProperties(Filer);
  Filer.DefineProperty(
      "ContentSize",
      [this](TReader& Reader) {
        // The string is read before it is converted, so the reader moves past the value even when
        // the value is rejected.
        const std::string text = Reader.ReadString();
        try {
          if (ContentObject) ContentObject->SetHeight(TextToFloat(text));
        } catch (const EConvertError&) {
          // A damaged size leaves the content as it is.
        }
      },
      [this](TWriter& Writer) {
        // Without content, the written size is 0.
        Writer.WriteString(FloatToText(ContentObject ? ContentObject->Height() : 0));
      },
      true);
}
