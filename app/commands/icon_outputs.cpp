/*
 * Works out which files an icon format produces and writes them. WriteIconOutput draws sizes
 * through a TIconSource, so a size used by several files is rendered only once. It then takes one
 * of three paths: the files of a platform icon set, several plain PNGs (hicolor, or a PNG with
 * more than one size), or a single file built in memory. Outputs of several files go through
 * WriteFiles, which stages every file before any of them replaces its target. Single files are
 * saved atomically or written to standard output. The name, extension and largest-size helpers let
 * commands check and name an output before anything is written.
 */
#include "app/commands/icon_outputs.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/commands/batch_picture.h"
#include "app/commands/command_line.h"
#include "app/commands/icon_options.h"
#include "app/commands/icon_source.h"
#include "app/iconfiles/atomic_file.h"
#include "app/iconfiles/cur_writer.h"
#include "app/iconfiles/icns_modern_writer.h"
#include "app/iconfiles/icns_writer.h"
#include "app/iconfiles/ico_writer.h"
#include "app/iconfiles/temporary_files.h"
#include "app/iconsets/appiconset.h"
#include "app/iconsets/favicon_set.h"
#include "app/iconsets/iconset.h"
#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/text_compare.h"
#include "scene/core/bitmap.h"
#include "scene/core/filter.h"

namespace {

// Encodes into memory through the default filter. FileName is used only in the error message.
std::string PngBytes(TlxBitmap& Image, const std::string& FileName) {
  TMemoryStream png;
  if (!CreateDefaultFilter()->SaveToStream(png, Image, "png", {}))
    throw EWriteError("Cannot encode the PNG image for \"" + FileName + "\"");
  return png.Bytes();
}

// The returned function captures Bytes by reference, so it may be called only while that string is
// still alive.
std::function<void(TStream&)> Writing(const std::string& Bytes) {
  return [&Bytes](TStream& Out) { Out.WriteString(Bytes); };
}

void CreateFolders(const std::filesystem::path& Folder) {
  std::error_code error;
  // With the error_code form, a folder that already exists is not an error.
  std::filesystem::create_directories(Folder, error);
  if (error)
    throw EFCreateError("Cannot create folder \"" + Folder.string() + "\". " + error.message());
}

// A hidden folder of its own in the output folder, for the files of a set being written;
// removed with whatever is still in it, also when a signal ends the run.
class TStagingFolder {
 public:
  explicit TStagingFolder(const std::string& Folder) {
    CreateFolders(Folder);
    const std::string stem = (std::filesystem::path(Folder) / ".pictoforge.").string();
    // Candidate names combine the process id with an attempt number. EEXIST means the name is
    // taken, so the next number is tried. Any other error, or reaching attempt 100, throws. The
    // loop ends once Path is set.
    for (int attempt = 0; Path.empty(); ++attempt) {
      const std::string candidate =
          stem + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
      if (CreateTemporaryFolder(candidate))
        Path = candidate;
      else if (errno != EEXIST || attempt == 100)
        throw EFCreateError("Cannot create folder \"" + candidate + "\". " + std::strerror(errno));
    }
  }
  // The destructor also runs when BytesOf or Commit throws, so staged copies never outlive a
  // failed write.
  ~TStagingFolder() { RemoveTemporary(Path); }
  const std::string& Name() const { return Path; }

