#pragma once
// TlxFilter: the abstract image-file filter. Loading and saving of every bitmap goes through
// the process-wide default filter class.

#include <memory>
#include <string>

#include "runtime/persistent.h"
#include "scene/core/geometry.h"

class TStream;
class TlxBitmap;

class TlxFilter : public TPersistent {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Open-dialog masks of the readable types; empty in the base class.
  virtual std::string GetFileTypes() { return {}; }
  // The picture's size without decoding it; (0, 0) when unknown.
  virtual TlxPoint GetImageSize(const std::string& FileName) {
    (void)FileName;
    return {};
  }
  // Rotate is in degrees. Returns false (bitmap unchanged) when the data do not decode;
  // raises EFOpenError when the file cannot be opened.
  virtual bool LoadFromFile(const std::string& FileName, float Rotate, TlxBitmap& Bitmap) = 0;
  // Loads a picture that fits FitWidth x FitHeight, never enlarged.
  virtual bool LoadThumbnailFromFile(const std::string& FileName, float FitWidth, float FitHeight,
                                     bool UseEmbedded, TlxBitmap& Bitmap) = 0;
  // The format follows the file's extension; an unknown one writes nothing and returns false.
  virtual bool SaveToFile(const std::string& FileName, TlxBitmap& Bitmap,
                          const std::string& Params) = 0;
  virtual bool LoadFromStream(TStream& Stream, TlxBitmap& Bitmap) = 0;
  virtual bool SaveToStream(TStream& Stream, TlxBitmap& Bitmap, const std::string& Format,
                            const std::string& Params) = 0;
  // Why the last load or size query found no picture, in a few words for the user ("damaged
  // or truncated JPEG"); empty when the filter cannot tell.
  virtual std::string LoadFailure() const { return {}; }
};

// The process-wide default filter class: a factory set once at start-up by the filter
// implementation. Using a bitmap's file input/output before that raises EInvalidOperation.
using TlxFilterFactory = std::unique_ptr<TlxFilter> (*)();
void SetDefaultFilterClass(TlxFilterFactory Factory);
std::unique_ptr<TlxFilter> CreateDefaultFilter();
// Whether a default filter class is installed (programs and tests of the core layer alone
// have none).
bool HasDefaultFilterClass();
