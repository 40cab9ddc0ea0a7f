#pragma once
// Picture files as the windows take them: from the open dialog or dropped from the file
// manager.

#include <string>

class TlxBitmap;
struct TlxDragObject;

// A drag carries a picture the image filter reads: its first file exists and has one of the
// filter's extensions.
bool AcceptsDroppedPicture(const TlxDragObject& Data);
// Decodes FileName into Picture; raises EFOpenError naming the file and why it did not load
// (Picture is then unchanged).
void LoadPictureFile(const std::string& FileName, TlxBitmap& Picture, float Rotation = 0);
// The same, for a picture needed no larger than Side x Side: one larger is decoded straight
// to that size (its proportions kept), never whole.
void LoadPictureFileWithin(const std::string& FileName, float Side, TlxBitmap& Picture);
