/*
 * Implements "pictoforge convert". RunConvertCommand parses the options and then takes one of two
 * paths: ConvertOne for -o, or ConvertMany for --output-dir. Both paths check the settings, the
 * --style package and any output that is the same file as an input before anything is written.
 * They then hand each TConversion to Convert, which frames the picture as a TSquarePicture and
 * writes the icon output. The batch path plans every job first, marking duplicate or clashing
 * outputs as refusals. RunConversions then shares the jobs out to threads through an atomic
 * counter and reports through TBatchProgress, so one failed picture does not stop the rest.
 */
#include "app/commands/convert_command.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/commands/batch_picture.h"
#include "app/commands/batch_progress.h"
#include "app/commands/command_line.h"
#include "app/commands/framing_options.h"
#include "app/commands/icon_options.h"
#include "app/commands/icon_outputs.h"
#include "app/iconsets/favicon_set.h"
#include "app/styles/style_files.h"
#include "app/styles/styled_icon.h"
#include "runtime/exceptions.h"
#include "runtime/text_compare.h"
#include "scene/core/bitmap.h"

const char* const ConvertCommandHelp =
    "  pictoforge convert INPUT -o OUTPUT [--format FORMAT] [--mac legacy|modern]\n"
    "                     [--style STYLE]\n"
    "      Writes the icon of INPUT's square to OUTPUT (-o or --output). Without\n"
    "      --format the format follows OUTPUT's extension. INPUT - reads the picture from\n"
    "      standard input; OUTPUT - writes the icon to standard output (give --format).\n"
    "        pictoforge convert photo.jpg -o app.ico\n"
    "  pictoforge convert INPUT... --output-dir DIR [--format FORMAT] [--name NAME]\n"
    "                     [--mac legacy|modern] [--jobs N] [--style STYLE]\n"
    "      Converts every INPUT into DIR, each output named after its input, on all\n"
    "      processor cores (or N at a time). Progress goes to standard error; a picture\n"
    "      that fails is reported and the others go on. The format defaults to ico. An\n"
    "      output that would replace one of the inputs is refused.\n"
    "        pictoforge convert shots/*.png --output-dir icons --format icns\n"
    "      FORMAT is one of:\n"
    "        ico      Windows icon: 16 to 128 pixels as bitmaps, 256 as PNG\n"
    "        cur      Windows cursor: 32, 48, 64, 96, 128 and 256 pixels, with the hotspot\n"
    "                 of --hotspot X,Y (0 to 255 each, a pixel of the 256-pixel image,\n"
    "                 scaled to each size; default 0,0, the top left corner)\n"
    "          pictoforge convert pointer.png -o pointer.cur --hotspot 128,128\n"
    "        icns     Mac icon; with --mac modern the PNG layout of current macOS (16 to\n"
    "                 512 at 1x and 2x, up to 1024 pixels), otherwise the legacy layout\n"
    "        png      the 256-pixel icon as a PNG picture\n"
    "        hicolor  a Linux icon theme: DIR/hicolor/NxN/apps/NAME.png for N = 16, 22,\n"
    "                 24, 32, 48, 64, 128, 256 and 512, ready for share/icons\n"
    "          pictoforge convert logo.png --output-dir share/icons --format hicolor \\\n"
    "              --name org.example.App\n"
    "        favicon  a web site's icons in DIR: favicon.ico (16, 32 and 48 pixels, PNG),\n"
    "                 apple-touch-icon.png (180, on white), icon-192.png, icon-512.png,\n"
    "                 icon-maskable-512.png (the picture inside the maskable safe zone, on\n"
    "                 white) and site.webmanifest naming them; prints the <link> lines\n"
    "                 for the page's <head> (one INPUT only)\n"
    "          pictoforge convert logo.png --output-dir site --format favicon\n"
    "        iconset  NAME.iconset in DIR with Apple's names (icon_16x16.png,\n"
    "                 icon_16x16@2x.png ... icon_512x512@2x.png) for iconutil\n"
    "        appiconset  AppIcon.appiconset in DIR for an Xcode asset catalogue:\n"
    "                 Contents.json, the 1024-pixel iOS icon (opaque, on white) and the\n"
    "                 macOS sizes (one INPUT only)\n"
    "          pictoforge convert logo.png --output-dir Assets.xcassets --format appiconset\n"
    "      --sizes LIST chooses the sizes of ico and cur (1 to 256; default 16, 32, 48,\n"
    "      64, 128, 256 for ico), png (one file each, NAME-SIZE.png when several; default 256) and "
    "hicolor\n"
    "      (the theme's sizes): whole numbers separated by commas, or windows for 16, 20,\n"
    "      24, 32, 40, 48, 64, 96 and 256, the sizes Windows 10 and 11 scale icons to.\n"
    "      --ico-png all|large|none chooses which images of an ico or cur are PNG: all\n"
    "      gives the smallest file, large (the default) the 256-pixel one only, none no PNG at "
    "all.\n"
    "        pictoforge convert logo.png -o app.ico --sizes windows --ico-png all\n"
    "      --name NAME names the output (one INPUT only); otherwise INPUT's name is used.\n"
    "      --style STYLE renders the icons through an icon style of the studio, exactly as\n"
    "      its window previews them: a name that pictoforge styles lists, or a .wisp file.\n"
    "      It works with ico, legacy icns and png.\n"
    "        pictoforge convert photo.jpg -o photo.ico --style rounded-square\n"
    "      A picture that is not square is framed by --fit: cover (the default) takes its\n"
    "      centred square, contain the whole picture on a square canvas. --crop X,Y,SIZE\n"
    "      takes the square of SIZE picture pixels whose top left corner is X,Y instead;\n"
    "      --crop auto the largest square over the most detailed part (a face, a logo).\n"
    "      --padding PERCENT leaves a margin inside the icon (0 to 40) and --background\n"
    "      COLOR fills behind the picture: a CSS colour name, #rrggbb, #rrggbbaa or\n"
    "      transparent (the default).\n"
    "        pictoforge convert wide_logo.png -o logo.ico --fit contain --padding 8\n";

