#pragma once
// The animations that move one property from a start value to a stop value: a float, a
// colour, the colours of a gradient, a rectangle, and a bitmap cross-fade.

#include <memory>
#include <string>

#include "scene/core/color.h"
#include "scene/objects/property_path.h"

class TlxBitmap;
class TlxBounds;
class TlxGradient;

// A float property (single), StartValue + (StopValue − StartValue) × progress.
class TlxFloatAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxFloatAnimation(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float StartValue() const { return From; }
  void SetStartValue(float Value) { From = Value; }
  float StopValue() const { return To; }
  void SetStopValue(float Value) { To = Value; }

  void ProcessAnimation() override;

 protected:
  void ReadCurrentValue() override;

 private:
  float From = 0;
  float To = 0;
};

// A colour held as colour text by a string property or as a number by an integer property;
// each channel moves on its own.
class TlxColorAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxColorAnimation(TComponent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Colour text "#AARRGGBB"; bad text reads as 0.
  std::string StartValue() const { return ColorToText(From); }
  void SetStartValue(const std::string& Value) { From = ColorFromText(Value); }
  std::string StopValue() const { return ColorToText(To); }
  void SetStopValue(const std::string& Value) { To = ColorFromText(Value); }

  void ProcessAnimation() override;

 protected:
  void ReadCurrentValue() override;

 private:
  TlxColor From = 0xFFFFFFFF;
  TlxColor To = 0xFFFFFFFF;
};

// The point colours of a gradient property, point by point for the points that the target,
// StartValue and StopValue all have. Positions stay.
class TlxGradientAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxGradientAnimation(TComponent* Owner);
  ~TlxGradientAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxGradient* StartValue() const { return From.get(); }
  TlxGradient* StopValue() const { return To.get(); }

  void ProcessAnimation() override;

 protected:
  void ReadCurrentValue() override;

 private:
  std::unique_ptr<TlxGradient> From;
  std::unique_ptr<TlxGradient> To;
};

// A rectangle property (TlxBounds such as Margins or Padding), each side on its own.
class TlxRectAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxRectAnimation(TComponent* Owner);
  ~TlxRectAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxBounds* StartValue() const { return From.get(); }
  TlxBounds* StopValue() const { return To.get(); }

  void ProcessAnimation() override;

 protected:
  void ReadCurrentValue() override;

 private:
  std::unique_ptr<TlxBounds> From;
  std::unique_ptr<TlxBounds> To;
  std::unique_ptr<TlxBounds> Current;
};

// A bitmap property: StartValue with StopValue drawn over it, stretched, at the progress as
// opacity.
class TlxBitmapAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxBitmapAnimation(TComponent* Owner);
  ~TlxBitmapAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxBitmap* StartValue() const { return From.get(); }
  TlxBitmap* StopValue() const { return To.get(); }

  void ProcessAnimation() override;

 private:
  std::unique_ptr<TlxBitmap> From;
  std::unique_ptr<TlxBitmap> To;
  std::unique_ptr<TlxBitmap> Current;
};
