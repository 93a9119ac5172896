/*
 * Works out indentation from the text of a line and the class the lexer gave each of its code
 * units. DetectIndentUnit finds what one level looks like, and SmartLineBreak adds that unit after
 * an opening bracket. TypedAsCodeBracket and OneLevelLess serve the opposite case, a closing
 * bracket that takes a level off. Nothing is kept between calls; the caller passes in the lexer
 * state, classes and unit.
 */
#include "SmartIndent.h"

#include <algorithm>
#include <vector>

#include "JsLexer.h"
#include "LineIndent.h"

namespace {

// Enough lines to see how a script indents, past a licence comment at its top.
constexpr std::int32_t LinesRead = 1000;
// Indented lines looked at: the first few say how the document indents.
constexpr std::size_t IndentedLinesUsed = 16;
// Used when no indented line was found, and as the number of spaces a tab level is worth in
// OneLevelLess.
constexpr std::size_t DefaultWidth = 4;

bool IsBlank(char16_t Unit) { return Unit == u' ' || Unit == u'\t'; }

bool IsOpener(char16_t Unit) { return Unit == u'{' || Unit == u'(' || Unit == u'['; }

bool IsCloser(char16_t Unit) { return Unit == u'}' || Unit == u')' || Unit == u']'; }

}  // namespace

std::u16string DetectIndentUnit(const TIndentLineReader& ReadLine, std::int32_t LineCount) {
    TJsLineState State = TJsLineState::FileStart();
    std::vector<TJsClass> Classes;
    std::size_t Tabs = 0;
    std::size_t Spaced = 0;
    std::size_t Narrowest = 0;
    const std::int32_t Last = std::min(LineCount, LinesRead);
    for (std::int32_t Line = 0; Line < Last && Tabs + Spaced < IndentedLinesUsed; ++Line) {
        const std::u16string Text = ReadLine(Line);
        // Every line goes through the lexer, also those skipped below, because its state carries
        // open comments and the like into the next line.
        State = LexJsLine(Text, State, Classes);
        const std::size_t First = Text.find_first_not_of(u"\t ");
        // Position 0 means the line is not indented, npos that it is blank.
        if (First == 0 || First == std::u16string::npos) continue;
        if (Classes[First] == TJsClass::Comment || Classes[First] == TJsClass::String) continue;
        if (Text[0] == u'\t') {
            ++Tabs;
            continue;
        }
        // Spaces are counted up to the first tab, so two spaces and a tab count as 2. A tab behind
        // the first text makes no difference.
        const std::size_t Spaces = std::min(Text.find(u'\t'), First);
        ++Spaced;
        // 0 means no width yet; a real width is at least 1, as the line starts with a space here.
        Narrowest = Narrowest == 0 ? Spaces : std::min(Narrowest, Spaces);
    }
    // On a tie the tab wins.
    if (Tabs > 0 && Tabs >= Spaced) return u"\t";
    return std::u16string(Spaced > 0 ? Narrowest : DefaultWidth, u' ');
}

bool OpensBracketBefore(std::u16string_view Line, std::span<const TJsClass> Classes,
                        std::size_t Caret) {
    // The smallest of the three bounds keeps both indexes valid when the caret lies past the line
    // or the classes.
    for (std::size_t I = std::min({Caret, Line.size(), Classes.size()}); I > 0; --I) {
        const char16_t Unit = Line[I - 1];
        const TJsClass Class = Classes[I - 1];
        // With the caret after "{ // why" the comment and the blank are skipped and the brace is
        // found. A blank inside a string is not plain, so it ends the search with false.
        if (Class == TJsClass::Comment || (Class == TJsClass::Plain && IsBlank(Unit))) continue;
        return Class == TJsClass::Bracket && IsOpener(Unit);
    }
    return false;
}

std::u16string OneLevelLess(std::u16string_view Indent, std::u16string_view Unit) {
    if (!Indent.empty() && Indent.back() == u'\t')
        return std::u16string(Indent.substr(0, Indent.size() - 1));
    // With a unit of 4, six spaces become two and three become none. The loop stops at a tab, so a
    // tab and two spaces lose just the spaces.
    const std::size_t Level = Unit == u"\t" ? DefaultWidth : Unit.size();
    std::size_t End = Indent.size();
    while (End > 0 && Indent.size() - End < Level && Indent[End - 1] == u' ') --End;
    return std::u16string(Indent.substr(0, End));
}

bool TypedAsCodeBracket(std::u16string_view Before, char16_t Closer, const TJsLineState& Start) {
    std::u16string Line(Before);
    Line += Closer;
    std::vector<TJsClass> Classes;
    // The line is read from its start with Closer added, because what stands before decides
    // whether Closer is code. Its class is then the last one.
    LexJsLine(Line, Start, Classes);
    return IsCloser(Closer) && Classes.back() == TJsClass::Bracket;
}

TLineBreak SmartLineBreak(std::u16string_view Line, std::span<const TJsClass> Classes,
                          std::size_t Caret, std::u16string_view Unit) {
    const std::u16string Indent = LeadingIndent(Line);
    TLineBreak Break{u"\r\n" + Indent, 0};
    if (OpensBracketBefore(Line, Classes, Caret)) {
        Break.Text += Unit;
        // For "{}" indented by 2 with the caret between the brackets and a unit of 4, the text is
        // a break, 6 spaces, a break and 2 spaces.
        const bool CloserAtCaret = Caret < Line.size() && Caret < Classes.size() &&
                                   Classes[Caret] == TJsClass::Bracket && IsCloser(Line[Caret]);
        // Taken before the second break is added, so the caret ends on the deeper line: 2 + 6 = 8
        // in that example.
        Break.CaretAt = Break.Text.size();
        if (CloserAtCaret) Break.Text += u"\r\n" + Indent;
        return Break;
    }
    Break.CaretAt = Break.Text.size();
    return Break;
}
