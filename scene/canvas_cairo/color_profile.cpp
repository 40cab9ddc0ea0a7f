#include "scene/canvas_cairo/color_profile.h"

#include <lcms2.h>

#include <memory>

namespace lx::detail {
namespace {

struct TProfileClose {
  void operator()(void* Profile) const { cmsCloseProfile(Profile); }
};
using TProfilePtr = std::unique_ptr<void, TProfileClose>;

struct TTransformDelete {
  void operator()(void* Transform) const { cmsDeleteTransform(Transform); }
};
using TTransformPtr = std::unique_ptr<void, TTransformDelete>;

}  // namespace

void ConvertToSrgb(GdkPixbuf* Pixbuf, std::string_view Profile) {
  TProfilePtr source(cmsOpenProfileFromMem(Profile.data(), Profile.size()));
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData) return;
  TProfilePtr srgb(cmsCreate_sRGBProfile());
  const bool alpha = gdk_pixbuf_get_has_alpha(Pixbuf);
  const cmsUInt32Number format = alpha ? TYPE_RGBA_8 : TYPE_RGB_8;
  TTransformPtr transform(cmsCreateTransform(source.get(), format, srgb.get(), format,
                                             INTENT_PERCEPTUAL, alpha ? cmsFLAGS_COPY_ALPHA : 0));
  if (!transform) return;
  const int stride = gdk_pixbuf_get_rowstride(Pixbuf);
  guchar* pixels = gdk_pixbuf_get_pixels(Pixbuf);
  // In place: the formats on both sides have the same size.
  cmsDoTransformLineStride(transform.get(), pixels, pixels, gdk_pixbuf_get_width(Pixbuf),
                           gdk_pixbuf_get_height(Pixbuf), stride, stride, 0, 0);
}

}  // namespace lx::detail
