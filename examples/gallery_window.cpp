/*
 * Builds the gallery window: a form whose scene holds a background root, and inside it a tab
 * control with two tabs, each carrying its own copy of the page layout parsed from compiled-in
 * text. Once a page is loaded, helpers find its controls by binding name and fill or wire them:
 * bitmap buttons get default-style pictures, the scroll box gets an oversized picture, the lists
 * get items, the application page gets frames, and the colour controls are chained. The tab
 * control's change handler gives the scene the application style set on the application page and
 * no style otherwise, so switching tabs re-skins the whole window.
 */
#include "examples/gallery_window.h"

#include <string>

#include "platform/application.h"
#include "platform/form.h"
#include "runtime/stream.h"
#include "runtime/string_list.h"
#include "scene/controls/background.h"
#include "scene/controls/bitmap_button.h"
#include "scene/controls/color_box.h"
#include "scene/controls/color_picker.h"
#include "scene/controls/color_quad.h"
#include "scene/controls/gradient_edit.h"
#include "scene/controls/label.h"
#include "scene/controls/list_box.h"
#include "scene/controls/list_box_item.h"
#include "scene/controls/tab_control.h"
#include "scene/controls/tab_item.h"
#include "scene/core/bounds.h"
#include "scene/core/brush.h"
#include "scene/core/gradient.h"
#include "scene/core/position.h"
#include "scene/core/resources.h"
#include "scene/core/scene_host.h"
#include "scene/core/style_lookup.h"
#include "scene/objects/image.h"
#include "scene/objects/rectangle.h"
#include "scene/objects/text.h"

namespace lx::detail {
// Compiled in at build time: the page's layout and the application's two style sets.
extern const std::string_view GalleryPageText;
extern const std::string_view MainWindowStyleText;
extern const std::string_view MainWindowExtrasText;
}  // namespace lx::detail

