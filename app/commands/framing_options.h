#pragma once
// The options that frame a picture that is not square: --fit cover|contain, --padding
// PERCENT, --background COLOR|transparent and --crop X,Y,SIZE|auto.

#include "app/commands/command_line.h"
#include "app/styles/picture_framing.h"

inline constexpr TOptionRule FramingOptionRules[] = {
    {"--fit", true}, {"--padding", true}, {"--background", true}, {"--crop", true}};

// The framing Line asks for; raises TCommandError naming a value it cannot use.
TFraming FramingOf(const TCommandLine& Line);
