#pragma once
// TObject, the root of every reflected class, and TPersistent, the base of everything that
// can be assigned and streamed.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/type_info.h"

class TStream;
class TReader;
class TWriter;

class TObject {
 public:
  virtual ~TObject() = default;
  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }

  std::string_view ClassName() const { return ClassType().Name; }
  bool InheritsFrom(const TClassInfo& Class) const { return ClassType().InheritsFrom(Class); }
};

// Properties a class streams through its own code ("Rect", "PNG", ...), besides the
// published ones. The object stream reader and writer implement this.
class TFiler {
 public:
  virtual ~TFiler() = default;
  // A property whose value is read and written through the value reader and writer.
  // HasData tells the writer whether to write it at all.
  virtual void DefineProperty(std::string_view Name, const std::function<void(TReader&)>& ReadData,
                              const std::function<void(TWriter&)>& WriteData, bool HasData) = 0;
  // A property whose value is a block of bytes.
  virtual void DefineBinaryProperty(std::string_view Name,
                                    const std::function<void(TStream&)>& ReadData,
                                    const std::function<void(TStream&)>& WriteData,
                                    bool HasData) = 0;
};

// Value access for defined properties, implemented by the object stream reader.
class TReader {
 public:
  virtual ~TReader() = default;
  virtual std::string ReadString() = 0;
  virtual std::u16string ReadWideString() = 0;
  virtual void ReadListBegin() = 0;
  virtual bool EndOfList() = 0;
  virtual void ReadListEnd() = 0;
};

// Value output for defined properties, implemented by the object stream writer.
class TWriter {
 public:
  virtual ~TWriter() = default;
  virtual void WriteString(const std::string& Value) = 0;
  virtual void WriteWideString(const std::u16string& Value) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
};

class TPersistent : public TObject {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Copies Source into this object; classes that do not know Source ask Source to
  // AssignTo this object, which raises EConvertError when neither knows the other.
  virtual void Assign(const TPersistent& Source);
  // The object that owns this one in a property path (an owned sub-object's publisher).
  virtual TPersistent* GetOwner() const { return nullptr; }
  // Registers the properties the class streams itself.
  virtual void DefineProperties(TFiler& Filer) { (void)Filer; }

 protected:
  virtual void AssignTo(TPersistent& Dest) const;
  [[noreturn]] void AssignError(const TPersistent* Source) const;
};
