#pragma once
// The pointer shapes of the library's cursor numbers, as named cursors of the display.

#include <gtk/gtk.h>

#include <map>
#include <string>

#include "platform/input.h"

// The CSS cursor name of a cursor number; "default" for numbers without a shape of their own.
const char* CursorName(TCursor Cursor);

// Named cursors, created once per name and display and kept until the cache goes.
class TCursorCache {
 public:
  TCursorCache() = default;
  ~TCursorCache();
  TCursorCache(const TCursorCache&) = delete;
  TCursorCache& operator=(const TCursorCache&) = delete;

  // nullptr when the display has no cursor of that name (the parent window's cursor shows).
  GdkCursor* Get(GdkDisplay* Display, TCursor Cursor);

 private:
  std::map<std::pair<GdkDisplay*, std::string>, GdkCursor*> Cursors;
};
