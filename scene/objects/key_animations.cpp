/*
 * Key frames for property animations. Each key holds a position clamped into 0..1, and colour and
 * float keys add a value. TlxKeys finds the pair of neighbouring keys around a progress. On each
 * step the colour and float key animations locate the pair for the normalized time and write the
 * blended value to the property. For StartFromCurrent they read the property into the first key.
 */
#include "scene/objects/key_animations.h"

#include <algorithm>
#include <cmath>

#include "scene/core/geometry.h"

// --- Keys ---

const TClassInfo& TlxKey::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxKey, TCollectionItem>(
      "TlxKey", {
                    Published<&TlxKey::Key, &TlxKey::SetKey>("Key"),
                });
  return info;
}

TlxKey::TlxKey(TCollection* Collection) : TCollectionItem(Collection) {}

void TlxKey::SetKey(float Value) {
  // NaN would pass through std::clamp unchanged, so it is mapped to 0 first; 1.5 becomes 1 and
  // -0.2 becomes 0.
  Position = std::isnan(Value) ? 0 : std::clamp(Value, 0.0f, 1.0f);
}

void TlxKey::Assign(const TPersistent& Source) {
  auto* source = dynamic_cast<const TlxKey*>(&Source);
  // A source that is not a key goes to the base class; a key source copies only its position here.
  if (!source) return TCollectionItem::Assign(Source);
  Position = source->Position;
}

const TClassInfo& TlxColorKey::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxColorKey, TlxKey>(
      "TlxColorKey", {
                         Published<&TlxColorKey::Value, &TlxColorKey::SetValue>("Value"),
                     });
  return info;
}

TlxColorKey::TlxColorKey(TCollection* Collection) : TlxKey(Collection) {}

void TlxColorKey::Assign(const TPersistent& Source) {
  // The position is copied first. The colour is copied only when the source is also a colour key,
  // so a float key as source leaves Color as it was.
  TlxKey::Assign(Source);
  if (auto* source = dynamic_cast<const TlxColorKey*>(&Source)) Color = source->Color;
}

const TClassInfo& TlxFloatKey::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxFloatKey, TlxKey>(
      "TlxFloatKey", {
                         Published<&TlxFloatKey::Value, &TlxFloatKey::SetValue>("Value"),
                     });
  return info;
}

TlxFloatKey::TlxFloatKey(TCollection* Collection) : TlxKey(Collection) {}

void TlxFloatKey::Assign(const TPersistent& Source) {
  TlxKey::Assign(Source);
  if (auto* source = dynamic_cast<const TlxFloatKey*>(&Source)) Number = source->Number;
}

const TClassInfo& TlxKeys::StaticClass() {
  static const TClassInfo info = DescribeClass<TlxKeys, TCollection>("TlxKeys");
  return info;
}

TlxKeys::TlxKeys(const TClassInfo& KeyClass, TPersistent* Owner) : TCollection(KeyClass, Owner) {}

bool TlxKeys::Locate(float Progress, int& Index, float& Local) const {
  // Pairs are checked in collection order; with fewer than two keys the loop never runs and the
  // result is false.
  for (int i = 0; i + 1 < Count(); ++i) {
    const float from = Key(i)->Key();
    const float to = Key(i + 1)->Key();
    // The negated test also skips every pair when Progress is NaN.
    if (!(from <= Progress && Progress <= to)) continue;
    // Equal keys would divide by zero; the search stops here and does not try later pairs.
    if (to == from) return false;
    Index = i;
    // Keys 0.2 and 0.6 with progress 0.5 give Local = (0.5 - 0.2) / 0.4 = 0.75.
    Local = (Progress - from) / (to - from);
    return true;
  }
  return false;
}

// --- TlxColorKeyAnimation ---

const TClassInfo& TlxColorKeyAnimation::StaticClass() {
  using A = TlxColorKeyAnimation;
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxColorKeyAnimation",
      {
          Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
          Published<&A::Keys>("Keys"),
          Published<&A::StartFromCurrent, &A::SetStartFromCurrent>("StartFromCurrent")
              .DefaultValue(false),
      });
  return info;
}

TlxColorKeyAnimation::TlxColorKeyAnimation(TComponent* Owner)
    : TlxPropertyAnimation(Owner),
      KeyList(std::make_unique<TlxKeys>(TlxColorKey::StaticClass(), this)) {}

TlxColorKeyAnimation::~TlxColorKeyAnimation() = default;

void TlxColorKeyAnimation::ReadCurrentValue() {
  TlxColor current;
  // Needs at least one key. Only key 0 takes the current colour, and only when the target colour
  // can be read.
  if (KeyList->Count() > 0 && ReadTargetColor(current)) Key(0)->SetIntValue(current);
}

void TlxColorKeyAnimation::ProcessAnimation() {
  int index;
  float local;
  // When no pair encloses the time, the property is left untouched for this step.
  if (!KeyList->Locate(NormalizedTime(), index, local)) return;
  WriteTargetColor(ColorInterpolate(Key(index)->IntValue(), Key(index + 1)->IntValue(), local));
}

// --- TlxFloatKeyAnimation ---

const TClassInfo& TlxFloatKeyAnimation::StaticClass() {
  using A = TlxFloatKeyAnimation;
  static const TClassInfo info = DescribeClass<A, TlxPropertyAnimation>(
      "TlxFloatKeyAnimation",
      {
          Published<&A::PropertyName, &A::SetPropertyName>("PropertyName"),
          Published<&A::Keys>("Keys"),
          Published<&A::StartFromCurrent, &A::SetStartFromCurrent>("StartFromCurrent")
              .DefaultValue(false),
      });
  return info;
}

TlxFloatKeyAnimation::TlxFloatKeyAnimation(TComponent* Owner)
    : TlxPropertyAnimation(Owner),
      KeyList(std::make_unique<TlxKeys>(TlxFloatKey::StaticClass(), this)) {}

TlxFloatKeyAnimation::~TlxFloatKeyAnimation() = default;

void TlxFloatKeyAnimation::ReadCurrentValue() {
  float current;
  // As with colours, only the first key takes the property's value, and only if the value can be
  // read.
  if (KeyList->Count() > 0 && ReadTargetFloat(current)) Key(0)->SetValue(current);
}

void TlxFloatKeyAnimation::ProcessAnimation() {
  int index;
  float local;
  if (!KeyList->Locate(NormalizedTime(), index, local)) return;
  // Blends the pair's values by the local progress between them, not by the overall time.
  WriteTargetFloat(InterpolateValue(Key(index)->Value(), Key(index + 1)->Value(), local));
}
