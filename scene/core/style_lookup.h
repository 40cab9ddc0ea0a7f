#pragma once
// Finding the style object of a styled control, and the default style.

#include <string_view>

class IlxScene;
class TComponent;
class TlxObject;

// The name and type of the named resource that holds the default style as a text stream.
inline constexpr std::string_view DefaultStyleResourceName = "default";
inline constexpr std::string_view DefaultStyleResourceType = "LXSTYLE";

// The default style tree, loaded from the named resource on first need; nullptr while the
// resource is missing or does not load.
TlxObject* DefaultStyle();
// Whether the default style has been loaded.
bool DefaultStyleLoaded();
// Frees the default style (at program end, and in tests).
void FreeDefaultStyle();

// The style object for a control of class ControlClassName whose Resource is Resource, in
// the order: the scene's style, the default style, the live objects (newest first), and then
// the derived name ("TlxButton" -> "Buttonstyle"). Only visual objects count. The result is
// the original; nullptr when nothing fits.
TlxObject* FindStyleObject(IlxScene* Scene, std::string_view Resource,
                           std::string_view ControlClassName);
// A copy of a style object for Owner, without ResourceName.
TlxObject* CloneStyleObject(TlxObject& Style, TComponent* Owner);
