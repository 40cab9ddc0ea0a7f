/*
 * Converts decoded pixels from an embedded ICC profile's RGB space to sRGB with Little CMS; a
 * failed or unsuitable profile leaves no transform, and Apply then does nothing.
 */
#include "scene/canvas_cairo/color_profile.h"

#include <lcms2.h>

namespace lx::detail {
namespace {

struct TProfileClose {
  void operator()(void* Profile) const { cmsCloseProfile(Profile); }
};
using TProfilePtr = std::unique_ptr<void, TProfileClose>;

}  // namespace

void TSrgbConversion::TTransformDelete::operator()(void* Transform) const {
  cmsDeleteTransform(Transform);
}

TSrgbConversion::TSrgbConversion(std::string_view Profile) {
  if (Profile.empty()) return;
  TProfilePtr source(cmsOpenProfileFromMem(Profile.data(), Profile.size()));
  // A profile that does not parse or is not RGB returns here with Transform empty.
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData) return;
  TProfilePtr srgb(cmsCreate_sRGBProfile());
  // cmsFLAGS_COPY_ALPHA carries each alpha byte through unchanged.
  Transform.reset(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8,
                                     INTENT_PERCEPTUAL, cmsFLAGS_COPY_ALPHA));
}

void TSrgbConversion::Apply(uint8_t* Pixels, int Count) const {
  // In place: both sides have the same layout.
  if (Transform) cmsDoTransform(Transform.get(), Pixels, Pixels, Count);
}

}  // namespace lx::detail