namespace {

// Client size of the form in pixels; the root inside it keeps an 8-pixel margin on each side.
constexpr int WindowWidth = 1200;
constexpr int WindowHeight = 640;

// Returns a new resource object, made with Owner, whose resource has been filled from Text.
TlxResources* LoadStyleSet(TComponent* Owner, std::string_view Text) {
  auto* resources = new TlxResources(Owner);
  resources->Resource()->SetText(std::string(Text));
  return resources;
}

// Depth-first search in child order: each child is tested before its own children, so the first
// visual object whose binding name matches Tag wins. Non-visual objects are never returned, but
// their children are still searched. Gives nullptr when nothing matches.
TlxVisualObject* FindTagged(TlxObject& Object, std::string_view Tag) {
  for (int i = 0; i < Object.ChildrenCount(); ++i) {
    TlxObject* child = Object.Children(i);
    if (child->IsVisual() && lx::SameText(child->BindingName(), Tag))
      return static_cast<TlxVisualObject*>(child);
    if (TlxVisualObject* found = FindTagged(*child, Tag)) return found;
  }
  return nullptr;
}

// The tagged scroll box holds a picture larger than itself.
void FillScrollBox(TlxVisualObject& Page) {
  TlxVisualObject* box = FindTagged(Page, "scrolled");
  if (!box) return;
  auto* canvas = new TlxRectangle(nullptr);
  canvas->SetBounds(0, 0, 420, 260);
  canvas->Stroke()->SetStyle(lxBrushNone);
  canvas->Fill()->SetStyle(lxBrushGradient);
  // Only the first two gradient points are recoloured, so the fill's gradient must already hold at
  // least two points.
  TlxGradientPoints& points = *canvas->Fill()->Gradient()->Points();
  points[0]->SetColor("#FF4A90E2");
  points[1]->SetColor("#FF8E5BD0");
  canvas->Fill()->Gradient()->StopPosition()->SetPoint({1, 1});
  auto* caption = new TlxText(nullptr);
  caption->SetBounds(16, 16, 300, 60);
  caption->SetText(u"Scrolled content larger than its box");
  caption->Fill()->SetColor("#FFFFFFFF");
  caption->SetHorzTextAlign(lxTextAlignNear);
  canvas->AddObject(caption);
  box->AddObject(canvas);
}

// The tagged list shows a column of captions, the tagged gallery a row of pictures framed as
// the application frames its styles; one item of each is selected.
void FillLists(TlxVisualObject& Page, TGalleryStyle Style) {
  // The list is filled only when the tagged object is a list box, and it is filled even when the
  // gallery below is missing.
  if (auto* list = dynamic_cast<TlxListBox*>(FindTagged(Page, "list"))) {
    for (const char16_t* caption :
         {u"Texture", u"Mask", u"Background", u"Front", u"Shadow", u"Reflection", u"Glow"}) {
      auto* item = new TlxListBoxItem(nullptr);
      auto* label = new TlxLabel(nullptr);
      label->SetAlign(vaClient);
      label->Padding()->SetRect(MakeRect(8, 0, 8, 0));
      label->SetTextAlign(lxTextAlignNear);
      label->SetText(caption);
      item->AddObject(label);
      list->AddObject(item);
    }
    // Index 2 selects the third caption, "Background".
    list->SetItemIndex(2);
  }
  auto* gallery = dynamic_cast<TlxListBox*>(FindTagged(Page, "gallery"));
  // Pictures come from the default style; without it, or without a "gallery" list box, the gallery
  // stays empty.
  TlxObject* pictures = DefaultStyle();
  if (!gallery || !pictures) return;
  // Eight items cycle through the four icon names by i % 4, so each icon appears twice; item 5,
  // for example, shows "iconwarning".
  for (int i = 0; i < 8; ++i) {
    static constexpr std::string_view names[] = {"iconinformation", "iconwarning", "iconerror",
                                                 "iconconfirmation"};
    auto* item = new TlxListBoxItem(nullptr);
    item->SetWidth(60);
    // Only the application page frames its items with the named style; the default page sets no
    // resource on them.
    if (Style == gsApplication) item->SetResource("styleboxstyle");
    auto* image = new TlxImage(nullptr);
    image->SetAlign(vaClient);
    image->Padding()->SetRect(MakeRect(10, 10, 10, 10));
    image->SetHitTest(false);
    // A name that does not resolve to an image leaves that item's picture empty.
    if (auto* icon = dynamic_cast<TlxImage*>(pictures->FindResource(names[i % 4])))
      image->Bitmap()->Assign(*icon->Bitmap());
    item->AddObject(image);
    gallery->AddObject(item);
  }
  // Index 1 selects the second item, the first "iconwarning".
  gallery->SetItemIndex(1);
}

// The application frames its icon sizes with the "container" style found by name; the
// gallery's application page shows two such frames.
void FillFrames(TlxVisualObject& Page, TGalleryStyle Style) {
  TlxVisualObject* row = FindTagged(Page, "frames");
  // The default page gets no frames, and a page without a "frames" object is skipped.
  if (!row || Style != gsApplication) return;
  for (const char16_t* caption : {u"All Sizes", u"16x16"}) {
    auto* frame = new TlxLabel(nullptr);
    frame->SetResource("container");
    frame->SetAlign(vaLeft);
    frame->SetWidth(110);
    frame->Padding()->SetRect(MakeRect(0, 0, 10, 0));
    frame->SetText(caption);
    row->AddObject(frame);
  }
}

// The colour controls work together: the gradient's selected point goes to the hue strip,
// the strip's hue to the quad, the quad's colour to the box. The gradient has a translucent
// end, so that the checkerboard shows through.
void LinkColours(TlxVisualObject& Page) {
  auto* quad = dynamic_cast<TlxColorQuad*>(FindTagged(Page, "quad"));
  auto* hue = dynamic_cast<TlxColorPicker*>(FindTagged(Page, "hue"));
  auto* box = dynamic_cast<TlxColorBox*>(FindTagged(Page, "colour"));
  auto* gradient = dynamic_cast<TlxGradientEdit*>(FindTagged(Page, "gradient"));
  // All four controls are needed; if any is missing, nothing is linked and the gradient keeps what
  // the page gave it.
  if (!quad || !hue || !box || !gradient) return;
  quad->SetColorBox(box);
  hue->SetColorQuad(quad);
  TlxGradient sunset;
  TlxGradientPoints& points = *sunset.Points();
  points[0]->SetColor("#FF3A1C71");
  points[1]->SetColor("#40FFAF7B");
  // A third point is added and given index 1, between the two ends, at offset 0.55; SelectPoint(1)
  // below then selects this middle point.
  TlxGradientPoint* middle = points.Add();
  middle->SetIndex(1);
  middle->SetColor("#FFD76D77");
  middle->SetOffset(0.55f);
  gradient->Gradient()->Assign(sunset);
  gradient->SelectPoint(1);
  gradient->SetColorPicker(hue);
}

// Every bitmap button tagged with the name of a picture of the default style shows it.
void GivePictures(TlxObject& Object) {
  // Walks every descendant, including the children of buttons. A button whose binding name matches
  // no image in the default style keeps its bitmap.
  for (int i = 0; i < Object.ChildrenCount(); ++i) {
    TlxObject* child = Object.Children(i);
    if (auto* button = dynamic_cast<TlxBitmapButton*>(child)) {
      TlxObject* style = DefaultStyle();
      if (auto* picture =
              style ? dynamic_cast<TlxImage*>(style->FindResource(button->BindingName())) : nullptr)
        button->SetBitmap(picture->Bitmap());
    }
    GivePictures(*child);
  }
}

}  // namespace

