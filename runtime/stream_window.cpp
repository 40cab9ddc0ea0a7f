/*
 * Reads a byte range of Base through its own position Pos, measured from Start, and repositions
 * Base before a read only when Base has been moved elsewhere.
 */
#include "runtime/stream_window.h"

#include <algorithm>

#include "runtime/exceptions.h"

TStreamWindow::TStreamWindow(TStream& Base, int64_t Offset, int64_t Length)
    : Base(Base), Start(Offset), Length(std::max<int64_t>(Length, 0)) {}

int64_t TStreamWindow::Read(void* Buffer, int64_t Count) {
  // Bytes left in the window, capped by Count: Length 10, Pos 8, Count 5 reads 2; Pos past Length
  // gives 0.
  const int64_t n = std::clamp<int64_t>(Length - Pos, 0, std::max<int64_t>(Count, 0));
  if (n == 0) return 0;
  if (Base.Position() != Start + Pos) Base.SetPosition(Start + Pos);
  const int64_t read = Base.Read(Buffer, n);
  Pos += read;
  return read;
}

int64_t TStreamWindow::Write(const void*, int64_t) {
  throw EWriteError("A stream window is read-only");
}

int64_t TStreamWindow::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int64_t from = Origin == soBeginning ? 0 : Origin == soCurrent ? Pos : Length;
  Pos = std::max<int64_t>(from + Offset, 0);
  return Pos;
}

void TStreamWindow::SetSize(int64_t) {
  throw EWriteError("A stream window is read-only");
}
