#pragma once
// The icon styles Pictoforge ships, each drawn by one function.

#include <span>

#include "app/styles/style_package.h"

namespace stylegen {

struct TShippedStyle {
  // The package's file name without ".wisp".
  const char* Name;
  TStylePackage (*Draw)();
};

std::span<const TShippedStyle> ShippedStyles();

}  // namespace stylegen
