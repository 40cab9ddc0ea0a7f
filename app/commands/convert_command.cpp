#include "app/commands/convert_command.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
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
#include "app/commands/icon_outputs.h"
#include "app/styles/style_files.h"
#include "app/styles/styled_icon.h"
#include "runtime/exceptions.h"
#include "scene/core/bitmap.h"

const char* const ConvertCommandHelp =
    "  pictoforge convert INPUT -o OUTPUT [--format FORMAT] [--mac legacy|modern]\n"
    "      Writes the icon of the centred square of INPUT to OUTPUT. Without --format the\n"
    "      format follows OUTPUT's extension.\n"
    "        pictoforge convert photo.jpg -o app.ico\n"
    "  pictoforge convert INPUT... --output-dir DIR [--format FORMAT] [--name NAME]\n"
    "                     [--mac legacy|modern] [--jobs N]\n"
    "      Converts every INPUT into DIR, each output named after its input, on all\n"
    "      processor cores (or N at a time). Progress goes to standard error; a picture\n"
    "      that fails is reported and the others go on. The format defaults to ico.\n"
    "        pictoforge convert shots/*.png --output-dir icons --format icns\n"
    "      FORMAT is one of:\n"
    "        ico      Windows icon: 16 to 128 pixels as bitmaps, 256 as PNG\n"
    "        icns     Mac icon; with --mac modern the PNG layout of current macOS (16 to\n"
    "                 512 at 1x and 2x, up to 1024 pixels), otherwise the legacy layout\n"
    "        png      the 256-pixel icon as a PNG picture\n"
    "        hicolor  a Linux icon theme: DIR/hicolor/NxN/apps/NAME.png for N = 16, 22,\n"
    "                 24, 32, 48, 64, 128, 256 and 512, ready for share/icons\n"
    "          pictoforge convert logo.png --output-dir share/icons --format hicolor \\\n"
    "              --name org.example.App\n"
    "      --name NAME names the output (one INPUT only); otherwise INPUT's name is used.\n"
    "      --style STYLE renders the icons through an icon style of the studio, exactly as\n"
    "      its window previews them: a name that pictoforge styles lists, or a .wisp file.\n"
    "      It works with ico, legacy icns and png.\n"
    "        pictoforge convert photo.jpg -o photo.ico --style rounded-square\n";

namespace {

constexpr TOptionRule ConvertOptions[] = {
    {"--output", true, "-o"}, {"--output-dir", true}, {"--format", true}, {"--mac", true},
    {"--name", true},         {"--jobs", true},       {"--style", true},
};

struct TConversion {
  std::string Input;
  std::string Target;  // the file written, or the folder for hicolor
  std::string Name;
  std::string Shown;    // what the progress names as the output
  std::string Refusal;  // set when the conversion must not run
};

struct TConvertSettings {
  TOutputFormat Format = ofIco;
  int Jobs = 1;
  // The package of --style; empty for plain icons.
  std::string StyleFile;
};

// The package --style names, checked before anything is written. Each conversion reads its
// own copy, so that conversions running side by side share no pictures.
std::string StyleFileOf(const TCommandLine& Line, TOutputFormat Format) {
  if (!Line.Has("--style")) return {};
  if (LargestIconSize(Format) > 256)
    throw TCommandError{"--style renders icons up to 256 pixels: use ico, legacy icns or png"};
  try {
    const TStyleFolders folders = DefaultStyleFolders();
    const std::string file = ResolveStyleFile(Line.Value("--style"), folders).string();
    LoadNamedStyle(file, folders);
    return file;
  } catch (const Exception& e) {
    throw TCommandError{e.what()};
  }
}

bool ModernMac(const TCommandLine& Line) {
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
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (Line.Has("--jobs")) {
    const std::string text = Line.Value("--jobs");
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || jobs < 1)
      throw TCommandError{"--jobs needs a whole number of 1 or more, not '" + text + "'"};
  }
  return std::min(jobs, static_cast<int>(std::max<size_t>(1, Inputs)));
}

// Converts one picture; returns the remark about scaling up, if the picture needed it.
std::string Convert(const TConversion& Job, const TConvertSettings& Settings) {
  const int largest = LargestIconSize(Settings.Format);
  TSquarePicture picture(Job.Input, largest);
  std::optional<TStylePackage> style;
  if (!Settings.StyleFile.empty()) style = LoadNamedStyle(Settings.StyleFile, {});
  WriteIconOutput(picture, Settings.Format, Job.Target, Job.Name, style ? &*style : nullptr);
  if (picture.OriginalSide() >= largest) return {};
  return "'" + Job.Input + "' has a square of " + std::to_string(picture.OriginalSide()) +
         " pixels: the icons larger than that are scaled up";
}

// The failure of one conversion as one line.
std::string FailureMessage(const TConversion& Job, const std::exception_ptr& Failure) {
  try {
    std::rethrow_exception(Failure);
  } catch (const TCommandError& e) {
    return e.Message;
  } catch (const std::exception& e) {
    return "'" + Job.Input + "': " + e.what();
  }
}

