#pragma once
// A read-only view of part of another stream, so that a reader of one embedded file (an
// image inside an icon file) sees exactly its bytes without them being copied.

#include <cstdint>

#include "runtime/stream.h"

class TStreamWindow : public TStream {
 public:
  // Bytes Offset .. Offset + Length - 1 of Base, which must outlive the window. Position 0 of
  // the window is Offset of Base; the window moves Base's position as it reads.
  TStreamWindow(TStream& Base, int64_t Offset, int64_t Length);

  int64_t Read(void* Buffer, int64_t Count) override;
  // Raises EWriteError: the window is read-only.
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return Length; }
  // Raises EWriteError.
  void SetSize(int64_t NewSize) override;

 private:
  TStream& Base;
  int64_t Start;
  int64_t Length;
  int64_t Pos = 0;
};
