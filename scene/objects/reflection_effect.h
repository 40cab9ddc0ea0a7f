#pragma once
// TlxReflectionEffect: the object mirrored below itself, fading out downwards.

#include "scene/core/effect.h"

class TlxReflectionEffect : public TlxEffect {
 public:
  explicit TlxReflectionEffect(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // The gap between the object and its reflection, in units.
  int Offset() const { return OffsetValue; }
  void SetOffset(int Value);
  // The opacity at the mirrored edge; non-finite values are refused.
  float Opacity() const { return OpacityValue; }
  void SetOpacity(float Value);
  // The part of the height over which the reflection fades out, kept in 0.1..1.
  float Length() const { return LengthValue; }
  void SetLength(float Value);

  TlxRect EffectRect(const TlxRect& R) override;
  TlxPoint EffectOffset() override;
  void ProcessBitmap(TlxCanvas& Canvas, TlxBitmap& Bitmap, float Scale) override;

 private:
  int OffsetValue = 0;
  float OpacityValue = 0.5f;
  float LengthValue = 0.5f;
};
