/*
 * Defines the class records of the two root classes and the fallback path of Assign, which ends in
 * an EConvertError that names both classes.
 */
#include "runtime/persistent.h"

#include "runtime/exceptions.h"

const TClassInfo& TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr, nullptr, {}, {});
  return info;
}

const TClassInfo& TPersistent::StaticClass() {
  static const TClassInfo info("TPersistent", &TObject::StaticClass(), nullptr, {}, {});
  return info;
}

void TPersistent::Assign(const TPersistent& Source) {
  Source.AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& Dest) const {
  Dest.AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
  // A null source is named "nil"; e.g. "Cannot assign a TPersistent to a TPersistent".
  const std::string source = Source ? std::string(Source->ClassName()) : "nil";
  throw EConvertError("Cannot assign a " + source + " to a " + std::string(ClassName()));
}
