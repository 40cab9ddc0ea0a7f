#pragma once
// The contact sheet: every style package of a folder applied to its start picture and to a
// second, lighter one, at 256 and at the small sizes a user sees, to judge the set at a glance.

#include <string>

namespace stylegen {

// Renders the sheet of the packages in StylesFolder (sorted by name) to the PNG Output.
// Raises Exception when a package does not read or the sheet cannot be written.
void RenderContactSheet(const std::string& StylesFolder, const std::string& Output);

}  // namespace stylegen