namespace {

// The shared icon and framing rules are copied in entry by entry, so a rule added to those tables
// is unknown to convert until it is listed here too.
constexpr TOptionRule ConvertOptions[] = {
    {"--output", true, "-o"}, {"--output-dir", true}, {"--format", true},    {"--mac", true},
    {"--name", true},         {"--jobs", true},       {"--style", true},     IconOptionRules[0],
    IconOptionRules[1],       IconOptionRules[2],     FramingOptionRules[0], FramingOptionRules[1],
    FramingOptionRules[2],    FramingOptionRules[3],
};

// Standard input is read once, whole, so that it can be probed and decoded as a file is.
constexpr int64_t MaxStandardInput = int64_t{1} << 30;

// One planned conversion. InputName is the quoted file name, or "standard input" when Input is the
// /proc path of the in-memory copy.
struct TConversion {
  std::string Input;      // the file the picture is read from
  std::string InputName;  // the input as the user knows it
  std::string Target;     // the file written, or the folder for hicolor
  // The stem the outputs are named after: --name when given, else INPUT's stem.
  std::string Name;
  std::string Shown;    // what the progress names as the output
  // RunConversions reports a non-empty Refusal as a failure instead of converting the job.
  std::string Refusal;  // set when the conversion must not run
};

// Shared read-only by every conversion of one run; Jobs is the number of threads, 1 for -o.
struct TConvertSettings {
  TOutputFormat Format = ofIco;
  TIconOptions Icons;
  int Jobs = 1;
  // The package of --style; empty for plain icons.
  std::string StyleFile;
  TFraming Framing;
};

// "-" as INPUT: standard input, copied into an anonymous file in memory, which the decoders
// then probe and read as they read any picture file (by its /proc name).
std::string StandardInputFile() {
  // Memoised, so a second "-" among the inputs gets the same copy instead of reading an exhausted
  // stream.
  static std::string file;  // standard input can be read once
  if (!file.empty()) return file;
  // Refused for a terminal so the command does not sit waiting for typed input.
  if (isatty(STDIN_FILENO) == 1)
    throw TCommandError{"standard input is a terminal: pipe a picture into it"};
  // A memory-backed file, so the picture can be opened by path like any other input without
  // creating a file in any folder.
  const int fd = memfd_create("pictoforge-input", MFD_CLOEXEC);
  if (fd < 0) throw TCommandError{std::string("cannot read standard input: ") + strerror(errno)};
  char buffer[65536];
  for (int64_t total = 0;;) {
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    // Interrupted reads are retried; any other read error ends the command.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw TCommandError{std::string("cannot read standard input: ") + strerror(errno)};
    if (n == 0) break;
    // The total is checked before the chunk is written, so an oversized input stops as soon as it
    // passes the limit.
    total += n;
    if (total > MaxStandardInput)
      throw TCommandError{"standard input holds more than 1 GB: too much for a picture"};
    if (write(fd, buffer, static_cast<size_t>(n)) != n)
      throw TCommandError{std::string("cannot hold standard input: ") + strerror(errno)};
  }
  // The descriptor is left open for the rest of the run, which keeps this path openable by every
  // decoder that reads it.
  file = "/proc/self/fd/" + std::to_string(fd);
  return file;
}

// A conversion of Input as the command line gave it.
TConversion ConversionOf(const std::string& Input) {
  // Standard input gets the memory file's path as Input and "standard input" as the name in
  // messages; a file keeps its own name, quoted.
  if (Input == StandardStream) return {StandardInputFile(), "standard input", {}, {}, {}, {}};
  return {Input, "'" + Input + "'", {}, {}, {}, {}};
}

// Where a file is stored: two names (through links, hard or symbolic) with the same identity
// are one file.
struct TFileIdentity {
  dev_t Device;
  ino_t Inode;
  // The defaulted ordering compares Device, then Inode, which lets identities key the std::map in
  // TInputFiles.
  auto operator<=>(const TFileIdentity&) const = default;
};

// stat follows symbolic links; a path that cannot be stat-ed, such as an output not yet written,
// has no identity and so never clashes.
std::optional<TFileIdentity> IdentityOf(const std::string& File) {
  struct stat info;
  if (stat(File.c_str(), &info) != 0) return std::nullopt;
  return TFileIdentity{info.st_dev, info.st_ino};
}

// The inputs by identity, so that an output that is one of them is refused before anything
// is written: converting a folder of PNG files into itself would replace each picture by
// its icon.
class TInputFiles {
 public:
  // Inputs without an identity are left out; when two jobs share an input, emplace keeps the first
  // name.
  explicit TInputFiles(const std::vector<TConversion>& Jobs) {
    for (const TConversion& job : Jobs)
      if (const auto identity = IdentityOf(job.Input)) Inputs.emplace(*identity, job.InputName);
  }
  // Why Output must not be written, or nothing.
  std::string Clash(const std::string& Output) const {
    // Writing to standard output can never replace an input.
    if (Output == StandardStream) return {};
    const auto identity = IdentityOf(Output);
    const auto input = identity ? Inputs.find(*identity) : Inputs.end();
    if (input == Inputs.end()) return {};
    return "the output '" + Output + "' is the same file as the input " + input->second +
           ": refusing to overwrite it";
  }

