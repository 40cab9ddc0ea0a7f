// Loading scene objects from object streams: about 200 KB of text describing a tree of named
// brushes with gradients, converted to binary and read through the reflection.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/stream.h"
#include "scene/core/brush_object.h"
#include "scene/core/scene_classes.h"

namespace {

// Builds 40 groups of 10 brush objects each, 400 named brushes in all, with every node attached to
// the returned root only through SetParent.
std::unique_ptr<TlxObject> MakeTree() {
  auto root = std::make_unique<TlxObject>(nullptr);
  for (int i = 0; i < 40; ++i) {
    auto* group = new TlxObject(nullptr);
    group->SetResourceName("group" + std::to_string(i));
    group->SetParent(root.get());
    for (int j = 0; j < 10; ++j) {
      auto* named = new TlxBrushObject(nullptr);
      named->SetResourceName("brush" + std::to_string(i * 10 + j));
      named->SetBindingName("value" + std::to_string(j));
      TlxBrush* brush = named->Brush();
      brush->SetStyle(lxBrushGradient);
      // Odd j gives a radial gradient and even j a linear one, so both kinds are written and read.
      brush->Gradient()->SetStyle(j % 2 ? lxRadialGradient : lxLinearGradient);
      (*brush->Gradient()->Points())[0]->SetColor("#FF" + std::to_string(102030 + i));
      // Adds a second gradient point whose offset cycles through 0, 0.25, 0.5 and 0.75 as j goes
      // through j % 4.
      brush->Gradient()->Points()->Add()->SetOffset(0.25f * (j % 4));
      named->SetParent(group);
    }
  }
  return root;
}

const std::string& TreeText() {
  // The static initialiser runs once, on the first call, and registers the core scene classes
  // before the first tree is built and saved.
  static const std::string text = [] {
    RegisterCoreSceneClasses();
    TMemoryStream out;
    MakeTree()->SaveToTextStream(out);
    return out.Bytes();
  }();
  return text;
}

const std::string& TreeBinary() {
  static const std::string bytes = [] {
    TMemoryStream out;
    MakeTree()->SaveToBinStream(out);
    return out.Bytes();
  }();
  return bytes;
}

void BM_LoadObjectsFromText(benchmark::State& State) {
  for (auto _ : State) {
    // A fresh stream over the cached text for each iteration, so every read starts at its
    // beginning.
    TMemoryStream in(TreeText());
    std::unique_ptr<TlxObject> tree(CreateObjectFromTextStream(nullptr, in));
    benchmark::DoNotOptimize(tree.get());
  }
  // Counts the text's size each iteration, so the rate reads as text bytes per second.
  State.SetBytesProcessed(State.iterations() * TreeText().size());
  State.counters["text_bytes"] = static_cast<double>(TreeText().size());
}
BENCHMARK(BM_LoadObjectsFromText)->Unit(benchmark::kMillisecond);

void BM_LoadObjectsFromBinary(benchmark::State& State) {
  for (auto _ : State) {
    TMemoryStream in(TreeBinary());
    std::unique_ptr<TlxObject> tree(CreateObjectFromBinStream(nullptr, in));
    benchmark::DoNotOptimize(tree.get());
  }
  State.SetBytesProcessed(State.iterations() * TreeBinary().size());
}
BENCHMARK(BM_LoadObjectsFromBinary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
