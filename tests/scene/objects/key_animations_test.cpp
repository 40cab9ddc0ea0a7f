/*
 * Tests key-frame animations, which split one pass into pairs of neighbouring keys and interpolate
 * each pair on its own. Float and colour key lists are built with the fixture's Animate helper,
 * driven with Run and read back from the animated property. TlxKeys::Locate finds the first pair
 * that encloses a progress value and the fraction reached within that pair. StartFromCurrent
 * overwrites the first key's value with the property's value when the animation starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "scene/core/position.h"
#include "scene/objects/animation_fixture.h"
#include "scene/objects/key_animations.h"

namespace {

class KeyAnimations : public AnimationFixture {
 protected:
  // Adds one key per pair, in the given order, with the pair's first member as the key position
  // and its second as the value; the default pass is 0.8 s.
  static TlxFloatKeyAnimation* FloatKeys(TlxObject* Parent, const std::string& Path,
                                         std::initializer_list<std::pair<float, float>> Keys,
                                         float Duration = 0.8f) {
    auto* animation = Animate<TlxFloatKeyAnimation>(Parent, Duration);
    animation->SetPropertyName(Path);
    for (auto [key, value] : Keys) {
      auto* item = static_cast<TlxFloatKey*>(animation->Keys()->Add());
      item->SetKey(key);
      item->SetValue(value);
    }
    return animation;
  }
};

// The waste bin of the main window bobs while something is dragged over it.
TEST_F(KeyAnimations, FloatKeysAreFollowedPairByPair) {
  TBrushBox* bin = AddBrushBox(7, 391);
  TlxFloatKeyAnimation* bob = FloatKeys(bin, "Position.Y", {{0, 391}, {0.5f, 385}, {1, 391}});
  bob->SetLoop(true);
  bob->Start();
  // Each Run(200) is a quarter of the 0.8 s pass. At 0.25 the pair 391→385 is half done, giving
  // 388. At 0.5 the value is 385, at 0.75 it is half way back to 391 (388), and at 1.0 it is 391.
  // Looping keeps the animation running.
  for (float y : {388, 385, 388, 391}) {
    Run(200);
    EXPECT_NEAR(bin->Position()->Y(), y, 1e-3);
  }
  EXPECT_TRUE(bob->IsRunning());
}

TEST_F(KeyAnimations, FewerThanTwoKeysChangeNothing) {
  TBrushBox* box = AddBrushBox();
  box->SetLevel(7);
  // An empty list and a single key both leave no pair that can enclose the progress, so Level must
  // stay 7 after either run.
  const std::vector<std::vector<std::pair<float, float>>> keySets = {{}, {{0.5f, 3.0f}}};
  for (const auto& keys : keySets) {
    auto* animation = Animate<TlxFloatKeyAnimation>(box);
    animation->SetPropertyName("Level");
    for (auto [key, value] : keys) {
      auto* item = static_cast<TlxFloatKey*>(animation->Keys()->Add());
      item->SetKey(key);
      item->SetValue(value);
    }
    animation->Start();
    Run(100);
    animation->Stop();
    EXPECT_EQ(box->Level(), 7);
  }
}

TEST_F(KeyAnimations, KeysAreClampedIntoThePass) {
  TlxFloatKey key;
  const struct {
    float Set, Read;
  } cases[] = {{0.3f, 0.3f}, {-1, 0}, {2, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    key.SetKey(c.Set);
    EXPECT_EQ(key.Key(), c.Read);
  }
}

TEST_F(KeyAnimations, LocatingTheEnclosingPair) {
  const struct {
    std::vector<float> Keys;
    float Progress;
    bool Found;
    int Index;
    float Local;
  } cases[] = {
      {{0, 1}, 0.25f, true, 0, 0.25f},
      {{0, 0.5f, 1}, 0.75f, true, 1, 0.5f},
      {{0, 0.5f, 1}, 0.5f, true, 0, 1},  // the first enclosing pair wins
      {{0.2f, 1}, 0.1f, false, 0, 0},
      {{0, 1}, -0.1f, false, 0, 0},  // an overshooting curve leaves the keys
      {{0, 1}, 1.1f, false, 0, 0},
      // Out of order: the descending pair never encloses anything.
      {{0, 0.8f, 0.4f, 1}, 0.9f, true, 2, 5.0f / 6},
      {{0, 0.8f, 0.4f, 1}, 0.6f, true, 0, 0.75f},
      // The first enclosing pair has equal keys: nothing.
      {{0.5f, 0.5f, 1}, 0.5f, false, 0, 0},
      {{0, 0.5f, 0.5f, 1}, 0.5f, true, 0, 1},
      {{0.5f}, 0.5f, false, 0, 0},
  };
  // Locate takes the first pair with keys[i] ≤ progress ≤ keys[i+1] and reports i and (progress −
  // keys[i]) / (keys[i+1] − keys[i]). For {0, 0.8, 0.4, 1} at 0.9 it skips (0, 0.8) and the
  // descending (0.8, 0.4) and lands in (0.4, 1), giving 0.5 / 0.6 = 5/6. If the first enclosing
  // pair has equal keys, Locate returns false.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Progress);
    TlxKeys keys(TlxFloatKey::StaticClass(), nullptr);
    for (float k : c.Keys)
      static_cast<TlxKey*>(keys.Add())->SetKey(k);
    // These are preset to impossible values, so a found result must have been written by Locate.
    int index = -1;
    float local = -1;
    ASSERT_EQ(keys.Locate(c.Progress, index, local), c.Found);
    if (!c.Found) continue;
    EXPECT_EQ(index, c.Index);
    EXPECT_NEAR(local, c.Local, 1e-6);
  }
}

TEST_F(KeyAnimations, StartFromCurrentPutsTheValueIntoTheFirstKey) {
  TBrushBox* box = AddBrushBox();
  box->SetLevel(4);
  TlxFloatKeyAnimation* keys = FloatKeys(box, "Level", {{0, 0}, {1, 8}}, 0.2f);
  keys->SetStartFromCurrent(true);
  // The current Level of 4 replaces the first key's 0, so the pass runs from 4 to 8, and half of
  // 0.2 s gives 6.
  keys->Start();
  EXPECT_EQ(keys->Key(0)->Value(), 4);
  Run(100);
  EXPECT_NEAR(box->Level(), 6, 1e-4);
}

TEST_F(KeyAnimations, ColourKeysMoveEachChannel) {
  TBrushBox* box = AddBrushBox();
  box->Fill()->SetColor("#FF102030");
  auto* colors = Animate<TlxColorKeyAnimation>(box, 0.4f);
  colors->SetPropertyName("Fill.Color");
  colors->SetStartFromCurrent(true);
  for (auto [key, value] :
       {std::pair{0.0f, "#FF000000"}, {0.5f, "#FFFFFFFF"}, {1.0f, "#00FFFFFF"}}) {
    auto* item = static_cast<TlxColorKey*>(colors->Keys()->Add());
    item->SetKey(key);
    item->SetValue(value);
  }
  // Key 0 takes the current #FF102030. Run(100) is progress 0.25, half of the first pair, so red
  // goes from 0x10 toward 0xFF, giving (16 + 255) / 2 ≈ 0x87, and blue goes from 0x30, giving ≈
  // 0x97. Alpha is 0xFF at both ends. Run(350) passes the end, so the result must equal the last
  // key exactly.
  colors->Start();
  EXPECT_EQ(colors->Key(0)->Value(), "#FF102030");
  Run(100);  // half way from the first key to the second
  const TlxColor halfway = box->Fill()->SolidColor();
  EXPECT_EQ(ColorAlpha(halfway), 0xFF);
  EXPECT_NEAR(ColorRed(halfway), 0x87, 1);
  EXPECT_NEAR(ColorBlue(halfway), 0x97, 1);
  Run(350);
  EXPECT_EQ(box->Fill()->Color(), "#00FFFFFF");
}

}  // namespace
