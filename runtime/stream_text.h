#pragma once
// The text form of object streams and the conversions between it and the binary form.
//
//   object Root1: TlxBackground
//     Width = 548.0
//     Items.strings = (
//       'Mac OS X Icon'
//       'It''s'#13#10'ok')
//     object TlxLayout [2]
//     end
//   end
//
// Lines end with CR LF and indent by two spaces. In strings, characters 32 to 126 stand inside
// quotes and every other UTF-16 code unit is written as "#" and its decimal code; byte strings
// are taken as UTF-8. Reading a string back gives a byte string (UTF-8) unless it holds a
// code above 255, which gives a wide string.

#include "runtime/stream.h"

// Converts the binary object at In's position (from its signature) to the text form, written
// to Out. Raises EReadError on damaged input and for values the text form cannot hold
// ("Invalid property type from streamed property: N"). Out is written only when the whole
// object converted; In is left just after the object.
void ObjectBinaryToText(TStream& In, TStream& Out);

// Converts the text object at In's position to the binary form (with its signature), written
// to Out. Raises EParserError on bad text, "Invalid property value" for a value that starts
// with an unexpected token. Out is written only on success; In is left just after the
// object's closing "end".
void ObjectTextToBinary(TStream& In, TStream& Out);
