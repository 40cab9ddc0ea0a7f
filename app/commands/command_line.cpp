/*
 * Parses a command's argument list against its table of option rules. TCommandLine walks the words
 * once: plain words go to PlainWords, and each recognised option goes into Given under its long
 * name, with its value or an empty string. Has and Value therefore find an option whether its
 * short alias or its long form was typed. Unknown options and misused values raise TCommandError,
 * whose message for an unknown name ends with the DidYouMean hint built from the rule names.
 */
#include "app/commands/command_line.h"

#include <algorithm>
#include <vector>

#include "runtime/text_compare.h"

namespace {

// Matches the long name or, only when the rule has one, the short alias.
const TOptionRule* FindOption(std::span<const TOptionRule> Options, std::string_view Word) {
  const auto it = std::find_if(Options.begin(), Options.end(), [&](const TOptionRule& Rule) {
    return Word == Rule.Name || (!Rule.Short.empty() && Word == Rule.Short);
  });
  return it == Options.end() ? nullptr : &*it;
}

TCommandError UnknownOption(std::span<const TOptionRule> Options, std::string_view Word) {
  std::vector<std::string_view> names;
  for (const TOptionRule& rule : Options)
    names.push_back(rule.Name);
  // The hint compares Word with long names only, so a mistyped short alias is matched against long
  // names too.
  return {"unknown option '" + std::string(Word) + "'" + DidYouMean(Word, names)};
}

}  // namespace

TCommandLine::TCommandLine(std::span<const std::string_view> Arguments,
                           std::span<const TOptionRule> Options) {
  bool optionsEnded = false;
  for (size_t i = 0; i < Arguments.size(); ++i) {
    std::string_view word = Arguments[i];
    // A lone "-" is kept as a plain word, and so is every word once "--" has been seen.
    if (optionsEnded || word == "-" || !word.starts_with("-")) {
      PlainWords.emplace_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    std::string_view inlineValue;
    const size_t equals = word.find('=');
    // Only long options accept "=VALUE": "-o=x" keeps its "=" and is looked up whole, so it is
    // reported as unknown.
    const bool hasInlineValue = word.starts_with("--") && equals != std::string_view::npos;
    if (hasInlineValue) {
      inlineValue = word.substr(equals + 1);
      word = word.substr(0, equals);
    }
    const TOptionRule* rule = FindOption(Options, word);
    if (!rule) throw UnknownOption(Options, word);
    std::string value;
    // The value comes from "=VALUE", or else from the next word, which is consumed even when it
    // starts with "-", so "-o -" gives the value "-".
    if (rule->TakesValue) {
      if (hasInlineValue)
        value = inlineValue;
      else if (i + 1 < Arguments.size())
        value = Arguments[++i];
      else
        throw TCommandError{"option '" + std::string(word) + "' needs a value"};
    } else if (hasInlineValue) {
      throw TCommandError{"option '" + std::string(word) + "' takes no value"};
    }
    // Stored under the long name whichever form was typed, so Has("--output") is true after "-o";
    // a flag stores an empty string.
    Given[std::string(rule->Name)] = value;
  }
}

bool TCommandLine::Has(std::string_view Name) const {
  return Given.find(Name) != Given.end();
}

std::string TCommandLine::Value(std::string_view Name, std::string_view Default) const {
  const auto it = Given.find(Name);
  return it == Given.end() ? std::string(Default) : it->second;
}

std::string DidYouMean(std::string_view Word, std::span<const std::string_view> Names) {
  const std::string_view nearest = lx::NearestName(Word, Names);
  return nearest.empty() ? " (see --help)" : " (did you mean " + std::string(nearest) + "?)";
}
