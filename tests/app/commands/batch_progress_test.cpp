#include "app/commands/batch_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Everything the progress wrote to a file of its own.
class ProgressOutput {
 public:
  ProgressOutput() : File(std::tmpfile()) {}
  ~ProgressOutput() { std::fclose(File); }
  std::FILE* Get() const { return File; }
  std::string Text() const {
    std::fflush(File);
    std::string text;
    std::rewind(File);
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, File))
      text.append(buffer, n);
    return text;
  }

 private:
  std::FILE* File;
};

// The status lines as a terminal shows them: each redraw starts with a carriage return and
// an erase to the end of the line.
std::vector<std::string> StatusLines(const std::string& Text) {
  std::vector<std::string> lines;
  const std::string redraw = "\r\033[K";
  for (size_t at = Text.find(redraw); at != std::string::npos;) {
    const size_t next = Text.find(redraw, at + redraw.size());
    std::string line = Text.substr(at + redraw.size(), next - at - redraw.size());
    if (const size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
    if (!line.empty()) lines.push_back(line);
    at = next;
  }
  return lines;
}

int Columns(const std::string& Text) {
  int columns = 0;
  for (const char c : Text)
    columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return columns;
}

// A status line that wraps would scroll the terminal on every redraw; it always leaves the
// last column free, and a long name gives up its start, which the end tells apart.
TEST(BatchProgress, TheStatusLineFitsTheTerminalWhateverItsWidth) {
  const std::string name = "holiday/2024/s\u00E9rie-du-matin/IMG_20240817_063012_panorama.jpg";
  for (const int width : {200, 80, 60, 40, 24, 12, 1}) {
    ProgressOutput out;
    {
      TBatchProgress progress(12, out.Get(), [width] { return width; });
      progress.Started(name);
      progress.Succeeded(name, "out/a.ico");
      progress.Started(name);
    }
    const std::vector<std::string> lines = StatusLines(out.Text());
    ASSERT_EQ(lines.size(), 3u) << width;
    for (const std::string& line : lines)
      EXPECT_LT(Columns(line), std::max(width, 2)) << width << ": " << line;
    const std::string& last = lines.back();
    if (width >= 24) {
      EXPECT_NE(last.find("1/12"), std::string::npos) << width << ": " << last;
    }
    if (width == 200) {
      EXPECT_EQ(last.substr(0, 31), "[##......................] 1/12") << last;
      EXPECT_NE(last.find(name), std::string::npos) << last;
    } else if (width >= 40) {
      EXPECT_EQ(last.find(name), std::string::npos) << last;
      EXPECT_NE(last.find("\u2026"), std::string::npos) << last;
      EXPECT_NE(last.find(width >= 60 ? "panorama.jpg" : ".jpg"), std::string::npos) << last;
    }
  }
}

TEST(BatchProgress, WithoutATerminalEachPictureGetsAPlainLine) {
  ProgressOutput out;
  TBatchProgress progress(2, out.Get(), {});
  progress.Started("a.png");
  progress.Succeeded("a.png", "out/a.ico");
  progress.Failed("'b.png': unsupported format");
  progress.Finish();
  const std::string text = out.Text();
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.substr(0, text.find("converted")),
            "[1/2] a.png -> out/a.ico\npictoforge: 'b.png': unsupported format\n");
  EXPECT_NE(text.find("converted 1 of 2 in "), std::string::npos) << text;
}

}  // namespace