TGalleryWindow::TGalleryWindow() {
  // The form, the two style sets and the scene are made with the form as owner. The background,
  // tab control, tabs and pages are made with a nullptr owner and reach the scene only through
  // AddObject.
  Window = Application().CreateForm<TForm>();
  Window->SetCaption("Control Gallery");
  Window->SetClientSize(WindowWidth, WindowHeight);
  AppStyle = LoadStyleSet(Window, lx::detail::MainWindowStyleText);
  AppExtras = LoadStyleSet(Window, lx::detail::MainWindowExtrasText);
  Scene = new TlxScene(Window);
  Scene->SetParentForm(Window);
  Scene->SetAlign(alClient);
  Root = new TlxBackground(nullptr);
  Root->Margins()->SetRect(MakeRect(8, 8, 8, 8));
  Scene->AddObject(Root);
  Tabs = new TlxTabControl(nullptr);
  Tabs->SetAlign(vaClient);
  Root->AddObject(Tabs);
  // Pages are added in enum order, so gsDefault and gsApplication double as tab indices;
  // SetItemIndex, StyleChosen and Tagged rely on this.
  AddPage(u"Default style", gsDefault);
  AddPage(u"Application style", gsApplication);
  // The change handler is set only after this selection, so building the window applies no style;
  // ShowStyle applies it.
  Tabs->SetItemIndex(gsDefault);
  Tabs->SetOnChange(TNotifyEvent([this](TObject*) { StyleChosen(); }));
}

void TGalleryWindow::AddPage(const char16_t* Caption, TGalleryStyle Style) {
  auto* tab = new TlxTabItem(nullptr);
  tab->SetText(Caption);
  tab->SetBounds(0, 0, 140, 30);
  Tabs->AddObject(tab);
  // The layout is parsed afresh for each page, so the two tabs hold separate object trees that can
  // be filled differently.
  TMemoryStream text{std::string(lx::detail::GalleryPageText)};
  TlxObject* loaded = CreateObjectFromTextStream(nullptr, text);
  auto* page = dynamic_cast<TlxVisualObject*>(loaded);
  // A layout whose root is not visual is deleted and the tab gets no layout; Tagged then finds
  // nothing on that tab.
  if (!page) {
    delete loaded;
    return;
  }
  Tabs->AddObject(page);
  tab->SetLayout(page);
  GivePictures(*page);
  FillScrollBox(*page);
  FillLists(*page, Style);
  FillFrames(*page, Style);
  LinkColours(*page);
}

void TGalleryWindow::StyleChosen() {
  // The application page uses AppStyle; any other index leaves the scene with no style set.
  Scene->SetStyle(Tabs->ItemIndex() == gsApplication ? AppStyle : nullptr);
}

void TGalleryWindow::ShowStyle(TGalleryStyle Style) {
  // StyleChosen is called directly, so the style follows the index whether or not SetItemIndex
  // fires the change handler.
  Tabs->SetItemIndex(Style);
  StyleChosen();
}

TlxVisualObject* TGalleryWindow::Tagged(std::string_view Tag) const {
  // Only the page of the selected tab is searched; no tab, or a tab without a layout, gives
  // nullptr.
  TlxTabItem* tab = Tabs->TabByIndex(Tabs->ItemIndex());
  return tab && tab->Layout() ? FindTagged(*tab->Layout(), Tag) : nullptr;
}
