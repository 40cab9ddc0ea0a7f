/*
 * Lists the style packages found in the shipped and user folders as an aligned table. Files the
 * search skipped are reported first. Each found file is then probed for its distortion, and a
 * damaged or unreadable one is reported and labelled so that the listing continues.
 */
#include "app/commands/styles_command.h"

#include <cstdio>
#include <string>

#include "app/commands/command_line.h"
#include "app/styles/style_files.h"
#include "app/styles/style_package.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

const char* const StylesCommandHelp =
    "  pictoforge styles\n"
    "      Lists the icon styles convert --style accepts: the shipped ones, then your own\n"
    "      (made in the style editor), each with its kind, its distortion and its file.\n"
    "        pictoforge styles\n";

namespace {

// Any distortion kind other than the two named, none included, reads as flat.
const char* DistortionName(const TStylePackage& Package) {
  switch (Package.Distortion.Kind) {
    case dkPerspective:
      return "perspective";
    case dkRotateShift:
      return "rotation";
    default:
      return "flat";
  }
}

// What a package file holds, in a word: its distortion, or, with a line on standard error
// saying why, that it cannot be used. The layers' headers are checked, their pixels never
// decoded: the listing shows none.
std::string Describe(const TStyleFile& File) {
  try {
    auto stream = TFileStream::OpenRegularFile(File.File.string());
    return DistortionName(ReadStylePackage(*stream, lrProbe));
  } catch (const EStylePackageError& e) {
    ReportSkippedStyle(File.File, e.what());
    return "damaged";
  } catch (const EStreamError& e) {
    ReportSkippedStyle(File.File, e.what());
    return "unreadable";
  }
}

}  // namespace

int RunStylesCommand(std::span<const std::string_view> Arguments) {
  const TCommandLine line(Arguments, {});
  // With no options declared, any word given is refused.
  if (!line.Words().empty()) throw TCommandError{"styles takes no arguments (see --help)"};
  const TStyleFolders folders = DefaultStyleFolders();
  const TStyleFiles found = FindStyleFiles(folders);
  for (const TSkippedStyleFile& skipped : found.Skipped)
    ReportSkippedStyle(skipped.File, skipped.Reason);
  const std::vector<TStyleFile>& files = found.Found;
  if (files.empty()) {
    std::fprintf(stderr, "pictoforge: no styles found in %s or %s\n",
                 folders.Shipped.string().c_str(), folders.User.string().c_str());
    // Finding no styles at all ends with status 1.
    return 1;
  }
  // The column starts at 4, the width of the NAME heading, and widens to the longest name; names
  // "neon" and "watercolor" give 10.
  size_t width = 4;
  for (const TStyleFile& file : files)
    width = std::max(width, file.Name().size());
  // Fixed widths fit the longest values: "shipped" is 7 characters and "perspective" is 11.
  std::printf("%-*s  %-7s  %-11s  %s\n", int(width), "NAME", "KIND", "DISTORTION", "FILE");
  for (const TStyleFile& file : files)
    std::printf("%-*s  %-7s  %-11s  %s\n", int(width), file.Name().c_str(),
                file.User ? "user" : "shipped", Describe(file).c_str(), file.File.string().c_str());
  return 0;
}
