/*
 * Maps the library's cursor numbers to CSS cursor names and keeps one GdkCursor per display and
 * name. Each cursor is created on its first request and released when the cache is destroyed.
 */
#include "platform/gtk/cursors.h"

namespace {

struct TCursorShape {
  TCursor Cursor;
  const char* Name;
};

constexpr TCursorShape Shapes[] = {
    {cr::Arrow, "default"},        {cr::Cross, "crosshair"},  {cr::IBeam, "text"},
    {cr::SizeNESW, "nesw-resize"}, {cr::SizeNS, "ns-resize"}, {cr::SizeNWSE, "nwse-resize"},
    {cr::SizeWE, "ew-resize"},     {cr::Drag, "grabbing"},    {cr::No, "not-allowed"},
    {cr::HandPoint, "pointer"},    {cr::SizeAll, "move"},
};

}  // namespace

const char* CursorName(TCursor Cursor) {
  for (const TCursorShape& shape : Shapes)
    if (shape.Cursor == Cursor) return shape.Name;
  return "default";
}

TCursorCache::~TCursorCache() {
  for (auto& [key, cursor] : Cursors)
    if (cursor) g_object_unref(cursor);
}

GdkCursor* TCursorCache::Get(GdkDisplay* Display, TCursor Cursor) {
  // The key holds the name, not the number, so every unlisted number maps to "default" and shares
  // that one cursor.
  const std::pair<GdkDisplay*, std::string> key{Display, CursorName(Cursor)};
  auto found = Cursors.find(key);
  // A null result is stored too, so a name the display lacks is looked up only once.
  if (found == Cursors.end())
    found = Cursors.emplace(key, gdk_cursor_new_from_name(Display, key.second.c_str())).first;
  return found->second;
}
