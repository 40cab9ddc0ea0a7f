#pragma once
// The batch commands' shared pieces: the error a command reports as one line, and the
// option parser every command uses, so that options look and behave alike everywhere.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A failure reported to the user as one line, "pictoforge: " + Message.
struct TCommandError {
  std::string Message;
};

// One option a command accepts: "--name VALUE" (or "--name=VALUE") when it takes a value,
// "--name" alone when it does not. Short is an optional one-letter alias such as "-o".
struct TOptionRule {
  std::string_view Name;
  bool TakesValue = false;
  std::string_view Short = {};
};

// The hint that ends the message about an unknown name: " (did you mean NAME?)" for the
// nearest of Names, or " (see --help)" when none is near.
std::string DidYouMean(std::string_view Word, std::span<const std::string_view> Names);

// A command's arguments, parsed: the plain words in order and the options given.
class TCommandLine {
 public:
  // Raises TCommandError for an option the command does not know, or one missing its value.
  // "--" ends the options: every word after it is plain, even when it starts with "-".
  TCommandLine(std::span<const std::string_view> Arguments, std::span<const TOptionRule> Options);

  const std::vector<std::string>& Words() const { return PlainWords; }
  bool Has(std::string_view Name) const;
  // The option's value (the last one when given twice), or Default when it was not given.
  std::string Value(std::string_view Name, std::string_view Default = {}) const;

 private:
  std::vector<std::string> PlainWords;
  std::map<std::string, std::string, std::less<>> Given;
};
