/*
 * Builds binary object streams for the stream tests through TBinaryObjectWriter instead of raw
 * bytes. WrittenBy gives a callback a writer bound to a memory stream and returns the bytes
 * written; the other helpers build on it. Each object, list, collection and item that is begun
 * must be closed with WriteListEnd, so the number of ends decides where everything nests.
 */
#pragma once
// Object streams for the stream tests, written through the binary writer.

#include <functional>
#include <string>

#include "runtime/stream.h"
#include "runtime/stream_binary.h"

inline std::string WrittenBy(const std::function<void(TBinaryObjectWriter&)>& Write) {
  TMemoryStream stream;
  TBinaryObjectWriter writer(stream);
  Write(writer);
  return stream.Bytes();
}

// A whole stream whose root holds one property X with the value Write puts there.
inline std::string StreamWithValue(const std::function<void(TBinaryObjectWriter&)>& Write) {
  return WrittenBy([&](TBinaryObjectWriter& w) {
    w.WriteSignature();
    // No flags and an empty name: only the class is given.
    w.WriteObjectHeader({0, 0, "TRoot", ""});
    w.WritePropName("X");
    Write(w);
    // The first end closes the root's properties and the second closes its list of children.
    w.WriteListEnd();
    w.WriteListEnd();
  });
}

inline std::string SeventyBytes() {
  std::string bytes;
  // i * 37 is cut down to a char, which spreads the bytes over the whole byte range.
  for (int i = 0; i < 70; ++i)
    bytes += static_cast<char>(i * 37);
  return bytes;
}

// Every value code the text form carries (1-14, 18, 19) in nested objects with flags, each
// written the way the writer chooses, so that it survives binary -> text -> binary unchanged.
inline std::string CanonicalSampleStream() {
  return WrittenBy([](TBinaryObjectWriter& w) {
    w.WriteSignature();
    w.WriteObjectHeader({0, 0, "TlxBackground", "Root1"});
    w.WritePropName("Items.strings");
    w.WriteListBegin();
    w.WriteWideString(u"Mac OS X Icon \u20AC");
    w.WriteString("x");
    w.WriteListBegin();
    w.WriteListEnd();
    w.WriteListEnd();
    w.WritePropName("Small");
    // The four integers fall in the 8-, 16-, 32- and 64-bit signed ranges in turn.
    w.WriteInteger(-5);
    w.WritePropName("Medium");
    w.WriteInteger(300);
    w.WritePropName("Large");
    w.WriteInteger(70000);
    w.WritePropName("Huge");
    w.WriteInteger(int64_t{1} << 40);
    w.WritePropName("Width");
    w.WriteFloat(547.999996897656800000L);
    w.WritePropName("Text");
    w.WriteString("It's\r\nok \xC3\xA9");
    w.WritePropName("Long");
    // 300 bytes is more than a one-byte length can count.
    w.WriteString(std::string(300, 'x'));
    w.WritePropName("Align");
    w.WriteIdent("vaClient");
    w.WritePropName("Enabled");
    w.WriteBoolean(false);
    w.WritePropName("Visible");
    w.WriteBoolean(true);
    w.WritePropName("Bitmap.PNG");
    w.WriteBinary(SeventyBytes());
    w.WritePropName("Font.Style");
    w.WriteSet({"fsBold", "fsItalic"});
    w.WritePropName("Target");
    w.WriteNil();
    w.WritePropName("Fill.Gradient.Points");
    // Two items: the first ends at the first WriteListEnd, the second (given 7) at the next, and
    // the third end closes the collection.
    w.WriteCollectionBegin();
    w.WriteCollectionItemBegin();
    w.WritePropName("Color");
    w.WriteIdent("claRed");
    w.WritePropName("Offset");
    w.WriteFloat(0.5L);
    w.WriteListEnd();
    w.WriteCollectionItemBegin(7);
    w.WriteListEnd();
    w.WriteListEnd();
    w.WritePropName("Hint");
    w.WriteWideString(u"\u4E2D\u6587");
    // Closes the root's properties; the objects that follow are its children.
    w.WriteListEnd();
    w.WriteObjectHeader({ffChildPos, 2, "TlxLayout", ""});
    w.WriteListEnd();
    // TlxLayout's children are still open, so Label1 nests inside TlxLayout; the ends below close
    // Label1's properties, its children, and then TlxLayout's children.
    w.WriteObjectHeader({ffInherited, 0, "TlxText", "Label1"});
    w.WritePropName("Empty");
    w.WriteSet({});
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
    // A child of the root again, ending with the root's own end of children.
    w.WriteObjectHeader({ffInline | ffChildPos, -1, "TlxFrame", "Frame1"});
    w.WriteListEnd();
    w.WriteListEnd();
    w.WriteListEnd();
  });
}
