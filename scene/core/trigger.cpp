/*
 * Splits trigger texts into conditions separated by ';' and checks each against published boolean
 * properties, read through the class's property table. Matching of names and values ignores case
 * through lx::SameText.
 */
#include "scene/core/trigger.h"

#include "runtime/persistent.h"
#include "runtime/text_compare.h"

namespace {

std::string_view Trimmed(std::string_view Text) {
  // Every character with a code at or below the space, control characters included, counts as
  // blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!Text.empty() && blank(Text.front()))
    Text.remove_prefix(1);
  while (!Text.empty() && blank(Text.back()))
    Text.remove_suffix(1);
  return Text;
}

}  // namespace

bool TriggerMentions(std::string_view Trigger, std::string_view TriggerName) {
  if (TriggerName.empty() || TriggerName.size() > Trigger.size()) return false;
  // The search is a plain substring scan, so "IsMouseOver=true" mentions both "MouseOver" and
  // "Over".
  for (size_t start = 0; start + TriggerName.size() <= Trigger.size(); ++start)
    if (lx::SameText(Trigger.substr(start, TriggerName.size()), TriggerName)) return true;
  return false;
}

bool EvaluateTrigger(std::string_view Trigger, const TPersistent& Instance,
                     const std::function<bool(bool Holds)>& Visit) {
  bool visited = false;
  while (!Trigger.empty()) {
    const size_t end = Trigger.find(';');
    const std::string_view condition = Trigger.substr(0, end);
    Trigger = end == std::string_view::npos ? std::string_view() : Trigger.substr(end + 1);
    const size_t equals = condition.find('=');
    const std::string_view name = Trimmed(condition.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos
                                       ? std::string_view()
                                       : Trimmed(condition.substr(equals + 1));
    const TPropInfo* info = Instance.ClassType().FindProperty(name);
    // Conditions naming unknown, non-boolean or unreadable properties are skipped without counting
    // as visited.
    if (!info || info->Kind != tkBoolean || !info->GetOrd) continue;
    const bool state = info->GetOrd(Instance) != 0;
    // Any value other than true or false never holds. Example: with IsPressed true,
    // "IsPressed=false" does not hold.
    const bool holds =
        (lx::SameText(value, "true") && state) || (lx::SameText(value, "false") && !state);
    visited = true;
    if (!Visit(holds)) break;
  }
  return visited;
}
