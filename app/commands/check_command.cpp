/*
 * Implements the check command. Each FILE is read whole and passed to lx::detail::CheckIconFile.
 * The reports are printed as aligned text or as a JSON array. A file that cannot be opened is
 * reported on standard error and left out of the report, but still makes the exit status 1. Any
 * file whose check counts a problem does the same. Warnings alone leave the status at 0.
 */
#include "app/commands/check_command.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands/command_line.h"
#include "app/commands/json_text.h"
#include "app/iconfiles/icon_check.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"

using lx::detail::TCheckedEntry;
using lx::detail::TIconCheck;

const char* const CheckCommandHelp =
    "  pictoforge check FILE... [--json]\n"
    "      Reads Windows icons (.ico), cursors (.cur) and Mac icons (.icns), whoever wrote\n"
    "      them, and lists each image: size, encoding, byte range, a cursor's hotspot, and\n"
    "      every problem (entries that overlap or run past the end, sizes that disagree,\n"
    "      channel data or masks of the wrong length, pictures that do not decode,\n"
    "      duplicates, stray bytes). A missing AND mask, which Windows reads, is a warning.\n"
    "      The exit status is 0 when no file has a problem, 1 otherwise, also when a FILE\n"
    "      cannot be read. --json writes the report as JSON for scripts.\n"
    "        pictoforge check app.ico app.icns\n";

