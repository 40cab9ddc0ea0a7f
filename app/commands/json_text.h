#pragma once
// JSON text for the reports the commands write for scripts.

#include <string>
#include <string_view>
#include <vector>

// Text as a JSON string. Text may hold any bytes (file names do): what is not well-formed
// UTF-8 by the Unicode standard's table of well-formed byte sequences (no overlong forms, no
// encoded surrogates, nothing above U+10FFFF, nothing cut short) becomes U+FFFD, one for each
// maximal ill-formed part, as the standard recommends. Controls are escaped.
std::string JsonString(std::string_view Text);
// A JSON array of strings.
std::string JsonList(const std::vector<std::string>& Items);
