// Object stream conversion speed on a generated stream shaped like the default style:
// about 200 KB of text, a hundred style trees with pictures, collections and animations.

#include <benchmark/benchmark.h>

#include <string>

#include "runtime/stream.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text.h"

namespace {

// Yields 700 pseudo-random bytes, the top byte of each step of a linear congruential generator
// seeded from Seed, so each style's binary property differs.
std::string Picture(int Seed) {
  std::string bytes;
  uint32_t state = 2166136261u ^ Seed;
  for (int i = 0; i < 700; ++i) {
    state = state * 1664525u + 1013904223u;
    bytes += static_cast<char>(state >> 24);
  }
  return bytes;
}

// A rectangle for every fourth index (0, 4, 8, ...) and a layout otherwise, with scalar
// properties, a three-point gradient collection, and an image and a colour animation as children.
void WriteStyleObject(TBinaryObjectWriter& w, int Index) {
  w.WriteObjectHeader({0, 0, Index % 4 == 0 ? "TlxRectangle" : "TlxLayout", ""});
  w.WritePropName("ResourceName");
  w.WriteString("style" + std::to_string(Index));
  w.WritePropName("DesignHide");
  w.WriteBoolean(true);
  w.WritePropName("Align");
  w.WriteIdent("vaClient");
  w.WritePropName("Position.Point");
  w.WriteString("(" + std::to_string(Index) + ",17)");
  w.WritePropName("Width");
  w.WriteFloat(100.5L + Index);
  w.WritePropName("Height");
  // Height shrinks with the index: index 2 gives 21 / 3 = 7.
  w.WriteFloat(21.0L / (Index + 1));
  w.WritePropName("Fill.Gradient.Points");
  w.WriteCollectionBegin();
  for (int i = 0; i < 3; ++i) {
    w.WriteCollectionItemBegin();
    w.WritePropName("Color");
    w.WriteString("#FF" + std::to_string(100000 + Index * 7 + i));
    w.WritePropName("Offset");
    w.WriteFloat(i / 2.0L);
    w.WriteListEnd();
  }
  // The first end closes the gradient collection and the second the style object's properties; the
  // child objects follow.
  w.WriteListEnd();
  w.WriteListEnd();
  w.WriteObjectHeader({0, 0, "TlxImage", ""});
  w.WritePropName("Bitmap.PNG");
  w.WriteBinary(Picture(Index));
  w.WriteListEnd();
  // Each child object takes two ends: one for its properties and one for its empty list of
  // children.
  w.WriteListEnd();
  w.WriteObjectHeader({0, 0, "TlxColorAnimation", ""});
  w.WritePropName("Duration");
  w.WriteFloat(0.2L);
  w.WritePropName("Trigger");
  w.WriteString("IsMouseOver=true;IsPressed=false");
  w.WritePropName("Hint");
  // A non-ASCII character makes the wide string take the writer's wide-string form.
  w.WriteWideString(u"Animation \u2192 colour");
  w.WriteListEnd();
  w.WriteListEnd();
  // Closes the style object's list of children.
  w.WriteListEnd();
}

const std::string& StyleBinary() {
  static const std::string bytes = [] {
    TMemoryStream stream;
    TBinaryObjectWriter w(stream);
    w.WriteSignature();
    // The root background's properties end at the next list end; the 101 style objects then form
    // its children, closed by the final list end.
    w.WriteObjectHeader({0, 0, "TlxBackground", ""});
    w.WritePropName("Width");
    w.WriteFloat(548);
    w.WriteListEnd();
    for (int i = 0; i < 101; ++i)
      WriteStyleObject(w, i);
    w.WriteListEnd();
    return stream.Bytes();
  }();
  return bytes;
}

// Derived from the binary stream, so both conversions work on the same content.
const std::string& StyleText() {
  static const std::string text = [] {
    TMemoryStream in(StyleBinary());
    TMemoryStream out;
    ObjectBinaryToText(in, out);
    return out.Bytes();
  }();
  return text;
}

void BM_TextToBinary(benchmark::State& State) {
  for (auto _ : State) {
    TMemoryStream in(StyleText());
    TMemoryStream out;
    ObjectTextToBinary(in, out);
    benchmark::DoNotOptimize(out.Memory());
  }
  State.SetBytesProcessed(State.iterations() * StyleText().size());
  State.counters["text_bytes"] = static_cast<double>(StyleText().size());
}
BENCHMARK(BM_TextToBinary);

void BM_BinaryToText(benchmark::State& State) {
  for (auto _ : State) {
    TMemoryStream in(StyleBinary());
    TMemoryStream out;
    ObjectBinaryToText(in, out);
    benchmark::DoNotOptimize(out.Memory());
  }
  // Counts the text's size, as the other conversion does, so both rates are in the same units.
  State.SetBytesProcessed(State.iterations() * StyleText().size());
}
BENCHMARK(BM_BinaryToText);

}  // namespace

BENCHMARK_MAIN();
