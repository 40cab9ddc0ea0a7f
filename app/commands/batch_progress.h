#pragma once
// Progress of a batch of conversions on standard error: on a terminal one status line that
// is redrawn (count, share done, rate, the picture being converted), never wider than the
// terminal; otherwise, for logs and pipes, a plain line per picture. Safe to call from
// several threads.

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

// The width of the terminal the status line is drawn on, asked each time it is drawn (the
// window may be resized); empty when Out is no terminal and gets a line per picture.
using TTerminalColumns = std::function<int()>;
// The width of the terminal on File's descriptor, or an empty function when it is none.
TTerminalColumns TerminalColumnsOf(std::FILE* File);

class TBatchProgress {
 public:
  TBatchProgress(int Total, std::FILE* Out, TTerminalColumns Columns);

  void Started(const std::string& Input);
  void Succeeded(const std::string& Input, const std::string& Output);
  // Message is the whole line after "pictoforge: ".
  void Failed(const std::string& Message);
  // A remark that does not stop the conversion, such as a picture scaled up.
  void Note(const std::string& Message);
  // The closing line: how many were converted, how many failed, how long it took.
  void Finish();
  int Failures() const { return FailureCount; }

 private:
  void PrintLine(const std::string& Line);
  void DrawStatus();

  std::mutex Lock;
  std::FILE* Out;
  TTerminalColumns Columns;
  bool Terminal;
  int Total;
  int Done = 0;
  int FailureCount = 0;
  std::string Current;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};
