/*
 * Implements the byte streams. The shared TStream helpers are built only on the virtual Read,
 * Write and Seek. TMemoryStream keeps its bytes in a std::string with a position that never goes
 * below 0. TFileStream wraps a stdio FILE*, and its errors carry the shown file name and the
 * system's strerror text. ReadFileBytes reads a file by looping until Read returns 0.
 */
#include "runtime/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "runtime/exceptions.h"

// Finds the size by seeking to the end and back, so the position is left unchanged.
int64_t TStream::Size() {
  const int64_t pos = Seek(0, soCurrent);
  const int64_t size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

// With Count 0 the source is rewound and copied whole. Copying runs in 64 KiB chunks: 100000 bytes
// go as 65536 then 34464. A short source raises EReadError from ReadBuffer.
int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  char buffer[65536];
  int64_t left = Count;
  while (left > 0) {
    const int64_t n = std::min<int64_t>(left, sizeof buffer);
    Source.ReadBuffer(buffer, n);
    WriteBuffer(buffer, n);
    left -= n;
  }
  return Count;
}

std::string TStream::ReadRest() {
  // A position past the end gives a negative Remaining, which is clamped to an empty result.
  std::string bytes(static_cast<size_t>(std::max<int64_t>(0, Remaining())), '\0');
  ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

TMemoryStream::TMemoryStream(std::string Bytes) : Data(std::move(Bytes)) {}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  // Example: size 10, Pos 8, Count 5 gives n = 2. A Pos past the end or a negative Count gives 0.
  const int64_t n = std::clamp<int64_t>(Size() - Pos, 0, std::max<int64_t>(Count, 0));
  if (n > 0) std::memcpy(Buffer, Data.data() + Pos, n);
  Pos += n;
  return n;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  // Writing past the end grows the string, and std::string::resize fills any gap with zero bytes.
  if (Pos + Count > Size()) Data.resize(Pos + Count);
  std::memcpy(Data.data() + Pos, Buffer, Count);
  Pos += Count;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  switch (Origin) {
    case soBeginning:
      Pos = Offset;
      break;
    case soCurrent:
      Pos += Offset;
      break;
    case soEnd:
      Pos = Size() + Offset;
      break;
  }
  // Negative targets clamp to 0; positions beyond the end are kept and only fill in on a later
  // Write.
  Pos = std::max<int64_t>(Pos, 0);
  return Pos;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  Data.resize(std::max<int64_t>(NewSize, 0));
  // Shrinking pulls the position back to the new end.
  Pos = std::min(Pos, Size());
}

void TMemoryStream::Clear() {
  Data.clear();
  Pos = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  // Loads the whole source from its start, whatever its current position, and leaves this stream
  // at 0.
  Stream.SetPosition(0);
  Data.assign(static_cast<size_t>(Stream.Size()), '\0');
  Stream.ReadBuffer(Data.data(), Data.size());
  Pos = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  Data = ReadFileBytes(FileName);
  Pos = 0;
}

void TMemoryStream::SaveToStream(TStream& Stream) {
  Stream.WriteBuffer(Data.data(), Size());
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  TFileStream file(FileName, fmCreate);
  SaveToStream(file);
  // Flush also calls fsync, so write errors surface here and not in the destructor, which ignores
  // fclose's result.
  file.Flush();
}

namespace {
std::string SystemReason() {
  return std::strerror(errno);
}
}  // namespace

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode)
    : TFileStream(FileName, Mode, FileName) {}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode, std::string ShownName)
    : Name(std::move(ShownName)) {
  // The table is indexed in TFileMode order. fmCreate creates or truncates, and both write modes
  // use "r+b", which needs an existing file.
  static const char* const modes[] = {"w+b", "rb", "r+b", "r+b"};
  File = std::fopen(FileName.c_str(), modes[Mode]);
  if (!File) {
    if (Mode == fmCreate)
      throw EFCreateError("Cannot create file \"" + Name + "\". " + SystemReason());
    throw EFOpenError("Cannot open file \"" + Name + "\". " + SystemReason());
  }
  struct stat info;
  // The directory check covers the case where fopen opens a directory anyway; the handle is closed
  // before the throw.
  if (fstat(fileno(File), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(File);
    File = nullptr;
    throw EFOpenError("Cannot open file \"" + Name + "\". Is a directory");
  }
}

std::unique_ptr<TFileStream> TFileStream::OpenRegularFile(const std::string& FileName) {
  const auto refuse = [&](const std::string& Reason) {
    return EFOpenError("Cannot open file \"" + FileName + "\". " + Reason);
  };
  // Non-blocking, so that a FIFO without a writer cannot hold the open up.
  const int fd = open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw refuse(SystemReason());
  struct stat info;
  const bool statted = fstat(fd, &info) == 0;
  // Once the file is known to be regular, the non-blocking flag is cleared so that later reads
  // behave normally.
  const int flags = fcntl(fd, F_GETFL);
  if (!statted || !S_ISREG(info.st_mode) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    // The reason follows the check that failed: fstat's errno, a directory, another non-regular
    // type, or the errno left by fcntl.
    const std::string reason = !statted                 ? SystemReason()
                               : S_ISDIR(info.st_mode)  ? "Is a directory"
                               : !S_ISREG(info.st_mode) ? "Not a regular file"
                                                        : SystemReason();
    close(fd);
    throw refuse(reason);
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) {
    // The errno text is captured before close, which may change errno.
    const std::string reason = SystemReason();
    close(fd);
    throw refuse(reason);
  }
  // The FILE* now owns the descriptor, and the destructor's fclose releases both.
  return std::unique_ptr<TFileStream>(new TFileStream(file, FileName));
}

TFileStream::~TFileStream() {
  if (File) std::fclose(File);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  // A short count without ferror means the end of the file and is returned as-is.
  const size_t n = std::fread(Buffer, 1, Count, File);
  // A failing disk must not pass for the end of the file.
  if (n < static_cast<size_t>(Count) && std::ferror(File))
    throw EReadError("Cannot read file \"" + Name + "\". " + SystemReason());
  return static_cast<int64_t>(n);
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  const size_t n = std::fwrite(Buffer, 1, Count, File);
  if (n < static_cast<size_t>(Count)) RaiseWriteError();
  return static_cast<int64_t>(n);
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  // Indexed in TSeekOrigin order; the returned position comes from ftell after the move.
  static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  std::fseek(File, Offset, whence[Origin]);
  return std::ftell(File);
}

void TFileStream::SetSize(int64_t NewSize) {
  // Buffered writes are flushed first so that they land before the size changes.
  std::fflush(File);
  if (ftruncate(fileno(File), NewSize) != 0) RaiseWriteError();
}

void TFileStream::Flush() {
  if (std::fflush(File) != 0 || fsync(fileno(File)) != 0) RaiseWriteError();
}

void TFileStream::RaiseWriteError() const {
  throw EWriteError("Cannot write file \"" + Name + "\". " + SystemReason());
}

std::string ReadFileBytes(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead);
  // To the end rather than by the size: pipes and FIFOs have none.
  std::string bytes;
  char buffer[65536];
  // Stops when Read returns 0 at the end; read failures raise from TFileStream::Read.
  while (const int64_t n = file.Read(buffer, sizeof buffer))
    bytes.append(buffer, static_cast<size_t>(n));
  return bytes;
}
