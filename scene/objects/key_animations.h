#pragma once
// Key-frame animations: a list of keys, each a position in the pass (0 to 1) with a value,
// and the property follows the keys pair by pair.

#include <memory>
#include <string>

#include "runtime/collection.h"
#include "scene/core/color.h"
#include "scene/objects/property_path.h"

// One key frame. Key is clamped into 0..1 (NaN reads as 0).
class TlxKey : public TCollectionItem {
 public:
  explicit TlxKey(TCollection* Collection = nullptr);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Key() const { return Position; }
  void SetKey(float Value);

  void Assign(const TPersistent& Source) override;

 private:
  float Position = 0;
};

class TlxColorKey : public TlxKey {
 public:
  explicit TlxColorKey(TCollection* Collection = nullptr);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  // Colour text "#AARRGGBB"; bad text reads as 0.
  std::string Value() const { return ColorToText(Color); }
  void SetValue(const std::string& Text) { Color = ColorFromText(Text); }
  TlxColor IntValue() const { return Color; }
  void SetIntValue(TlxColor Value) { Color = Value; }

  void Assign(const TPersistent& Source) override;

 private:
  TlxColor Color = 0;
};

class TlxFloatKey : public TlxKey {
 public:
  explicit TlxFloatKey(TCollection* Collection = nullptr);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  float Value() const { return Number; }
  void SetValue(float Value) { Number = Value; }

  void Assign(const TPersistent& Source) override;

 private:
  float Number = 0;
};

// The keys of an animation, used in collection order, which should ascend by Key.
class TlxKeys : public TCollection {
 public:
  TlxKeys(const TClassInfo& KeyClass, TPersistent* Owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxKey* Key(int Index) const { return static_cast<TlxKey*>(Item(Index)); }
  // The first pair of neighbours Index, Index + 1 whose keys enclose Progress, and the local
  // progress between them. False with fewer than two keys, when no pair encloses Progress,
  // and when the first pair that does has two equal keys.
  bool Locate(float Progress, int& Index, float& Local) const;
};

// A colour property (colour text or integer) following colour keys.
class TlxColorKeyAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxColorKeyAnimation(TComponent* Owner);
  ~TlxColorKeyAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxKeys* Keys() const { return KeyList.get(); }
  TlxColorKey* Key(int Index) const { return static_cast<TlxColorKey*>(KeyList->Item(Index)); }

  void ProcessAnimation() override;

 protected:
  // StartFromCurrent puts the property's value into the first key.
  void ReadCurrentValue() override;

 private:
  std::unique_ptr<TlxKeys> KeyList;
};

// A float property following float keys.
class TlxFloatKeyAnimation : public TlxPropertyAnimation {
 public:
  explicit TlxFloatKeyAnimation(TComponent* Owner);
  ~TlxFloatKeyAnimation() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  TlxKeys* Keys() const { return KeyList.get(); }
  TlxFloatKey* Key(int Index) const { return static_cast<TlxFloatKey*>(KeyList->Item(Index)); }

  void ProcessAnimation() override;

 protected:
  void ReadCurrentValue() override;

 private:
  std::unique_ptr<TlxKeys> KeyList;
};
