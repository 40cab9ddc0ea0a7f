#pragma once
// TStringList: the platform's list of UTF-8 text lines.

#include <string>

#include "runtime/basic_strings.h"

class TStream;

class TStringList : public TBasicStrings<std::string> {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Reads the rest of Stream as UTF-8 text (a leading byte order mark is skipped).
  void LoadFromStream(TStream& Stream);
  // Writes Text as UTF-8, without a byte order mark.
  void SaveToStream(TStream& Stream) const;
  // Raise EFOpenError / EFCreateError and the stream errors.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName) const;
};
