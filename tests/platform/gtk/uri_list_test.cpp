/*
 * Tests FilesFromUriList, which reads a text/uri-list drop and returns the percent-decoded local
 * paths it names. Per these cases, it keeps file URIs whose host is empty, localhost or this
 * machine's name, and it accepts the scheme in any case. It leaves out comments, blank lines,
 * other schemes, other hosts and relative file URIs.
 */
#include "platform/gtk/uri_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Files = std::vector<std::string>;

TEST(FilesFromUriList, DecodesTheLocalFilesOfAFileManagersDrag) {
  EXPECT_EQ(FilesFromUriList("file:///home/ann/Pictures/My%20Icon.png\r\n"
                             "file:///home/ann/gr%C3%BCn.ico\r\n"),
            (Files{"/home/ann/Pictures/My Icon.png", "/home/ann/grün.ico"}));
}

TEST(FilesFromUriList, LeavesOutCommentsOtherSchemesAndOtherHosts) {
  EXPECT_EQ(FilesFromUriList("# dragged from a browser\r\n"
                             "https://example.org/icon.png\r\n"
                             "file://localhost/tmp/a.png\r\n"
                             "smb://server/share/b.png\r\n"
                             "file://elsewhere.example/tmp/c.png\r\n"
                             "FILE:///tmp/d.png\r\n"
                             "file:relative.png\r\n"
                             "\r\n"),
            (Files{"/tmp/a.png", "/tmp/d.png"}));
}

TEST(FilesFromUriList, AcceptsThisMachinesOwnNameAsHost) {
  // The array's last byte stays zero, so the name is terminated even if gethostname truncates it.
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const std::string uri = std::string("file://") + host + "/tmp/e.png";
  EXPECT_EQ(FilesFromUriList(uri + "\n"), Files{"/tmp/e.png"});
}

TEST(FilesFromUriList, ToleratesBrokenInput) {
  struct TCase {
    std::string List;
    Files Expected;
  };
  // A bad escape, or one that decodes to NUL, drops its line. A last line without a line end still
  // counts. Text after an embedded NUL byte is ignored.
  const TCase cases[] = {
      {"", {}},
      {"file:///tmp/no-line-end.png", {"/tmp/no-line-end.png"}},
      {"file:///tmp/bad%zzescape.png\n", {}},
      {"file:///tmp/nul%00inside.png\n", {}},
      {std::string("file:///tmp/a.png\0file:///tmp/b.png", 35), {"/tmp/a.png"}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(FilesFromUriList(c.List), c.Expected) << c.List;
}

}  // namespace
