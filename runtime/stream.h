#pragma once
// Byte streams: the abstract TStream, an in-memory stream and a file stream.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;

  // Reads up to Count bytes; returns how many were read (0 at the end).
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  // Writes up to Count bytes; returns how many were written.
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  // Moves the position; returns the new position.
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize) = 0;

  int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
  int64_t Remaining() { return Size() - Position(); }

  // Read or write exactly Count bytes or raise EReadError / EWriteError.
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  // Copies Count bytes from Source's current position (all of Source from 0 when Count is 0).
  int64_t CopyFrom(TStream& Source, int64_t Count);

  void WriteString(const std::string& Text) { WriteBuffer(Text.data(), Text.size()); }
  // The rest of the stream from the current position.
  std::string ReadRest();
};

// A growable block of memory.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string Bytes);

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return static_cast<int64_t>(Data.size()); }
  void SetSize(int64_t NewSize) override;

  void Clear();
  uint8_t* Memory() { return reinterpret_cast<uint8_t*>(Data.data()); }
  const uint8_t* Memory() const { return reinterpret_cast<const uint8_t*>(Data.data()); }
  const std::string& Bytes() const { return Data; }
  void LoadFromStream(TStream& Stream);
  void LoadFromFile(const std::string& FileName);
  void SaveToStream(TStream& Stream);
  void SaveToFile(const std::string& FileName);

 private:
  std::string Data;
  int64_t Pos = 0;
};

enum TFileMode { fmCreate, fmOpenRead, fmOpenWrite, fmOpenReadWrite };

// A file on disk. Opening raises EFOpenError, creating raises EFCreateError, a failing
// read EReadError.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& FileName, TFileMode Mode);
  // The same, with errors naming the file ShownName: a temporary file that becomes ShownName
  // is reported as the file the user asked for.
  TFileStream(const std::string& FileName, TFileMode Mode, std::string ShownName);
  // Opens FileName for reading only when it is a regular file. A directory, FIFO, socket or
  // device raises EFOpenError at once ("Is a directory", "Not a regular file"), where
  // opening it would block or reading it would never end.
  static std::unique_ptr<TFileStream> OpenRegularFile(const std::string& FileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  int64_t Read(void* Buffer, int64_t Count) override;
  // Raises EWriteError with the file's name and the system's reason ("No space left on
  // device") when the data cannot be written.
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;
  // The name errors give.
  const std::string& FileName() const { return Name; }
  // Flushes to disk; raises EWriteError when the data could not be written.
  void Flush();

 private:
  TFileStream(std::FILE* Opened, std::string FileName) : File(Opened), Name(std::move(FileName)) {}
  [[noreturn]] void RaiseWriteError() const;

  std::FILE* File = nullptr;
  std::string Name;
};

// The whole content of a file, read to its end (so a pipe or FIFO works too); raises
// EFOpenError when it cannot be opened and EReadError when reading fails.
std::string ReadFileBytes(const std::string& FileName);
