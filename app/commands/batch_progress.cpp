#include "app/commands/batch_progress.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int BarWidth = 24;
constexpr const char* ClearLine = "\r\033[K";

std::string Fixed(double Value, int Decimals) {
  char text[32];
  const auto result =
      std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, Decimals);
  return std::string(text, result.ptr);
}

}  // namespace

TBatchProgress::TBatchProgress(int Total, std::FILE* Out, bool Terminal)
    : Out(Out), Terminal(Terminal), Total(Total) {}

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

void TBatchProgress::DrawStatus() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  const int filled = Total > 0 ? Done * BarWidth / Total : BarWidth;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(BarWidth - filled), '.');
  const std::string rate = seconds > 0 ? Fixed(Done / seconds, 1) : "0.0";
  std::fprintf(Out, "%s[%s] %d/%d %3d%%  %s/s  %s", ClearLine, bar.c_str(), Done, Total,
               Total > 0 ? Done * 100 / Total : 100, rate.c_str(), Current.c_str());
  std::fflush(Out);
}
