#pragma once
// "desktop.ini", the file by which Windows gives a folder its icon: read in whatever encoding
// it was written, every entry kept, pointed at the icon, and written back as UTF-16.

#include <string>
#include <string_view>

#include "runtime/wide_string_list.h"

// The lines of a desktop.ini: UTF-16 with a byte order mark (either order), UTF-8 (with or
// without one) or, failing both, Windows-1252 ("ANSI", as western Windows writes it).
void ReadDesktopIni(std::string_view Bytes, TlxWideStrings& Lines);

// Sets Key=Value in the INI section [Section]: the section's first Key line is replaced, or
// the line is added after the section's last entry. A missing section is created at the top.
// Section and key names are compared trimmed and without regard to ASCII case.
void SetIniValue(TlxWideStrings& Lines, std::u16string_view Section, std::u16string_view Key,
                 std::u16string_view Value);
// Sets "IconResource=" + Value in the section [.ShellClassInfo], the only one Windows reads it
// from.
void SetIconResource(TlxWideStrings& Lines, std::u16string_view Value);
