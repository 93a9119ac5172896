#include "HtmlPage.h"

#include <array>
#include <cstdio>

#include "CodePoint.h"
#include "JsLexer.h"
#include "JsPalette.h"

namespace {

constexpr std::string_view PageStart =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
constexpr std::string_view TitleEnd = "</title>\n</head>\n<body>\n<pre>";
constexpr std::string_view PageEnd = "</pre>\n</body>\n</html>\n";
constexpr std::string_view SpanEnd = "</span>";

bool NeedsEscape(char32_t Code) {
    return Code == U'&' || Code == U'<' || Code == U'>' || Code == U'"';
}

void AppendEscaped(std::string& Out, char32_t Code) {
    switch (Code) {
        case U'&':
            Out += "&amp;";
            return;
        case U'<':
            Out += "&lt;";
            return;
        case U'>':
            Out += "&gt;";
            return;
        case U'"':
            Out += "&quot;";
            return;
        default:
            PutUtf8(Out, Code);
    }
}

void AppendTitle(std::string& Out, std::string_view Title) {
    for (std::size_t I = 0; I < Title.size();) {
        const TCodePoint Next = NextUtf8(Title, I);
        AppendEscaped(Out, Next.Length == 0 ? ReplacementChar : Next.Value);
        I += Next.Length == 0 ? 1 : Next.Length;
    }
}

// A page is read on a browser's own white ground: the light set.
std::string SpanStart(TJsClass Class) {
    const TColor Color = JsClassColor(Class, TColorScheme::Light);
    char Start[32];
    std::snprintf(Start, sizeof Start, "<span style=\"color:#%02x%02x%02x\">", Color & 0xFF,
                  (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
    return Start;
}

// Writes the units of a text one run of a class at a time, opening a span
// where a run of a class with a colour of its own starts and closing it where
// the run ends.
class TPreWriter {
  public:
    explicit TPreWriter(std::string& Out) : Out(Out) {
        for (std::size_t I = 0; I < SpanStarts.size(); ++I) {
            const auto Class = static_cast<TJsClass>(I);
            if (!JsClassInTextColor(Class)) SpanStarts[I] = SpanStart(Class);
        }
    }

    void Write(std::u16string_view Text, const std::vector<TJsClass>& Classes) {
        // A parser drops a line break just after <pre>: one more keeps the
        // text's own.
        if (!Text.empty() && (Text[0] == u'\r' || Text[0] == u'\n')) Out += '\n';
        for (std::size_t I = 0; I < Text.size(); ++I) {
            // Of CR LF the LF alone is written.
            if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') continue;
            EnterRun(I < Classes.size() ? Classes[I] : TJsClass::Plain);
            if (Text[I] == u'\r') {
                Out += '\n';
                continue;
            }
            // Most of a script: a byte of its own.
            if (Text[I] < 0x80 && !NeedsEscape(Text[I])) {
                Out += static_cast<char>(Text[I]);
                continue;
            }
            const TCodePoint Next = NextUtf16(Text, I);
            AppendEscaped(Out, Next.Value);
            I += Next.Length - 1;
        }
        EnterRun(TJsClass::Plain);
    }

  private:
    void EnterRun(TJsClass Class) {
        if (Class == Current) return;
        if (!JsClassInTextColor(Current)) Out += SpanEnd;
        if (!JsClassInTextColor(Class)) Out += SpanStarts[static_cast<std::size_t>(Class)];
        Current = Class;
    }

    std::string& Out;
    std::array<std::string, static_cast<std::size_t>(TJsClass::Bracket) + 1> SpanStarts;
    TJsClass Current = TJsClass::Plain;
};

}  // namespace

std::string HtmlPage(std::string_view Title, std::u16string_view Text,
                     const std::vector<TJsClass>& Classes) {
    std::string Page;
    // Room for a script with a span every few characters, which is about four
    // bytes a unit; what a page leaves unused is never touched.
    Page.reserve(PageStart.size() + Title.size() + TitleEnd.size() + Text.size() * 4 +
                 PageEnd.size());
    Page += PageStart;
    AppendTitle(Page, Title);
    Page += TitleEnd;
    TPreWriter(Page).Write(Text, Classes);
    Page += PageEnd;
    return Page;
}

std::string ScriptPage(std::string_view Title, std::u16string_view Text) {
    return HtmlPage(Title, Text, ClassifyJsText(Text));
}