int ConvertOne(const TCommandLine& Line, bool Modern) {
  if (Line.Words().size() != 1 || Line.Has("--output-dir"))
    throw TCommandError{"-o OUTPUT takes one INPUT; for several use --output-dir DIR"};
  const std::string output = Line.Value("--output");
  const TOutputFormat format = Line.Has("--format")
                                   ? ParseOutputFormat(Line.Value("--format"), Modern)
                                   : FormatOfOutputFile(output, Modern);
  if (format == ofHicolor) throw TCommandError{"hicolor writes a folder: give --output-dir"};
  CheckMacOption(Line, format);
  const TConvertSettings settings{format, 1, StyleFileOf(Line, format)};
  const TConversion job{Line.Words()[0], output, {}, output, {}};
  try {
    const std::string remark = Convert(job, settings);
    if (!remark.empty()) std::fprintf(stderr, "pictoforge: %s\n", remark.c_str());
  } catch (const Exception& e) {
    throw TCommandError{e.what()};
  }
  return 0;
}

void PrepareFolder(const std::string& Folder) {
  std::error_code error;
  std::filesystem::create_directories(Folder, error);
  if (error || !std::filesystem::is_directory(Folder, error))
    throw TCommandError{"cannot create the folder '" + Folder + "'" +
                        (error ? ": " + error.message() : "")};
  if (access(Folder.c_str(), W_OK | X_OK) != 0)
    throw TCommandError{"cannot write into '" + Folder + "': " + std::strerror(errno)};
}

std::vector<TConversion> PlanConversions(const TCommandLine& Line, TOutputFormat Format) {
  const std::string folder = Line.Value("--output-dir");
  if (Line.Has("--name") && Line.Words().size() != 1)
    throw TCommandError{"--name names one output: give one INPUT"};
  std::vector<TConversion> jobs;
  std::map<std::string, std::string> claimed;  // output -> the input that writes it
  for (const std::string& input : Line.Words()) {
    TConversion job{input, {}, Line.Value("--name"), {}, {}};
    if (job.Name.empty()) job.Name = std::filesystem::path(input).stem().string();
    if (Format == ofHicolor) {
      job.Target = folder;
      job.Shown =
          (std::filesystem::path(folder) / "hicolor" / "*" / "apps" / (job.Name + ".png")).string();
    } else {
      job.Target = (std::filesystem::path(folder) / (job.Name + OutputExtension(Format))).string();
      job.Shown = job.Target;
    }
    const auto [first, inserted] = claimed.emplace(job.Shown, input);
    if (!inserted)
      job.Refusal = "'" + input + "' would overwrite '" + job.Shown + "', written from '" +
                    first->second + "': rename one of them";
    jobs.push_back(std::move(job));
  }
  return jobs;
}

void RunConversions(const std::vector<TConversion>& Jobs, const TConvertSettings& Settings,
                    TBatchProgress& Progress) {
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t i = next++; i < Jobs.size(); i = next++) {
      const TConversion& job = Jobs[i];
      if (!job.Refusal.empty()) {
        Progress.Failed(job.Refusal);
        continue;
      }
      Progress.Started(job.Input);
      try {
        const std::string remark = Convert(job, Settings);
        if (!remark.empty()) Progress.Note(remark);
        Progress.Succeeded(job.Input, job.Shown);
      } catch (...) {
        Progress.Failed(FailureMessage(job, std::current_exception()));
      }
    }
  };
  std::vector<std::jthread> workers;
  for (int i = 1; i < Settings.Jobs; ++i)
    workers.emplace_back(work);
  work();
}

int ConvertMany(const TCommandLine& Line, bool Modern) {
  if (Line.Words().empty()) throw TCommandError{"convert needs at least one INPUT"};
  TConvertSettings settings;
  settings.Format = ParseOutputFormat(Line.Value("--format", "ico"), Modern);
  CheckMacOption(Line, settings.Format);
  settings.Jobs = JobCount(Line, Line.Words().size());
  settings.StyleFile = StyleFileOf(Line, settings.Format);
  const std::vector<TConversion> jobs = PlanConversions(Line, settings.Format);
  PrepareFolder(Line.Value("--output-dir"));
  TBatchProgress progress(static_cast<int>(jobs.size()), stderr, isatty(STDERR_FILENO) == 1);
  RunConversions(jobs, settings, progress);
  progress.Finish();
  return progress.Failures() > 0 ? 1 : 0;
}

}  // namespace

int RunConvertCommand(std::span<const std::string_view> Arguments) {
  const TCommandLine line(Arguments, ConvertOptions);
  const bool modern = ModernMac(line);
  if (line.Has("--output")) return ConvertOne(line, modern);
  if (!line.Has("--output-dir"))
    throw TCommandError{"convert needs INPUT and -o OUTPUT, or INPUT... and --output-dir DIR"};
  return ConvertMany(line, modern);
}