namespace {

constexpr TOptionRule CheckOptions[] = {{"--json"}};
// Icon files hold a few megabytes at most; anything far larger is not worth reading whole.
constexpr int64_t MaxIconFileSize = int64_t{256} << 20;

struct TFileCheck {
  std::string FileName;
  TIconCheck Check;
};

// Raises EFOpenError when there is no file to check (missing, a folder, no permission):
// that is an error of the command line, not a finding about an icon.
TFileCheck CheckFile(const std::string& FileName) {
  TFileCheck result{FileName, {}};
  // Opened outside the try below, so EFOpenError reaches the caller instead of becoming a finding.
  const auto file = TFileStream::OpenRegularFile(FileName);
  try {
    // An oversized file records only its size and one problem: no entries, so it lists 0 images.
    if (file->Size() > MaxIconFileSize) {
      result.Check.FileSize = file->Size();
      result.Check.Problems.push_back("too large for an icon file");
      return result;
    }
    result.Check = lx::detail::CheckIconFile(file->ReadRest());
  } catch (const Exception& e) {
    result.Check.Problems.push_back(e.what());
  }
  return result;
}

std::string FormatName(const std::string& Format) {
  if (Format == "ico") return "Windows icon";
  if (Format == "cur") return "Windows cursor";
  if (Format == "icns") return "Mac icon";
  // Any other format string, including empty, is reported this way.
  return "not an icon";
}

// Pads to Width characters (UTF-8 continuation bytes take no column).
std::string PaddedRight(std::string Text, size_t Width) {
  // Counts bytes not of the form 10xxxxxx: "16×16" is six bytes but five columns.
  const auto columns = static_cast<size_t>(std::count_if(
      Text.begin(), Text.end(), [](char C) { return (static_cast<uint8_t>(C) & 0xC0) != 0x80; }));
  // Longer text is left whole and pushes the following columns right.
  if (columns < Width) Text.append(Width - columns, ' ');
  return Text;
}

std::string CountText(const TIconCheck& Check) {
  const int problems = Check.ProblemCount(), warnings = Check.WarningCount();
  std::string text = problems == 0
                         ? "no problems"
                         : std::to_string(problems) + (problems == 1 ? " problem" : " problems");
  if (warnings > 0)
    text += ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  return text;
}

std::string HotspotText(const TCheckedEntry& Entry) {
  return "hotspot (" + std::to_string(Entry.HotspotX) + ", " + std::to_string(Entry.HotspotY) + ")";
}

// The entry's bytes, first and last inclusive.
std::string ByteRange(int64_t Offset, int64_t Length) {
  if (Length <= 0) return "no bytes, at " + std::to_string(Offset);
  // Inclusive end: offset 22 with length 1128 reads "bytes 22-1149".
  return "bytes " + std::to_string(Offset) + "-" + std::to_string(Offset + Length - 1);
}

void PrintText(const TFileCheck& File) {
  const TIconCheck& check = File.Check;
  std::printf("%s: %s, %lld bytes, %zu %s\n", File.FileName.c_str(),
              FormatName(check.Format).c_str(), static_cast<long long>(check.FileSize),
              check.Entries.size(),
              check.Format == "icns" ? (check.Entries.size() == 1 ? "element" : "elements")
                                     : (check.Entries.size() == 1 ? "image" : "images"));
  for (const TCheckedEntry& entry : check.Entries) {
    // An entry without a known width shows "-" in the size column.
    const std::string size =
        entry.Width > 0 ? lx::detail::SizeText(entry.Width, entry.Height) : std::string("-");
    const std::string hotspot = entry.HasHotspot ? ", " + HotspotText(entry) : std::string();
    // Fixed column widths 5, 12 and 28 line up entries of the usual lengths.
    std::printf("  %s %s %s %s%s\n", PaddedRight(entry.Name, 5).c_str(),
                PaddedRight(size, 12).c_str(), PaddedRight(entry.Encoding, 28).c_str(),
                ByteRange(entry.Offset, entry.Length).c_str(), hotspot.c_str());
    for (const std::string& problem : entry.Problems)
      std::printf("      problem: %s\n", problem.c_str());
    for (const std::string& warning : entry.Warnings)
      std::printf("      warning: %s\n", warning.c_str());
  }
  // File-level problems come after every entry, then the count line.
  for (const std::string& problem : check.Problems)
    std::printf("  problem: %s\n", problem.c_str());
  std::printf("  %s\n", CountText(check).c_str());
}

std::string JsonEntry(const TCheckedEntry& Entry) {
  const std::string hotspot = Entry.HasHotspot
                                  ? ", \"hotspot\": {\"x\": " + std::to_string(Entry.HotspotX) +
                                        ", \"y\": " + std::to_string(Entry.HotspotY) + "}"
                                  : std::string();
  return "{\"name\": " + JsonString(Entry.Name) + ", \"width\": " + std::to_string(Entry.Width) +
         ", \"height\": " + std::to_string(Entry.Height) +
         ", \"encoding\": " + JsonString(Entry.Encoding) +
         ", \"offset\": " + std::to_string(Entry.Offset) +
         ", \"length\": " + std::to_string(Entry.Length) + hotspot +
         ", \"problems\": " + JsonList(Entry.Problems) +
         ", \"warnings\": " + JsonList(Entry.Warnings) + "}";
}

std::string JsonFile(const TFileCheck& File) {
  const TIconCheck& check = File.Check;
  std::string out = "  {\"file\": " + JsonString(File.FileName) +
                    ", \"format\": " + JsonString(check.Format) +
                    ", \"bytes\": " + std::to_string(check.FileSize) +
                    ", \"clean\": " + (check.ProblemCount() == 0 ? "true" : "false") +
                    ", \"problems\": " + JsonList(check.Problems) + ",\n   \"entries\": [";
  for (size_t i = 0; i < check.Entries.size(); ++i)
    out += std::string(i ? ",\n    " : "\n    ") + JsonEntry(check.Entries[i]);
  // An empty entry list closes as "[]" on the same line.
  return out + (check.Entries.empty() ? "]}" : "\n   ]}");
}

}  // namespace

int RunCheckCommand(std::span<const std::string_view> Arguments) {
  const TCommandLine line(Arguments, CheckOptions);
  if (line.Words().empty()) throw TCommandError{"check needs at least one FILE"};
  std::vector<TFileCheck> files;
  bool clean = true;
  for (const std::string& name : line.Words()) {
    try {
      files.push_back(CheckFile(name));
      // One problem in any file keeps the result unclean for the rest of the loop.
      clean = clean && files.back().Check.ProblemCount() == 0;
    } catch (const EFOpenError& e) {
      std::fprintf(stderr, "pictoforge: %s\n", e.what());
      clean = false;
    }
  }
  // Files that could not be opened are absent from both outputs; their error went to stderr.
  if (line.Has("--json")) {
    std::string out = "[\n";
    for (size_t i = 0; i < files.size(); ++i)
      out += (i ? ",\n" : "") + JsonFile(files[i]);
    std::printf("%s\n]\n", out.c_str());
  } else {
    for (const TFileCheck& file : files)
      PrintText(file);
  }
  return clean ? 0 : 1;
}
