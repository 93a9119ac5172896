#pragma once

// How a document's text is laid out on disk: the encoding and the line-break
// convention it was read with, so that saving writes it back the same way.

enum class TTextEncoding {
    Utf8,     // valid UTF-8 without a byte-order mark
    Utf8Bom,  // valid UTF-8 behind the mark EF BB BF, which saving writes back
    Latin1,   // anything else: every byte is one character (U+0000..U+00FF) and back
    Utf16Le,  // valid UTF-16 behind the mark FF FE, which saving writes back
    Utf16Be,  // valid UTF-16 behind the mark FE FF, which saving writes back
};

enum class TLineBreak {
    Lf,  // the native convention, also what a new document gets
    CrLf,
    Cr,  // kept for files whose first break is a lone CR, so they come back unchanged
};

// The convention as users know it: "LF", "CR LF", "CR".
constexpr const char* LineBreakName(TLineBreak Kind) {
    switch (Kind) {
        case TLineBreak::CrLf:
            return "CR LF";
        case TLineBreak::Cr:
            return "CR";
        case TLineBreak::Lf:
            break;
    }
    return "LF";
}

// The encoding as users know it: "UTF-8", "UTF-8 BOM", "Latin-1", "UTF-16 LE", "UTF-16 BE".
constexpr const char* EncodingName(TTextEncoding Encoding) {
    switch (Encoding) {
        case TTextEncoding::Utf8Bom:
            return "UTF-8 BOM";
        case TTextEncoding::Latin1:
            return "Latin-1";
        case TTextEncoding::Utf16Le:
            return "UTF-16 LE";
        case TTextEncoding::Utf16Be:
            return "UTF-16 BE";
        case TTextEncoding::Utf8:
            break;
    }
    return "UTF-8";
}

struct TTextFormat {
    TTextEncoding Encoding = TTextEncoding::Utf8;
    TLineBreak LineBreak = TLineBreak::Lf;
    // The bytes read had line breaks of more than one kind. The text keeps no
    // kind per line, so saving writes them all as LineBreak.
    bool MixedLineBreaks = false;

    friend bool operator==(const TTextFormat&, const TTextFormat&) = default;
};
