/*
 * Raises the EListError that every failed TlxObjectList index check reports.
 */
#include "runtime/object_list.h"

#include "runtime/exceptions.h"

void lx::detail::ThrowListIndexError() {
  throw EListError("List index error");
}