 private:
  std::map<TFileIdentity, std::string> Inputs;
};

// The package --style names, checked before anything is written. Each conversion reads its
// own copy, so that conversions running side by side share no pictures.
std::string StyleFileOf(const TCommandLine& Line, const TIconOptions& Icons) {
  if (!Line.Has("--style")) return {};
  // Styled rendering stops at 256 pixels, so a format or --sizes that needs larger icons is
  // refused before any work.
  if (Icons.Largest > 256)
    throw TCommandError{"--style renders icons up to 256 pixels: use ico, legacy icns or png"};
  try {
    const TStyleFolders folders = DefaultStyleFolders();
    const std::string file = ResolveStyleFile(Line.Value("--style"), folders).string();
    // Loaded here only so that a bad package fails before anything is written; the result is
    // discarded, and each conversion loads its own copy in Convert.
    LoadNamedStyle(file, folders);
    return file;
  } catch (const Exception& e) {
    throw TCommandError{e.what()};
  }
}

bool ModernMac(const TCommandLine& Line) {
  // Defaults to legacy and is validated for every format, ahead of CheckMacOption.
  const std::string mac = Line.Value("--mac", "legacy");
  if (mac != "legacy" && mac != "modern")
    throw TCommandError{"unknown Mac layout '" + mac + "' (use legacy or modern)"};
  return mac == "modern";
}

// --mac chooses between the two Mac layouts; for any other format it would do nothing.
void CheckMacOption(const TCommandLine& Line, TOutputFormat Format) {
  if (Line.Has("--mac") && Format != ofIcns && Format != ofIcnsModern)
    throw TCommandError{"--mac applies to the icns format only"};
}

int JobCount(const TCommandLine& Line, size_t Inputs) {
  // Defaults to the processor count; hardware_concurrency may report 0, hence the floor of 1.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (Line.Has("--jobs")) {
    const std::string text = Line.Value("--jobs");
    // from_chars must consume the whole text and give 1 or more: "4x", "" and "-2" are all
    // refused.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || jobs < 1)
      throw TCommandError{"--jobs needs a whole number of 1 or more, not '" + text + "'"};
  }
  // Never more threads than inputs: --jobs 8 with 3 inputs runs 3.
  return std::min(jobs, static_cast<int>(std::max<size_t>(1, Inputs)));
}

