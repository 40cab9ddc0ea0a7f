#pragma once
// The user-interface thread. Scene objects, scene hosts, forms and the windowing backend
// belong to it: they share process-wide state without locks (the live-object list, the drag
// target, the default style, the measuring canvases). The parallel batch works only on
// bitmaps, canvases of its own and icon files, never on those.

// Debug builds stop the program, naming What, when it is called on another thread than the
// first one that called it; builds with NDEBUG do nothing.
void CheckUiThread(const char* What);
