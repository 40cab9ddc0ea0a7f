#pragma once
// Replacing a file so that it only ever holds its old or its complete new content.

#include <functional>
#include <string>

class TStream;

// Writes FileName through Write. The bytes go to a temporary file in the same folder, which
// is flushed to disk and renamed over FileName only after Write has returned; an existing
// file keeps its permissions, and a symbolic link is written through, not replaced. On any
// failure FileName is left untouched, the temporary file is removed and the error reaches the
// caller: EFCreateError when the file cannot be created or replaced, EWriteError when the data
// cannot be written, or whatever Write raised.
void SaveFileAtomically(const std::string& FileName, const std::function<void(TStream&)>& Write);
