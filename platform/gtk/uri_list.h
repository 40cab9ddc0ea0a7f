#pragma once
// The local files named by a text/uri-list, as a file manager drags them.

#include <string>
#include <string_view>
#include <vector>

// The local paths of the file:// URIs in UriList (one per line, "#" lines are comments),
// percent-decoded. URIs of other schemes, and file URIs naming a host other than this one,
// are left out.
std::vector<std::string> FilesFromUriList(std::string_view UriList);
