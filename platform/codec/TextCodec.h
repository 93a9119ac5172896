#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TextFormat.h"

// Bytes of a file to text and back. The text is UTF-16 with every line break
// CR LF; the format remembers what the bytes were, so that encoding a decoded
// text without edits gives the bytes back whenever all the file's line breaks
// follow its first one.

struct TDecodedText {
    std::u16string Text;
    TTextFormat Format;
};

struct TEncodedText {
    std::string Bytes;
    // The format written: a Latin-1 text holding a character above U+00FF is
    // written as UTF-8 instead, so that nothing the user typed is lost; the
    // line breaks written are all of one kind.
    TTextFormat Format;
};

bool IsValidUtf8(std::string_view Bytes);

// Whether the bytes start with a UTF-16 byte-order mark (FF FE or FE FF).
bool HasUtf16Bom(std::string_view Bytes);

// Why bytes behind a UTF-16 mark are no UTF-16: half a unit at the end, or a
// surrogate without its other half. None for valid UTF-16.
enum class TUtf16Fault { None, OddLength, LoneSurrogate };
TUtf16Fault FindUtf16Fault(std::string_view MarkedBytes);

// UTF-16 when the bytes are marked as UTF-16 and valid, UTF-8 when they are
// valid UTF-8 (a leading BOM is dropped from the text and remembered in
// either case), otherwise Latin-1. A lone CR, a lone LF and CR LF all become
// CR LF; the first of them decides the line-break convention (LF when there
// is none), and another kind among them is noted. Total: every input decodes.
TDecodedText DecodeText(std::string_view Bytes);

// The number of positions DecodeText(Bytes).Text would have, without building it.
std::uint64_t DecodedLength(std::string_view Bytes);
// The same for bytes whose encoding is known to be the one given.
std::uint64_t DecodedLength(std::string_view Bytes, TTextEncoding Encoding);

// Every line break (CR LF, or a stray lone CR or LF) is written in the
// format's convention. A lone surrogate, which UTF-8 cannot hold and a valid
// UTF-16 file does not, is written as U+FFFD.
TEncodedText EncodeText(std::u16string_view Text, const TTextFormat& Format);
