#pragma once
// Progress of a batch of conversions on standard error: on a terminal one status line that
// is redrawn (count, share done, rate, the picture being converted); otherwise, for logs and
// pipes, a plain line per picture. Safe to call from several threads.

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

class TBatchProgress {
 public:
  // Terminal: whether Out is a terminal that takes a redrawn status line.
  TBatchProgress(int Total, std::FILE* Out, bool Terminal);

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
  bool Terminal;
  int Total;
  int Done = 0;
  int FailureCount = 0;
  std::string Current;
  std::chrono::steady_clock::time_point Start = std::chrono::steady_clock::now();
};