 private:
  std::string Path;
};

// Every file is written in full in the staging folder in Folder before any is moved into
// place, so a failure leaves the files there as they were.
void WriteFiles(const std::string& Folder, const std::vector<std::string>& Files,
                const std::function<std::string(size_t Index)>& BytesOf) {
  const TStagingFolder staging(Folder);
  TFileReplacements replacements;
  // Every file's bytes are produced and staged here. An encoding failure throws before Commit, so
  // no target has been touched.
  for (size_t i = 0; i < Files.size(); ++i)
    replacements.Add(Files[i], rmOverwrite, Writing(BytesOf(i)), staging.Name());
  // Targets can sit in folders that do not exist yet, such as hicolor/16x16/apps, and these must
  // exist before Commit moves files into them.
  for (const std::string& file : Files)
    CreateFolders(std::filesystem::path(file).parent_path());
  replacements.Commit();
}

// The files of the platform's icon sets; none for the other formats.
std::vector<TSetFile> SetFiles(TOutputFormat Format, const TIconOptions& Options,
                               const std::string& Name) {
  // Only the three platform sets return files. WritesFolder calls this with empty options and an
  // empty name only to learn whether the list is empty.
  switch (Format) {
    case ofFavicon:
      return FaviconSet(Options.Background);
    case ofIconset:
      return IconsetFiles(Name);
    case ofAppIconSet:
      return AppIconSetFiles(Options.Background);
    default:
      return {};
  }
}

// The bytes of an icon file in one of the formats that write a single file.
std::string IconFileBytes(TIconSource& Icons, TOutputFormat Format, const TIconOptions& Options,
                          const std::string& Target) {
  switch (Format) {
    case ofIcnsModern:
      // The modern layout asks for sizes through a callback, so it draws only the sizes it stores.
      return BuildModernIcns([&](int Size) -> TlxBitmap& { return Icons(Size); });
    case ofIcns:
      // The legacy layout always stores these five sizes, whatever Options.Sizes holds.
      return lx::detail::BuildIcns({&Icons(16), &Icons(32), &Icons(48), &Icons(128), &Icons(256)});
    case ofPng:
      // Only a PNG with one size gets here, because WriteIconOutput sends a PNG with several sizes
      // down the multi-file path first.
      return PngBytes(Icons(Options.Sizes.front()), Target);
    default: {
      std::vector<TlxBitmap*> images;
      for (const int size : Options.Sizes)
        images.push_back(&Icons(size));
      // The images follow the order of Options.Sizes.
      if (Format == ofCur) return BuildCur(images, Options.IcoPng, Options.Hotspot);
      return BuildIco(images, Options.IcoPng);
    }
  }
}

void WriteStandardOutput(const std::string& Bytes) {
  // write may take fewer bytes than it was given, so the loop resumes at done. EINTR retries,
  // while zero or another error throws with errno's text.
  for (size_t done = 0; done < Bytes.size();) {
    const ssize_t n = write(STDOUT_FILENO, Bytes.data() + done, Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw EWriteError(std::string("Cannot write standard output. ") + std::strerror(errno));
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string OutputFormatName(TOutputFormat Format) {
  switch (Format) {
    case ofIco:
      return "ico";
    case ofCur:
      return "cur";
    case ofIcns:
    case ofIcnsModern:
      return "icns";
    case ofPng:
      return "png";
    case ofHicolor:
      return "hicolor";
    case ofFavicon:
      return "favicon";
    case ofIconset:
      return "iconset";
    case ofAppIconSet:
      return "appiconset";
  }
  // Reached only for a value outside the enum, which gets an empty name.
  return {};
}

TOutputFormat ParseOutputFormat(std::string_view Name, bool Modern) {
  if (lx::SameText(Name, "ico")) return ofIco;
  if (lx::SameText(Name, "cur")) return ofCur;
  // "icns" alone chooses between two layouts, and OutputFormatName maps both back to "icns".
  if (lx::SameText(Name, "icns")) return Modern ? ofIcnsModern : ofIcns;
  if (lx::SameText(Name, "png")) return ofPng;
  if (lx::SameText(Name, "hicolor")) return ofHicolor;
  if (lx::SameText(Name, "favicon")) return ofFavicon;
  if (lx::SameText(Name, "iconset")) return ofIconset;
  if (lx::SameText(Name, "appiconset")) return ofAppIconSet;
  throw TCommandError{"unknown format '" + std::string(Name) +
                      "' (use ico, cur, icns, png, hicolor, favicon, iconset or appiconset)"};
}

TOutputFormat FormatOfOutputFile(const std::string& FileName, bool Modern) {
  // extension() keeps the dot, which substr(1) drops, so "logo.ICO" gives "ICO" and matches ico.
  // "logo" has no extension and is refused. A folder format, as in "site.favicon", is refused in
  // favour of --output-dir.
  const std::string extension = std::filesystem::path(FileName).extension().string();
  if (extension.empty())
    throw TCommandError{"cannot tell the format of '" + FileName + "': give --format"};
  const TOutputFormat format = ParseOutputFormat(std::string_view(extension).substr(1), Modern);
  if (WritesFolder(format))
    throw TCommandError{OutputFormatName(format) + " writes a folder: give --output-dir"};
  return format;
}

std::string OutputExtension(TOutputFormat Format) {
  switch (Format) {
    case ofIco:
      return ".ico";
    case ofCur:
      return ".cur";
    case ofIcns:
    case ofIcnsModern:
      return ".icns";
    case ofPng:
      return ".png";
    case ofHicolor:
    case ofFavicon:
    case ofIconset:
    case ofAppIconSet:
      break;
  }
  return {};
}

// This is the size IconOptionsOf uses as Largest when a format has no --sizes list.
int LargestIconSize(TOutputFormat Format) {
  switch (Format) {
    case ofIcnsModern:
    case ofIconset:
    case ofAppIconSet:
      return 1024;
    case ofHicolor:
    case ofFavicon:
      return 512;
    default:
      return 256;
  }
}

std::string HicolorIconFile(const std::string& Folder, int Size, const std::string& Name) {
  const std::string size = std::to_string(Size);
  return (std::filesystem::path(Folder) / "hicolor" / (size + "x" + size) / "apps" /
          (Name + ".png"))
      .string();
}

bool WritesFolder(TOutputFormat Format) {
  // The options and the name are empty because only whether the set has any files matters here.
  return Format == ofHicolor || !SetFiles(Format, {}, {}).empty();
}

std::vector<std::string> OutputFiles(TOutputFormat Format, const TIconOptions& Options,
                                     const std::string& Target, const std::string& Name) {
  std::vector<std::string> files;
  // Each set file's Path is relative to the folder Target, so a Path P becomes Target/P.
  if (const std::vector<TSetFile> set = SetFiles(Format, Options, Name); !set.empty()) {
    for (const TSetFile& file : set)
      files.push_back((std::filesystem::path(Target) / file.Path).string());
  } else if (Format == ofHicolor) {
    for (const int size : Options.Sizes)
      files.push_back(HicolorIconFile(Target, size, Name));
  } else if (Format == ofPng && Options.Sizes.size() > 1) {
    const std::filesystem::path target(Target);
    for (const int size : Options.Sizes)
      files.push_back((target.parent_path() / (target.stem().string() + "-" + std::to_string(size) +
                                               target.extension().string()))
                          .string());
  } else {
    files.push_back(Target);
  }
  return files;
}

void WriteIconOutput(TSquarePicture& Picture, TOutputFormat Format, const TIconOptions& Options,
                     const std::string& Target, const std::string& Name,
                     const TStylePackage* Style) {
  TIconSource icons(Picture, Style);
  const std::vector<std::string> files = OutputFiles(Format, Options, Target, Name);
  // This calls SetFiles with the same arguments as OutputFiles did, so index i names the same file
  // in both set and files.
  if (const std::vector<TSetFile> set = SetFiles(Format, Options, Name); !set.empty()) {
    const TImageOfSize image = [&](int Size) -> TlxBitmap& { return icons(Size); };
    return WriteFiles(Target, files, [&](size_t Index) { return set[Index].Make(image); });
  }
  // Sets have already returned above, so more than one file here means hicolor or a multi-size
  // PNG. Both build files in the order of Options.Sizes, which is why Index also picks the size.
  if (Format == ofHicolor || files.size() > 1) {
    const std::string folder =
        Format == ofHicolor ? Target : std::filesystem::path(Target).parent_path().string();
    // A Target without a folder part, such as "logo.png", has an empty parent path, so staging
    // happens in ".".
    return WriteFiles(folder.empty() ? "." : folder, files, [&](size_t Index) {
      return PngBytes(icons(Options.Sizes[Index]), files[Index]);
    });
  }
  const std::string bytes = IconFileBytes(icons, Format, Options, Target);
  // Only formats that write one file reach this point, so standard output always receives a single
  // file's bytes.
  if (Target == StandardStream) return WriteStandardOutput(bytes);
  SaveFileAtomically(Target, Writing(bytes));
}