// The format of -o OUTPUT: --format when given, else OUTPUT's extension. An extension that
// names another format than --format is a mistake the user should hear of.
TOutputFormat FormatOfOutput(const TCommandLine& Line, const std::string& Output, bool Modern) {
  if (!Line.Has("--format")) return FormatOfOutputFile(Output, Modern);
  const TOutputFormat format = ParseOutputFormat(Line.Value("--format"), Modern);
  const std::string extension = std::filesystem::path(Output).extension().string();
  // Only the four single-file extensions are compared: "app.png" with --format ico is refused,
  // while an extension outside the four is accepted with whatever --format says.
  for (const TOutputFormat named : {ofIco, ofCur, ofIcns, ofPng})
    if (lx::SameText(extension, OutputExtension(named)) &&
        OutputExtension(named) != OutputExtension(format))
      throw TCommandError{"--format " + Line.Value("--format") + " contradicts the extension of '" +
                          Output + "': change one of them"};
  return format;
}

// Converts one picture; returns the side of its square as stored: icons larger than that
// are scaled up.
int Convert(const TConversion& Job, const TConvertSettings& Settings) {
  const int largest = Settings.Icons.Largest;
  std::optional<TSquarePicture> picture;
  try {
    // Decoding and framing happen in the constructor; its error messages quote the file as
    // Job.Input.
    picture.emplace(Job.Input, largest, Settings.Framing);
  } catch (TCommandError& e) {
    // The file's own name where the user gave it; "standard input" where it came from there.
    const std::string quoted = "'" + Job.Input + "'";
    // For standard input, the quoted /proc path in the message becomes "standard input"; for a
    // file, the two strings are equal and nothing changes.
    if (const size_t at = e.Message.find(quoted); at != std::string::npos)
      e.Message.replace(at, quoted.size(), Job.InputName);
    throw;
  }
  std::optional<TStylePackage> style;
  if (!Settings.StyleFile.empty()) style = LoadNamedStyle(Settings.StyleFile, {});
  WriteIconOutput(*picture, Settings.Format, Settings.Icons, Job.Target, Job.Name,
                  style ? &*style : nullptr);
  // Cutting away a third or more of a picture is seldom what its maker wants: say so.
  if (picture->CoverCut() > 1.0f / 3)
    std::fprintf(stderr, "pictoforge: cut %ld %% of %s; use --fit contain to keep all of it\n",
                 std::lround(picture->CoverCut() * 100), Job.InputName.c_str());
  // Callers compare this side with Icons.Largest to tell the user that icons were scaled up.
  return picture->OriginalSide();
}

// The failure of one conversion as one line.
std::string FailureMessage(const TConversion& Job, const std::exception_ptr& Failure) {
  // Rethrowing sorts the failure by type: a TCommandError already names its input, while other
  // exceptions get InputName put in front.
  try {
    std::rethrow_exception(Failure);
  } catch (const TCommandError& e) {
    return e.Message;
  } catch (const std::exception& e) {
    return Job.InputName + ": " + e.what();
  }
}

bool IsFolder(const std::string& Path) {
  // Any error counts as not a folder, so an -o path that does not exist yet passes.
  std::error_code error;
  return std::filesystem::is_directory(Path, error);
}

