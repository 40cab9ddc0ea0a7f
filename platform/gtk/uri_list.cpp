#include "platform/gtk/uri_list.h"

#include <glib.h>

namespace {

// A file URI names this machine with no host, "localhost" or this machine's own name.
bool IsThisHost(const gchar* Host) {
  return !Host || g_ascii_strcasecmp(Host, "localhost") == 0 ||
         g_ascii_strcasecmp(Host, g_get_host_name()) == 0;
}

// Adds the local path of Uri to Files; other schemes, other hosts and malformed URIs add
// nothing.
void AppendLocalPath(const char* Uri, std::vector<std::string>& Files) {
  if (g_ascii_strncasecmp(Uri, "file:", 5) != 0) return;
  gchar* host = nullptr;
  gchar* path = g_filename_from_uri(Uri, &host, nullptr);
  if (path && IsThisHost(host)) Files.emplace_back(path);
  g_free(host);
  g_free(path);
}

}  // namespace

std::vector<std::string> FilesFromUriList(std::string_view UriList) {
  const std::string text(UriList);
  gchar** uris = g_uri_list_extract_uris(text.c_str());
  std::vector<std::string> files;
  for (gchar** uri = uris; uri && *uri; ++uri)
    AppendLocalPath(*uri, files);
  g_strfreev(uris);
  return files;
}
