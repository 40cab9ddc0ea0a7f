#pragma once
// The library's default style: a dark theme for every control, kept as the text form of an
// object stream and compiled into the program (resources/default_style.lxstyle.in, built into
// its final text at build time).

#include <string_view>

// The default style text, pictures included.
std::string_view DefaultStyleText();
// Offers the text as the named resource "default" of type "LXSTYLE", where the style lookup
// loads it from on first need, unless that entry holds it already. Safe to call more than
// once.
void RegisterDefaultStyle();
