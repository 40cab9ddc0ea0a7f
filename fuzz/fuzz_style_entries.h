#pragma once
// The fuzzed entry point of style package reading, shared by the libFuzzer target and the
// test that replays its corpus. Damaged packages may only be refused; a package that reads
// must have full-size layers and survive writing and reading again unchanged. A broken
// invariant raises std::logic_error.

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/styles/style_package.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

namespace lx::detail {

inline void FuzzStylePackageEntry(std::string_view Data) {
  TMemoryStream in{std::string(Data)};
  std::optional<TStylePackage> package;
  try {
    package = ReadStylePackage(in);
  } catch (const EStylePackageError&) {
    return;
  }
  for (const auto& layer : package->Layers)
    if (layer && (layer->Width() != StyleLayerSize || layer->Height() != StyleLayerSize))
      throw std::logic_error("a layer was not brought to full size");
  TMemoryStream out;
  WriteStylePackage(out, *package);
  out.SetPosition(0);
  std::optional<TStylePackage> again;
  try {
    again = ReadStylePackage(out);
  } catch (const EStylePackageError&) {
    throw std::logic_error("a written package does not read back");
  }
  const TDistortion& a = package->Distortion;
  const TDistortion& b = again->Distortion;
  // Bits are compared, so that NaN corners count as kept.
  if (a.Kind != b.Kind || std::memcmp(&a.Corners, &b.Corners, sizeof a.Corners) != 0 ||
      std::memcmp(&a.Shift, &b.Shift, sizeof a.Shift) != 0 ||
      std::memcmp(&a.Rotation, &b.Rotation, sizeof a.Rotation) != 0)
    throw std::logic_error("the distortion changed on its way through a file");
}

}  // namespace lx::detail
