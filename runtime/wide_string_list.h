#pragma once
// TlxWideStrings: the scene library's list of UTF-16 text lines (list control items, the
// folder's desktop.ini). Its file form is UTF-16 with a byte order mark; in object streams it
// is the defined list property "strings", one wide string per line.

#include <string>

#include "runtime/basic_strings.h"

class TStream;

class TlxWideStrings : public TBasicStrings<std::u16string> {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Takes the text only when the rest of Stream starts with a UTF-16 byte order mark
  // (FF FE little-endian or FE FF big-endian); any other content, an empty stream or a
  // read error leaves the list empty. Errors are not raised.
  void LoadFromStream(TStream& Stream);
  // Writes FF FE, then every line in UTF-16 little-endian followed by CR LF.
  void SaveToStream(TStream& Stream) const;
  // As LoadFromStream; a file that cannot be opened also leaves the list empty.
  void LoadFromFile(const std::string& FileName);
  // Raises EFCreateError and the stream errors.
  void SaveToFile(const std::string& FileName) const;

  void DefineProperties(TFiler& Filer) override;
};
