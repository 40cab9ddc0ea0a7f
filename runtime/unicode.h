#pragma once
// UTF-8 <-> UTF-16 conversion. Invalid sequences become U+FFFD; nothing is dropped silently.

#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view Text);
std::string Utf16ToUtf8(std::u16string_view Text);
// Whether Text is well-formed UTF-8 (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool IsValidUtf8(std::string_view Text);
