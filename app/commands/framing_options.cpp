/*
 * Turns the framing options of a command line into a TFraming. It starts from the struct's
 * defaults and overrides only the options that were given. Each value must be valid in full. A bad
 * value raises TCommandError through Refused, and the message names the option, what it takes and
 * the text that was given. --crop is read after --fit because it depends on the fit that was
 * chosen.
 */
#include "app/commands/framing_options.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text_compare.h"
#include "scene/core/css_color.h"

namespace {

// Beyond any picture the decoders take; keeps the numbers exact as floats.
constexpr long MaxCropNumber = 1L << 24;

// Returns the error instead of throwing it, so that each caller writes "throw Refused(...)" and
// the compiler sees that the path ends there.
TCommandError Refused(std::string_view Option, std::string_view Wanted, std::string_view Value) {
  return {std::string(Option) + " takes " + std::string(Wanted) + ", not '" + std::string(Value) +
          "'"};
}

// "12", "12.5" or "12%": a number from 0 to MaxPadding.
float PaddingOf(std::string_view Text) {
  std::string_view number = Text;
  if (number.ends_with('%')) number.remove_suffix(1);
  float value = -1;
  // from_chars reads no leading spaces or '+', and the ptr check rejects trailing text, so "12px"
  // fails while "12%" reads as 12. The negated range test also refuses a parsed "nan", because
  // both of its comparisons are false.
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || parsed.ec != std::errc() || parsed.ptr != number.data() + number.size() ||
      !(value >= 0 && value <= MaxPadding))
    throw Refused("--padding", "a percentage from 0 to 40", Text);
  return value;
}

// A whole number of at least Least, the whole of Word.
std::optional<long> WholeNumber(std::string_view Word, long Least) {
  long value = 0;
  const auto parsed = std::from_chars(Word.data(), Word.data() + Word.size(), value);
  // A "-3" parses but falls below Least, so it is refused. The MaxCropNumber cap bounds X, Y and
  // SIZE, which keeps X + SIZE well within a long.
  if (Word.empty() || parsed.ec != std::errc() || parsed.ptr != Word.data() + Word.size() ||
      value < Least || value > MaxCropNumber)
    return std::nullopt;
  return value;
}

// "X,Y,SIZE": whole numbers, SIZE at least 1.
TlxRect CropOf(std::string_view Text) {
  std::vector<std::string_view> words;
  // Splits at every comma and keeps empty pieces, so "10,,20" gives an empty middle word, which
  // WholeNumber refuses, and "1,2,3,4" fails the count of three. When no comma remains, substr
  // takes the rest of the text.
  for (size_t start = 0;;) {
    const size_t comma = Text.find(',', start);
    words.push_back(Text.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::optional<long> x, y, side;
  if (words.size() == 3) {
    x = WholeNumber(words[0], 0);
    y = WholeNumber(words[1], 0);
    side = WholeNumber(words[2], 1);
  }
  if (!x || !y || !side)
    throw Refused("--crop", "X,Y,SIZE (whole numbers, in picture pixels) or auto", Text);
  // "10,20,100" gives the square from (10,20) to (110,120).
  return MakeRect(float(*x), float(*y), float(*x + *side), float(*y + *side));
}

}  // namespace

TFraming FramingOf(const TCommandLine& Line) {
  TFraming framing;
  if (Line.Has("--fit")) {
    const std::string fit = Line.Value("--fit");
    if (lx::SameText(fit, "cover"))
      framing.Fit = fiCover;
    else if (lx::SameText(fit, "contain"))
      framing.Fit = fiContain;
    else
      throw Refused("--fit", "cover or contain", fit);
  }
  if (Line.Has("--padding")) framing.Padding = PaddingOf(Line.Value("--padding"));
  if (Line.Has("--background")) {
    const std::string text = Line.Value("--background");
    const auto color = ParseCssColor(text);
    if (!color)
      throw Refused("--background", "a colour name, #rrggbb, #rrggbbaa or transparent", text);
    framing.Background = *color;
  }
  if (Line.Has("--crop")) {
    // Fit here is the value just read from this line, so "--crop 0,0,9 --fit contain" is caught
    // whatever order the options were typed in.
    if (framing.Fit == fiContain)
      throw TCommandError{"--crop chooses the square itself: it does not go with --fit contain"};
    const std::string crop = Line.Value("--crop");
    if (lx::SameText(crop, "auto"))
      framing.AutoCrop = true;
    else
      framing.Crop = CropOf(crop);
  }
  return framing;
}
