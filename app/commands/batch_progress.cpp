#include "app/commands/batch_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int BarWidth = 24;
constexpr const char* ClearLine = "\r\033[K";
// What stands for the cut-off start of a name too long for the line.
constexpr const char* Ellipsis = "\u2026";

// Columns of UTF-8 text, one for each character.
int ColumnsOf(const std::string& Text) {
  return static_cast<int>(std::count_if(Text.begin(), Text.end(), [](char C) {
    return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
  }));
}

// The last Columns characters of Text.
std::string LastColumns(const std::string& Text, int Columns) {
  size_t start = Text.size();
  for (int taken = 0; start > 0 && taken < Columns;) {
    --start;
    if ((static_cast<unsigned char>(Text[start]) & 0xC0) != 0x80) ++taken;
  }
  return Text.substr(start);
}

std::string Fixed(double Value, int Decimals) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, Decimals);
  return std::string(text, result.ptr);
}

}  // namespace

TTerminalColumns TerminalColumnsOf(std::FILE* File) {
  const int fd = fileno(File);
  if (fd < 0 || isatty(fd) != 1) return {};
  return [fd] {
    winsize size{};
    if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return int(size.ws_col);
    const char* columns = std::getenv("COLUMNS");
    const int fromEnvironment = columns ? std::atoi(columns) : 0;
    return fromEnvironment > 0 ? fromEnvironment : 80;
  };
}

TBatchProgress::TBatchProgress(int Total, std::FILE* Out, TTerminalColumns Columns)
    : Out(Out), Columns(std::move(Columns)), Terminal(bool(this->Columns)), Total(Total) {}

void TBatchProgress::Started(const std::string& Input) {
  const std::lock_guard guard(Lock);
  Current = Input;
  if (Terminal) DrawStatus();
}

void TBatchProgress::Succeeded(const std::string& Input, const std::string& Output) {
  const std::lock_guard guard(Lock);
  ++Done;
  if (Terminal)
    DrawStatus();
  else
    PrintLine("[" + std::to_string(Done) + "/" + std::to_string(Total) + "] " + Input + " -> " +
              Output);
}

void TBatchProgress::Failed(const std::string& Message) {
  const std::lock_guard guard(Lock);
  ++Done;
  ++FailureCount;
  PrintLine("pictoforge: " + Message);
}

void TBatchProgress::Note(const std::string& Message) {
  const std::lock_guard guard(Lock);
  PrintLine("pictoforge: " + Message);
}

void TBatchProgress::Finish() {
  const std::lock_guard guard(Lock);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  std::string line = "converted " + std::to_string(Total - FailureCount) + " of " +
                     std::to_string(Total) + " in " + Fixed(seconds, 1) + " s";
  if (FailureCount > 0) line += ", " + std::to_string(FailureCount) + " failed";
  if (Terminal) std::fputs(ClearLine, Out);
  std::fprintf(Out, "%s\n", line.c_str());
  std::fflush(Out);
}

// A line of its own; on a terminal the status line is cleared first and drawn again below.
void TBatchProgress::PrintLine(const std::string& Line) {
  if (Terminal) std::fputs(ClearLine, Out);
  std::fprintf(Out, "%s\n", Line.c_str());
  if (Terminal) DrawStatus();
  std::fflush(Out);
}

// The line takes one column less than the terminal has: text in the last column makes some
// terminals wrap, and the redrawn line would then scroll.
void TBatchProgress::DrawStatus() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  const std::string rate = seconds > 0 ? Fixed(Done / seconds, 1) : "0.0";
  const int percent = Total > 0 ? Done * 100 / Total : 100;
  const std::string counts = std::to_string(Done) + "/" + std::to_string(Total) + " " +
                             (percent < 10    ? "  "
                              : percent < 100 ? " "
                                              : "") +
                             std::to_string(percent) + "%  " + rate + "/s";
  const int room = std::max(Columns() - 1, 1);
  // The bar gives way first, down to nothing, then the picture's name loses its start.
  const int barWidth = std::clamp((room - int(counts.size()) - 3) / 3, 0, BarWidth);
  std::string line;
  if (barWidth >= 4) {
    const int filled = Total > 0 ? Done * barWidth / Total : barWidth;
    line =
        "[" + std::string(size_t(filled), '#') + std::string(size_t(barWidth - filled), '.') + "] ";
  }
  line += counts;
  const int nameRoom = room - ColumnsOf(line) - 2;
  if (nameRoom >= 2 && !Current.empty())
    line += "  " + (ColumnsOf(Current) <= nameRoom ? Current
                                                   : Ellipsis + LastColumns(Current, nameRoom - 1));
  if (ColumnsOf(line) > room) line.resize(size_t(room));  // only ASCII is left at this width
  std::fprintf(Out, "%s%s", ClearLine, line.c_str());
  std::fflush(Out);
}
