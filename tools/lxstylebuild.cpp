// lxstylebuild: turns the source of a style into the style text the program carries.
//
//   lxstylebuild IN OUT
//   lxstylebuild --picture NAME SIZE OUT.png
//
// The source is the text form of an object stream in which a binary value may be written as
// "{picture NAME WIDTH HEIGHT}": such a value is replaced by the PNG data of the picture NAME
// drawn at that size by our own code (tools/style_pictures.cpp). The result must convert to
// the binary form; OUT is written only then. With --picture, the picture NAME alone is drawn
// SIZE pixels square into a PNG file: the build makes the application's icon from it.
// Exit status: 0 on success, 1 with the problem on stderr, 2 on a usage error.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/stream_text.h"
#include "scene/canvas_cairo/install.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"
#include "tools/style_pictures.h"
#include "tools/window_pictures.h"

namespace {

constexpr const char* Usage =
    "usage: lxstylebuild IN OUT | lxstylebuild --picture NAME SIZE OUT.png\n";
constexpr std::string_view PictureOpening = "{picture ";
constexpr size_t BytesPerLine = 32;
constexpr int LargestPicture = 1024;

struct TPictureRequest {
  std::string Name;
  int Width = 0;
  int Height = 0;
};

std::string LineLabel(int Line) {
  return "line " + std::to_string(Line);
}

// Where names the place of the text in error messages.
int ParseSize(std::string_view Text, const std::string& Where) {
  int value = 0;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (error != std::errc() || end != Text.data() + Text.size() || value < 1 ||
      value > LargestPicture)
    throw EParserError("Bad picture size \"" + std::string(Text) + "\"" + Where);
  return value;
}

// "NAME WIDTH HEIGHT", the words between the opening and the closing brace.
TPictureRequest ParseRequest(std::string_view Words, int Line) {
  std::vector<std::string_view> parts;
  while (!Words.empty()) {
    const size_t start = Words.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    Words.remove_prefix(start);
    const size_t end = std::min(Words.find(' '), Words.size());
    parts.push_back(Words.substr(0, end));
    Words.remove_prefix(end);
  }
  if (parts.size() != 3)
    throw EParserError("A picture needs a name, a width and a height on " + LineLabel(Line));
  const std::string where = " on " + LineLabel(Line);
  return {std::string(parts[0]), ParseSize(parts[1], where), ParseSize(parts[2], where)};
}

// The picture as PNG data, whatever it holds: an opaque one would otherwise become a lossy
// JPEG. Where states the place of the request in error messages.
std::string PicturePng(const TPictureRequest& Request, const std::string& Where) {
  auto picture = PaintStylePicture(Request.Name, Request.Width, Request.Height);
  if (!picture) picture = PaintWindowPicture(Request.Name, Request.Width, Request.Height);
  if (!picture) throw EParserError("Unknown picture \"" + Request.Name + "\"" + Where);
  TMemoryStream png;
  if (!CreateDefaultFilter()->SaveToStream(png, *picture, "png", {}))
    throw EWriteError("Cannot encode picture \"" + Request.Name + "\"");
  return png.Bytes();
}

// The picture as the text form writes binary values: lines of 32 bytes in hexadecimal.
std::string PictureValue(const TPictureRequest& Request, size_t Indent, int Line) {
  const std::string bytes = PicturePng(Request, " on " + LineLabel(Line));
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string value = "{";
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i % BytesPerLine == 0) value += "\n" + std::string(Indent + 2, ' ');
    const auto byte = static_cast<unsigned char>(bytes[i]);
    value += digits[byte >> 4];
    value += digits[byte & 15];
  }
  return value + "}";
}

std::string ExpandPictures(const std::string& Source) {
  std::string result;
  int line = 1;
  for (size_t at = 0; at < Source.size();) {
    const size_t newline = Source.find('\n', at);
    const size_t lineEnd = newline == std::string::npos ? Source.size() : newline + 1;
    std::string_view text(Source.data() + at, lineEnd - at);
    const size_t opening = text.find(PictureOpening);
    if (opening == std::string_view::npos) {
      result.append(text);
    } else {
      const size_t closing = text.find('}', opening);
      if (closing == std::string_view::npos)
        throw EParserError("Unterminated picture on " + LineLabel(line));
      const size_t indent = text.find_first_not_of(' ');
      const auto words =
          text.substr(opening + PictureOpening.size(), closing - opening - PictureOpening.size());
      result.append(text.substr(0, opening));
      result += PictureValue(ParseRequest(words, line), indent, line);
      result.append(text.substr(closing + 1));
    }
    at = lineEnd;
    ++line;
  }
  return result;
}

// The style must read as an object stream; a slip in the source fails the build here.
void CheckConverts(const std::string& Text) {
  TMemoryStream in(Text);
  TMemoryStream out;
  ObjectTextToBinary(in, out);
}

// --picture NAME SIZE OUT.png: one picture on its own, SIZE pixels square.
void WritePicture(const std::string& Name, std::string_view Size, const std::string& Out) {
  const int side = ParseSize(Size, "");
  // Drawn before the file is created, so that a failure leaves no empty file behind.
  const std::string png = PicturePng({Name, side, side}, "");
  TFileStream out(Out, fmCreate);
  out.WriteString(png);
  out.Flush();
}

}  // namespace

int main(int argc, char** argv) {
  const bool picture = argc == 5 && std::string_view(argv[1]) == "--picture";
  if (argc != 3 && !picture) {
    std::fputs(Usage, stderr);
    return 2;
  }
  try {
    InstallCairoCanvas();
    if (picture) {
      WritePicture(argv[2], argv[3], argv[4]);
      return 0;
    }
    const std::string style = ExpandPictures(ReadFileBytes(argv[1]));
    CheckConverts(style);
    TFileStream out(argv[2], fmCreate);
    out.WriteString(style);
    out.Flush();
    return 0;
  } catch (const Exception& e) {
    std::fprintf(stderr, "lxstylebuild: %s: %s\n", picture ? argv[4] : argv[1], e.what());
    return 1;
  }
}
