#pragma once
// The gallery's window: every control of the scene library, twice, on the two pages of a tab
// control: one in the library's default style, one in the application's style set. Choosing
// a page re-skins the whole window with that page's style.

#include <string_view>

class TForm;
class TlxBackground;
class TlxResources;
class TlxScene;
class TlxTabControl;
class TlxVisualObject;

enum TGalleryStyle { gsDefault, gsApplication };

class TGalleryWindow {
 public:
  // Creates the window, its scene and both pages; the classes and the default style must be
  // registered already.
  TGalleryWindow();
  TGalleryWindow(const TGalleryWindow&) = delete;
  TGalleryWindow& operator=(const TGalleryWindow&) = delete;

  TForm& Form() const { return *Window; }
  // Selects the page of Style, which re-skins every control with it.
  void ShowStyle(TGalleryStyle Style);
  // The control tagged Tag (its BindingName) on the page shown, or nullptr.
  TlxVisualObject* Tagged(std::string_view Tag) const;

 private:
  void AddPage(const char16_t* Caption, TGalleryStyle Style);
  void StyleChosen();

  TForm* Window = nullptr;
  TlxScene* Scene = nullptr;
  TlxBackground* Root = nullptr;
  TlxTabControl* Tabs = nullptr;
  // The application's style sets: the window theme, and the styles found by name.
  TlxResources* AppStyle = nullptr;
  TlxResources* AppExtras = nullptr;
};