int ConvertOne(const TCommandLine& Line, bool Modern) {
  // -o and --output-dir exclude each other, and -o takes exactly one INPUT.
  if (Line.Words().size() != 1 || Line.Has("--output-dir"))
    throw TCommandError{"-o OUTPUT takes one INPUT; for several use --output-dir DIR"};
  if (Line.Has("--name"))
    throw TCommandError{
        "--name names the outputs of --output-dir: -o OUTPUT already names the file"};
  const std::string output = Line.Value("--output");
  if (IsFolder(output))
    throw TCommandError{"'" + output +
                        "' is a folder: -o names the file to write (use --output-dir to write "
                        "into a folder)"};
  const TOutputFormat format = FormatOfOutput(Line, output, Modern);
  if (WritesFolder(format))
    throw TCommandError{OutputFormatName(format) + " writes a folder: give --output-dir"};
  CheckMacOption(Line, format);
  // Checked before any work, so a binary icon is never written to a terminal.
  if (output == StandardStream && isatty(STDOUT_FILENO) == 1)
    throw TCommandError{"standard output is a terminal: send the icon to a file or a pipe"};
  const TIconOptions icons = IconOptionsOf(Line, format);
  // A png with several --sizes makes several files, while standard output can carry only one.
  if (output == StandardStream && OutputFiles(format, icons, output, {}).size() > 1)
    throw TCommandError{"several PNG sizes make several files: give -o FILE or --output-dir"};
  // A single job runs on one thread; StyleFileOf and FramingOf validate their options before the
  // conversion starts.
  const TConvertSettings settings{format, icons, 1, StyleFileOf(Line, icons), FramingOf(Line)};
  TConversion job = ConversionOf(Line.Words()[0]);
  // Target and the name shown to the user are both the -o path.
  job.Target = job.Shown = output;
  // A one-job TInputFiles is enough to refuse, for example, "convert a.png -o a.png --format png",
  // including when the two names are hard or symbolic links to one file.
  if (const std::string clash = TInputFiles({job}).Clash(output); !clash.empty())
    throw TCommandError{clash};
  try {
    const int side = Convert(job, settings);
    // A picture with a 100-pixel square and Largest 256 gets this warning, because its 128 and 256
    // icons are enlarged.
    if (side < icons.Largest)
      std::fprintf(stderr,
                   "pictoforge: %s has a square of %d pixels: the icons larger than that are "
                   "scaled up\n",
                   job.InputName.c_str(), side);
  } catch (const Exception& e) {
    throw TCommandError{e.what()};
  }
  return 0;
}

// The is_directory check also refuses a path that exists but is not a folder.
void PrepareFolder(const std::string& Folder) {
  std::error_code error;
  std::filesystem::create_directories(Folder, error);
  if (error || !std::filesystem::is_directory(Folder, error))
    throw TCommandError{"cannot create the folder '" + Folder + "'" +
                        (error ? ": " + error.message() : "")};
  // Write and search permission are both needed to create files inside; checking here fails once,
  // not once per picture.
  if (access(Folder.c_str(), W_OK | X_OK) != 0)
    throw TCommandError{"cannot write into '" + Folder + "': " + std::strerror(errno)};
}

std::vector<TConversion> PlanConversions(const TCommandLine& Line, TOutputFormat Format,
                                         const TIconOptions& Icons) {
  const std::string folder = Line.Value("--output-dir");
  // --name names a single output, so it needs a single INPUT.
  if (Line.Has("--name") && Line.Words().size() != 1)
    throw TCommandError{"--name names one output: give one INPUT"};
  std::vector<TConversion> jobs;
  // Maps each shown output to the first input writing it. For example, a/logo.png and b/logo.png
  // both aim at DIR/logo.ico, so the second is refused.
  std::map<std::string, std::string> claimed;  // output -> the input that writes it
  for (const std::string& input : Line.Words()) {
    // Standard input has no file name for a stem, so --name is required.
    if (input == StandardStream && !Line.Has("--name"))
      throw TCommandError{"standard input has no name to name its output after: give --name"};
    TConversion job = ConversionOf(input);
    job.Name = Line.Value("--name", std::filesystem::path(input).stem().string());
    // Set formats write fixed names into the folder; the first of OutputFiles stands for the set
    // in progress lines, and for iconset its parent, the NAME.iconset folder, does.
    if (Format == ofFavicon || Format == ofIconset || Format == ofAppIconSet) {
      job.Target = folder;
      job.Shown = OutputFiles(Format, Icons, folder, job.Name).front();
      if (Format == ofIconset) job.Shown = std::filesystem::path(job.Shown).parent_path();
    } else if (Format == ofHicolor) {
      job.Target = folder;
      // The "*" stands for every size folder, giving one progress name for the whole theme.
      job.Shown =
          (std::filesystem::path(folder) / "hicolor" / "*" / "apps" / (job.Name + ".png")).string();
    } else {
      job.Target = (std::filesystem::path(folder) / (job.Name + OutputExtension(Format))).string();
      job.Shown = job.Target;
      // Several png sizes become NAME-SIZE.png files, so a pattern names them all in the progress
      // line.
      if (Icons.Sizes.size() > 1 && Format == ofPng)
        job.Shown = (std::filesystem::path(folder) / (job.Name + "-*.png")).string();
    }
    const auto [first, inserted] = claimed.emplace(job.Shown, input);
    if (!inserted)
      job.Refusal = "'" + input + "' would overwrite '" + job.Shown + "', written from '" +
                    first->second + "': rename one of them";
    jobs.push_back(std::move(job));
  }
  // Identities are taken once planning is done; then every output file of every job, not only the
  // shown one, is checked against all inputs, and an earlier refusal is kept.
  const TInputFiles inputs(jobs);
  for (TConversion& job : jobs)
    for (const std::string& output : OutputFiles(Format, Icons, job.Target, job.Name))
      if (job.Refusal.empty()) job.Refusal = inputs.Clash(output);
  return jobs;
}

