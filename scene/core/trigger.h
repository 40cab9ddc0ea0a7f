#pragma once
// Trigger texts: conditions such as "IsMouseOver=true;IsPressed=false", tested against the
// published boolean properties of an instance.

#include <functional>
#include <string_view>

class TPersistent;

// Whether the announcement of TriggerName concerns Trigger: TriggerName occurs in it,
// compared without regard to ASCII case.
bool TriggerMentions(std::string_view Trigger, std::string_view TriggerName);

// Walks the conditions of Trigger in order. For each condition that names a published
// boolean property of Instance, Visit gets whether the condition holds, and returns false to
// stop. Names and values are trimmed of blanks and control characters; the value "true" or
// "false" is compared without regard to case. Returns whether any condition was visited.
bool EvaluateTrigger(std::string_view Trigger, const TPersistent& Instance,
                     const std::function<bool(bool Holds)>& Visit);
