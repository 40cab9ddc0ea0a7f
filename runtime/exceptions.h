#pragma once
// The platform's exception family: every error the runtime and the scene library
// raise derives from Exception and carries its message text.

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

#define PF_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
   public:                               \
    using Base::Base;                    \
  }

PF_DECLARE_EXCEPTION(EStreamError, Exception);
PF_DECLARE_EXCEPTION(EFOpenError, EStreamError);
PF_DECLARE_EXCEPTION(EFCreateError, EStreamError);
PF_DECLARE_EXCEPTION(EReadError, EStreamError);
// An event names a handler the form does not publish.
PF_DECLARE_EXCEPTION(EMethodNotFound, EReadError);
PF_DECLARE_EXCEPTION(EWriteError, EStreamError);
PF_DECLARE_EXCEPTION(EFilerError, EStreamError);
PF_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
PF_DECLARE_EXCEPTION(EParserError, Exception);
PF_DECLARE_EXCEPTION(EConvertError, Exception);
PF_DECLARE_EXCEPTION(EListError, Exception);
PF_DECLARE_EXCEPTION(EStringListError, Exception);
PF_DECLARE_EXCEPTION(EInvalidOperation, Exception);
PF_DECLARE_EXCEPTION(EPropertyError, Exception);
PF_DECLARE_EXCEPTION(EComponentError, Exception);
PF_DECLARE_EXCEPTION(EOutOfMemory, Exception);

#undef PF_DECLARE_EXCEPTION