// Runs the conversions on Settings.Jobs threads; returns how many pictures were scaled up.
int RunConversions(const std::vector<TConversion>& Jobs, const TConvertSettings& Settings,
                   TBatchProgress& Progress) {
  // Each fetch-and-increment gives a thread an index no other thread gets, until every job has
  // been taken.
  std::atomic<size_t> next{0};
  std::atomic<int> scaledUp{0};
  const auto work = [&] {
    for (size_t i = next++; i < Jobs.size(); i = next++) {
      const TConversion& job = Jobs[i];
      // Refused jobs count as failures without being converted.
      if (!job.Refusal.empty()) {
        Progress.Failed(job.Refusal);
        continue;
      }
      Progress.Started(job.InputName);
      try {
        // Atomic because conversions on several threads may finish with a scaled-up picture at
        // once.
        if (Convert(job, Settings) < Settings.Icons.Largest) ++scaledUp;
        Progress.Succeeded(job.InputName, job.Shown);
      } catch (...) {
        Progress.Failed(FailureMessage(job, std::current_exception()));
      }
    }
  };
  {
    // The calling thread works too, hence Jobs - 1 extra threads; leaving the block joins the
    // jthreads, so scaledUp is final when it is returned.
    std::vector<std::jthread> workers;
    for (int i = 1; i < Settings.Jobs; ++i)
      workers.emplace_back(work);
    work();
  }
  return scaledUp;
}

int ConvertMany(const TCommandLine& Line, bool Modern) {
  if (Line.Words().empty()) throw TCommandError{"convert needs at least one INPUT"};
  TConvertSettings settings;
  // ico when --format is not given.
  settings.Format = ParseOutputFormat(Line.Value("--format", "ico"), Modern);
  CheckMacOption(Line, settings.Format);
  settings.Icons = IconOptionsOf(Line, settings.Format);
  settings.Jobs = JobCount(Line, Line.Words().size());
  settings.StyleFile = StyleFileOf(Line, settings.Icons);
  settings.Framing = FramingOf(Line);
  // Planning comes before the folder is created, so a plan refused as a whole, such as --name with
  // several inputs, leaves no folder behind.
  const std::vector<TConversion> jobs = PlanConversions(Line, settings.Format, settings.Icons);
  PrepareFolder(Line.Value("--output-dir"));
  TBatchProgress progress(static_cast<int>(jobs.size()), stderr, TerminalColumnsOf(stderr));
  // One line for all the pictures that are scaled up, not one each.
  if (const int scaledUp = RunConversions(jobs, settings, progress); scaledUp > 0) {
    const int largest = settings.Icons.Largest;
    progress.Note(std::to_string(scaledUp) + (scaledUp == 1 ? " picture has" : " pictures have") +
                  " a square smaller than " + std::to_string(largest) +
                  " pixels: the icons larger than it are scaled up");
  }
  progress.Finish();
  // What a page needs to use the set, ready to paste.
  if (settings.Format == ofFavicon && progress.Failures() == 0)
    std::fputs(FaviconLinks().c_str(), stdout);
  // Status 1 when any picture failed or was refused; the favicon <link> lines above are printed
  // only when none did.
  return progress.Failures() > 0 ? 1 : 0;
}

}  // namespace

int RunConvertCommand(std::span<const std::string_view> Arguments) {
  // The Mac layout is parsed first, because choosing the format in either path depends on it.
  const TCommandLine line(Arguments, ConvertOptions);
  const bool modern = ModernMac(line);
  // -o takes priority, and ConvertOne then refuses --output-dir if it is given too.
  if (line.Has("--output")) return ConvertOne(line, modern);
  if (!line.Has("--output-dir"))
    throw TCommandError{"convert needs INPUT and -o OUTPUT, or INPUT... and --output-dir DIR"};
  return ConvertMany(line, modern);
}
