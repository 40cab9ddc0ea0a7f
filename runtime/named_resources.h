#pragma once
// The named resource list: data registered under a name and a type (the default style text,
// window layouts), kept for the whole run.

#include <memory>
#include <string>
#include <string_view>

class TMemoryStream;

// Registers Data under Name and Type. A later registration of the same name and type takes
// precedence; the earlier data stays valid, so pointers handed out before never dangle.
void AddNamedResource(std::string_view Name, std::string_view Type, std::string Data);
// The data registered under Name and Type (ASCII case-insensitive), or nullptr.
const std::string* FindNamedResource(std::string_view Name, std::string_view Type);
// A memory stream holding a copy of the data, positioned at 0; nullptr when there is none.
std::unique_ptr<TMemoryStream> OpenNamedResource(std::string_view Name, std::string_view Type);
