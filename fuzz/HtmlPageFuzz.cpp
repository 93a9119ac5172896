// The export's page of any text under any classes (the lexer's, or any at
// all, fewer than the units too): valid UTF-8 in the fixed frame, and the
// pre, read back as a browser reads it, holds each character of the text in
// its class's colour, CR LF and lone CR as LF, a lone surrogate as U+FFFD,
// with no empty span and no span beside another of its colour.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "CodePoint.h"
#include "FuzzInput.h"
#include "HtmlPage.h"
#include "JsLexer.h"
#include "JsPalette.h"
#include "TextCodec.h"

namespace {

constexpr std::string_view TitleStart =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
constexpr std::string_view PreStart = "</title>\n</head>\n<body>\n<pre>";
constexpr std::string_view PageEnd = "</pre>\n</body>\n</html>\n";
constexpr std::string_view SpanEnd = "</span>";

// A character as shown: its code point and its colour ("" for the text colour).
struct TShown {
    char32_t Code;
    std::string Color;
    friend bool operator==(const TShown&, const TShown&) = default;
};

std::string ColorOf(TJsClass Class) {
    if (JsClassInTextColor(Class)) return {};
    const TColor Color = JsClassColor(Class, TColorScheme::Light);
    char Hex[8];
    std::snprintf(Hex, sizeof Hex, "%02x%02x%02x", Color & 0xFF, (Color >> 8) & 0xFF,
                  (Color >> 16) & 0xFF);
    return Hex;
}

std::vector<TShown> Expected(std::u16string_view Text, const std::vector<TJsClass>& Classes) {
    std::vector<TShown> Shown;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') continue;
        const std::string Color = ColorOf(I < Classes.size() ? Classes[I] : TJsClass::Plain);
        const TCodePoint Next = NextUtf16(Text, I);
        Shown.push_back({Text[I] == u'\r' ? U'\n' : Next.Value, Color});
        I += Next.Length - 1;
    }
    return Shown;
}

// The characters of a pre's content and their colours, checking its markup.
std::vector<TShown> Read(std::string_view Pre) {
    constexpr std::string_view Open = "<span style=\"color:#";
    constexpr std::string_view Entities[][2] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}};
    std::vector<TShown> Shown;
    std::string Color, LastClosed;
    std::size_t SpanStart = 0, ClosedAt = 0;
    for (std::size_t I = 0; I < Pre.size();) {
        const std::string_view Rest = Pre.substr(I);
        if (Rest.starts_with(SpanEnd)) {
            FUZZ_CHECK(!Color.empty() && Shown.size() > SpanStart);
            LastClosed = Color;
            ClosedAt = Shown.size();
            Color.clear();
            I += SpanEnd.size();
            continue;
        }
        if (Rest.starts_with(Open)) {
            FUZZ_CHECK(Color.empty() && Rest.size() >= Open.size() + 8);
            FUZZ_CHECK(Rest.substr(Open.size() + 6, 2) == "\">");
            Color = std::string(Rest.substr(Open.size(), 6));
            // A span just after another of its colour should have been one with it.
            FUZZ_CHECK(!(Color == LastClosed && Shown.size() == ClosedAt));
            SpanStart = Shown.size();
            I += Open.size() + 8;
            continue;
        }
        FUZZ_CHECK(Pre[I] != '<' && Pre[I] != '>' && Pre[I] != '"');
        if (Pre[I] == '&') {
            bool Known = false;
            for (const auto& [Entity, Character] : Entities) {
                if (!Rest.starts_with(Entity)) continue;
                Shown.push_back({static_cast<char32_t>(Character[0]), Color});
                I += Entity.size();
                Known = true;
                break;
            }
            FUZZ_CHECK(Known);
            continue;
        }
        const TCodePoint Next = NextUtf8(Pre, I);
        FUZZ_CHECK(Next.Length > 0);
        Shown.push_back({Next.Value, Color});
        I += Next.Length;
    }
    FUZZ_CHECK(Color.empty());
    return Shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const std::string Title = Input.ConsumeRandomLengthString(64);
    const bool LexerClasses = Input.ConsumeBool();
    const std::u16string Text = UnitsOfBytes(Input.ConsumeRandomLengthString(4096));
    std::vector<TJsClass> Classes;
    if (LexerClasses) {
        Classes = ClassifyJsText(Text);
    } else {
        for (const char Byte : Input.ConsumeRemainingBytesAsString())
            Classes.push_back(static_cast<TJsClass>(static_cast<unsigned char>(Byte) % 6));
    }

    const std::string Page = HtmlPage(Title, Text, Classes);
    FUZZ_CHECK(IsValidUtf8(Page));
    FUZZ_CHECK(Page.starts_with(TitleStart) && Page.ends_with(PageEnd));
    const std::size_t Pre = Page.find(PreStart);
    FUZZ_CHECK(Pre != std::string::npos);
    // The title is text alone: nothing in it can end it.
    FUZZ_CHECK(Page.substr(TitleStart.size(), Pre - TitleStart.size()).find('<') ==
               std::string::npos);
    std::string_view Content(Page);
    Content = Content.substr(Pre + PreStart.size());
    Content.remove_suffix(PageEnd.size());
    // A browser drops a line break just after <pre>.
    if (Content.starts_with('\n')) Content.remove_prefix(1);
    FUZZ_CHECK(Read(Content) == Expected(Text, Classes));
    return 0;
}
