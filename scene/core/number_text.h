#pragma once
// Text forms of numbers, rectangles and points in object streams. The decimal separator
// is always "." whatever the locale.

#include <string>
#include <string_view>

#include "scene/core/geometry.h"

// Whole values without decimals ("4"), others with exactly three ("0.500"), halves of a
// thousandth rounded away from zero.
std::string FloatToText(float X);
// Raises EConvertError on bad text.
float TextToFloat(std::string_view S);
std::string RectToText(const TlxRect& R);
// Never raises: bad text gives all zeros.
TlxRect TextToRect(std::string_view S);
std::string PointToText(const TlxPoint& P);
TlxPoint TextToPoint(std::string_view S);
