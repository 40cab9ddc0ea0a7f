/*
 * Keeps the process-wide default filter factory in a file-level pointer. CreateDefaultFilter calls
 * it and raises EInvalidOperation when no factory is set or when the factory returns null.
 */
#include "scene/core/filter.h"

#include "runtime/exceptions.h"

namespace {
TlxFilterFactory DefaultFilter = nullptr;
}  // namespace

const TClassInfo& TlxFilter::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxFilter, TPersistent>("TlxFilter");
  return info;
}

void SetDefaultFilterClass(TlxFilterFactory Factory) {
  DefaultFilter = Factory;
}

std::unique_ptr<TlxFilter> CreateDefaultFilter() {
  std::unique_ptr<TlxFilter> filter = DefaultFilter ? DefaultFilter() : nullptr;
  if (!filter) throw EInvalidOperation("No image filter class installed");
  return filter;
}

bool HasDefaultFilterClass() {
  return DefaultFilter != nullptr;
}
