/*
 * Finds the functions, classes and variables a script declares by scanning tokens, without a full
 * parse. For one line, Tokenize splits the text with the help of the lexer's classes, then Step
 * takes the tokens in order, keeps the stack of open brackets and the awaited name, and appends
 * declarations to Out. Looking ahead stops at the line's end; what later lines need travels in
 * TJsOutlineState. Lines must therefore be read in order, each from the state the one before it
 * ended in, as OutlineJsText does for a whole text.
 */
#include "JsOutlineLine.h"

#include <cstddef>

#include "JsLexer.h"
#include "JsLineState.h"

namespace {

// The tokens the outline tells apart; a word's text is read where it matters.
enum class TTok : std::uint8_t {
    // Its value 0 is also the default of TJsOutlineState::Last, so a fresh state reads as the
    // start of a script.
    Start,  // nothing before it in the script
    Word,
    Value,  // a number, string, template or regular expression
    Dot,
    Assign,
    Arrow,
    Colon,
    Comma,
    Semicolon,
    Star,
    Question,
    Operator,
    OpenParen,
    OpenBracket,
    OpenBrace,
    CloseParen,
    CloseBracket,
    CloseBrace,
};

// Begin and End are offsets in the line, End being one past the last unit.
struct TToken {
    TTok Kind;
    std::int32_t Begin;
    std::int32_t End;
};

// What an open bracket is, in the low bits of its byte.
enum TLevel : std::uint8_t { Block, Paren, ForParen, Bracket, Object, ClassBody };
// The flags lie above these four bits: 0x10 is a block with a declaration list open, 0x25 a class
// body in which a class heading stands.
constexpr std::uint8_t LevelMask = 0x0f;
// A var, let or const list is open in it: a name after its commas is declared.
constexpr std::uint8_t DeclOpen = 0x10;
// A class heading stands in it: the next { opens the class's body.
constexpr std::uint8_t ClassHead = 0x20;
// Counts the byte of the top level too, so 63 real brackets are kept and deeper ones only counted.
constexpr std::size_t DepthKept = 64;

// The word the next one names.
enum TExpect : std::uint8_t { Nothing, FunctionName, ClassName, DeclName };

// Takes # for private names and the backslash for Unicode escapes. Above ASCII everything but the
// listed spaces, line separators and byte order mark counts, surrogate halves included, so a name
// outside the basic plane stays one token.
bool IsWordStart(char16_t C) {
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z') || C == u'$' || C == u'_' ||
           C == u'\\' || C == u'#' ||
           (C >= 0x80 && C != 0xa0 && C != 0xfeff && C != 0x2028 && C != 0x2029 &&
            !(C >= 0x2000 && C <= 0x200a));
}

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

bool IsWordPart(char16_t C) { return IsWordStart(C) || IsDigit(C); }

bool IsOperatorChar(char16_t C) {
    return std::u16string_view(u"=<>!+-*/%&|^~").find(C) != std::u16string_view::npos;
}

// Lives for one line: it refers to the caller's text, classes and Out but works on its own copy of
// the state.
class TLineOutliner {
  public:
    TLineOutliner(std::u16string_view Text, const std::vector<TJsClass>& Classes, std::int32_t Line,
                  const TJsOutlineState& Start, std::vector<TJsDecl>& Out)
        : Text(Text), Classes(Classes), Line(Line), State(Start), Out(Out) {}

    TJsOutlineState Run() {
        // Every token takes at least one unit of the line: one allocation.
        Tokens.reserve(Text.size());
        Tokenize();
        // Saved before the loop overwrites State.Last, for tokens that must know what came before
        // the line.
        LastBefore = static_cast<TTok>(State.Last);
        for (std::size_t I = 0; I < Tokens.size(); ++I) {
            Step(I);
            // Set after Step; a line of blanks or comments has no tokens and leaves the kind from
            // earlier lines in place.
            State.Last = static_cast<std::uint8_t>(Tokens[I].Kind);
        }
        EndLine();
        return State;
    }

  private:
    void Tokenize();
    std::size_t Punctuator(std::size_t I);
    void Step(std::size_t I);
    bool Named(std::size_t I);
    void EndLine();

    // Gives an empty view for a token that is not a word, so comparing it with a keyword simply
    // fails.
    std::u16string_view WordAt(std::size_t I) const {
        const TToken& T = Tokens[I];
        return T.Kind == TTok::Word ? Text.substr(static_cast<std::size_t>(T.Begin),
                                                  static_cast<std::size_t>(T.End - T.Begin))
                                    : std::u16string_view();
    }
    bool IsWord(std::size_t I, std::u16string_view Word) const {
        return I < Tokens.size() && WordAt(I) == Word;
    }
    // Past the line's end it gives Start, which lets callers look ahead without checking the
    // range.
    TTok KindAt(std::size_t I) const { return I < Tokens.size() ? Tokens[I].Kind : TTok::Start; }
    // The kind of the token before token I, on this line or the ones before.
    TTok Before(std::size_t I) const { return I > 0 ? Tokens[I - 1].Kind : LastBefore; }
    char& Top() { return State.Open.back(); }
    std::uint8_t Level() const { return static_cast<std::uint8_t>(State.Open.back()) & LevelMask; }
    void Push(std::uint8_t LevelKind) {
        if (State.Open.size() < DepthKept)
            State.Open.push_back(static_cast<char>(LevelKind));
        else
            ++State.Deep;
    }
    // The brackets counted in Deep are the innermost, so they close first. The bottom byte is
    // never removed, so Top always has one to refer to, even after a stray closing bracket.
    void Pop() {
        if (State.Deep > 0)
            --State.Deep;
        else if (State.Open.size() > 1)
            State.Open.pop_back();
    }
    void Flag(std::uint8_t Bit, bool On) {
        Top() = static_cast<char>(On ? (Top() | Bit) : (Top() & ~Bit));
    }
    bool Flagged(std::uint8_t Bit) const { return (State.Open.back() & Bit) != 0; }

    // Puts down the name without its quotes, while the column still points at the opening quote.
    void Emit(std::size_t I, TJsDeclKind Kind) {
        const TToken& T = Tokens[I];
        const std::u16string_view Name = IsQuoted(I) ? QuotedAt(I) : WordAt(I);
        Out.push_back({std::u16string(Name), Kind, Line, T.Begin});
    }
    // A member may be named by a string: { 'name': function () {} }.
    bool IsQuoted(std::size_t I) const {
        if (KindAt(I) != TTok::Value) return false;
        const TToken& T = Tokens[I];
        const char16_t Quote = Text[static_cast<std::size_t>(T.Begin)];
        // Both quotes must stand on this line; a string that continues from or onto another line
        // is no name.
        return T.End - T.Begin >= 2 && (Quote == u'\'' || Quote == u'"') &&
               Text[static_cast<std::size_t>(T.End - 1)] == Quote;
    }
    std::u16string_view QuotedAt(std::size_t I) const {
        const TToken& T = Tokens[I];
        return Text.substr(static_cast<std::size_t>(T.Begin + 1),
                           static_cast<std::size_t>(T.End - T.Begin - 2));
    }
    bool FunctionFollows(std::size_t I);
    bool ArrowAfterParens(std::size_t I) const;
    bool MemberNameAt(std::size_t Name) const;
    TJsDeclKind DeclKindAfter(std::size_t Name);
    std::uint8_t BraceLevel(std::size_t I);

    std::u16string_view Text;
    const std::vector<TJsClass>& Classes;
    std::int32_t Line;
    TJsOutlineState State;
    std::vector<TJsDecl>& Out;
    std::vector<TToken> Tokens;
    // The last token of the lines before this one.
    TTok LastBefore = TTok::Start;
    // The function word already taken as the value of a listed name.
    std::size_t Consumed = static_cast<std::size_t>(-1);
};

void TLineOutliner::Tokenize() {
    const std::size_t Size = Text.size();
    // Relies on Classes holding an entry for every unit of Text.
    const auto Code = [&](std::size_t I) {
        return I < Size && Classes[I] != TJsClass::String && Classes[I] != TJsClass::Comment;
    };
    const auto Add = [&](TTok Kind, std::size_t Begin, std::size_t End) {
        Tokens.push_back({Kind, static_cast<std::int32_t>(Begin), static_cast<std::int32_t>(End)});
        return End;
    };
    for (std::size_t I = 0; I < Size;) {
        if (Classes[I] == TJsClass::Comment) {
            ++I;
        } else if (Classes[I] == TJsClass::String) {
            // A run of String units becomes one Value, so nothing inside it can look like a
            // bracket or keyword.
            std::size_t End = I + 1;
            while (End < Size && Classes[End] == TJsClass::String) ++End;
            I = Add(TTok::Value, I, End);
        } else if (Text[I] <= u' ' || Text[I] == 0xa0 || Text[I] == 0xfeff) {
            ++I;
        } else if (IsWordStart(Text[I]) || IsDigit(Text[I])) {
            std::size_t End = I + 1;
            // A dot belongs to a token that starts with a digit: 1.5 is one Value, while a.b is a
            // Word, a Dot and a Word.
            while (Code(End) && (IsWordPart(Text[End]) || (IsDigit(Text[I]) && Text[End] == u'.')))
                ++End;
            I = Add(IsDigit(Text[I]) ? TTok::Value : TTok::Word, I, End);
        } else {
            I = Punctuator(I);
        }
    }
}

std::size_t TLineOutliner::Punctuator(std::size_t I) {
    const auto At = [&](std::size_t J) { return J < Text.size() ? Text[J] : u'\0'; };
    const auto Add = [&](TTok Kind, std::size_t Length) {
        Tokens.push_back(
            {Kind, static_cast<std::int32_t>(I), static_cast<std::int32_t>(I + Length)});
        return I + Length;
    };
    switch (Text[I]) {
        case u'(':
            return Add(TTok::OpenParen, 1);
        case u')':
            return Add(TTok::CloseParen, 1);
        case u'[':
            return Add(TTok::OpenBracket, 1);
        case u']':
            return Add(TTok::CloseBracket, 1);
        case u'{':
            return Add(TTok::OpenBrace, 1);
        case u'}':
            return Add(TTok::CloseBrace, 1);
        case u';':
            return Add(TTok::Semicolon, 1);
        case u',':
            return Add(TTok::Comma, 1);
        case u':':
            return Add(TTok::Colon, 1);
        case u'.':
            // Spread is an operator, not a Dot: a word after a Dot is passed over as a property,
            // and a brace after an operator opens an object.
            if (At(I + 1) == u'.' && At(I + 2) == u'.') return Add(TTok::Operator, 3);
            return Add(TTok::Dot, 1);
        case u'?':
            // In a?.5:1 the question mark begins a conditional, so a digit after the dot rules out
            // optional chaining.
            if (At(I + 1) == u'.' && !IsDigit(At(I + 2))) return Add(TTok::Dot, 2);
            if (At(I + 1) == u'?') return Add(TTok::Operator, 2);
            return Add(TTok::Question, 1);
        default:
            break;
    }
    if (!IsOperatorChar(Text[I])) return Add(TTok::Operator, 1);
    std::size_t End = I + 1;
    // Taking the whole run keeps ==, === and += from being read as an Assign, which would make the
    // word before them look like a name being given a value.
    while (End < Text.size() && IsOperatorChar(Text[End]) && Classes[End] != TJsClass::String &&
           Classes[End] != TJsClass::Comment)
        ++End;
    const std::u16string_view Run = Text.substr(I, End - I);
    if (Run == u"=") return Add(TTok::Assign, 1);
    if (Run == u"=>") return Add(TTok::Arrow, 2);
    if (Run == u"*") return Add(TTok::Star, 1);
    return Add(TTok::Operator, Run.size());
}

// Whether the tokens from I on start a function: a function expression, an
// arrow function or an async one of either. A function word taken here is
// not listed again under its own name.
bool TLineOutliner::FunctionFollows(std::size_t I) {
    if (IsWord(I, u"async")) {
        if (IsWord(I + 1, u"function")) {
            Consumed = I + 1;
            return true;
        }
        // Covers async x => x. When neither a word nor a parenthesis follows, async may itself be
        // the parameter, as in async => 1, which the word test further down finds.
        if (KindAt(I + 1) == TTok::Word) return KindAt(I + 2) == TTok::Arrow;
        if (KindAt(I + 1) == TTok::OpenParen) return ArrowAfterParens(I + 1);
    }
    if (IsWord(I, u"function")) {
        Consumed = I;
        return true;
    }
    if (KindAt(I) == TTok::Word) return KindAt(I + 1) == TTok::Arrow;
    return KindAt(I) == TTok::OpenParen && ArrowAfterParens(I);
}

// Whether the parenthesis at I closes on this line and an arrow follows it.
bool TLineOutliner::ArrowAfterParens(std::size_t I) const {
    int Depth = 0;
    for (std::size_t J = I; J < Tokens.size(); ++J) {
        if (Tokens[J].Kind == TTok::OpenParen) ++Depth;
        // In (a = (1)) => a the depth goes 1, 2, 1, 0, and only the token after the last
        // parenthesis is tested.
        if (Tokens[J].Kind == TTok::CloseParen && --Depth == 0) return KindAt(J + 1) == TTok::Arrow;
    }
    return false;
}

// Whether the word at Name stands where a class or object literal names a
// member: first in the body, after a comma or the member before it, or after
// the member's modifiers.
bool TLineOutliner::MemberNameAt(std::size_t Name) const {
    if (KindAt(Name) != TTok::Word && !IsQuoted(Name)) return false;
    const bool InClass = Level() == ClassBody;
    if (Name == 0) {
        const TTok Last = LastBefore;
        // Class fields may end without a semicolon, so a first word on a line counts as a member
        // unless the token before it shows an expression still going on. An object literal needs
        // its brace, a comma or a star.
        if (InClass)
            return Last != TTok::Dot && Last != TTok::Assign && Last != TTok::Operator &&
                   Last != TTok::Colon && Last != TTok::Question && Last != TTok::Arrow;
        return Last == TTok::OpenBrace || Last == TTok::Comma || Last == TTok::Star;
    }
    const std::u16string_view Word = WordAt(Name - 1);
    if (Word == u"static" || Word == u"async" || Word == u"get" || Word == u"set") return true;
    switch (Tokens[Name - 1].Kind) {
        case TTok::OpenBrace:
        case TTok::Comma:
        case TTok::Star:
            return true;
        case TTok::Semicolon:
        case TTok::CloseBrace:
            // Members of a class follow each other without commas; in an object literal a closing
            // brace ends a value, and a comma must come before the next name.
            return InClass;
        default:
            return false;
    }
}

TJsDeclKind TLineOutliner::DeclKindAfter(std::size_t Name) {
    // Looks only at this line: when = ends it and the function starts on the next, the name is
    // listed as a Variable.
    if (KindAt(Name + 1) != TTok::Assign) return TJsDeclKind::Variable;
    return FunctionFollows(Name + 2) ? TJsDeclKind::Function : TJsDeclKind::Variable;
}

// What the brace at I opens, from the token before it.
std::uint8_t TLineOutliner::BraceLevel(std::size_t I) {
    // The flag sits on the bracket around the heading and is cleared here, so that a later brace
    // at that level is judged by its own context.
    if (Flagged(ClassHead)) {
        Flag(ClassHead, false);
        return ClassBody;
    }
    // Only a return on the same line counts, since a line break after return ends the statement
    // and the brace then opens a block.
    if (I > 0 && IsWord(I - 1, u"return")) return Object;
    // After these tokens a value is due, so the brace starts an object literal. After an arrow, a
    // closing parenthesis or a word such as else it starts a block.
    switch (Before(I)) {
        case TTok::Assign:
        case TTok::Colon:
        case TTok::Comma:
        case TTok::Question:
        case TTok::Operator:
        case TTok::OpenParen:
        case TTok::OpenBracket:
            return Object;
        default:
            return Block;
    }
}

// Takes the word a declaration waits for; false when token I is not one.
bool TLineOutliner::Named(std::size_t I) {
    const auto Expect = State.Expect;
    // Cleared first, so an expectation lasts for one token; only the star of function* sets it
    // again.
    State.Expect = Nothing;
    if (Expect == FunctionName && KindAt(I) == TTok::Star) {
        State.Expect = FunctionName;
        return true;
    }
    // False sends the token on through Step, so its bracket is still counted. Function ( is thus
    // unnamed, and const {a, b} = x lists nothing, as the commas fall inside the brace's own
    // level.
    if (KindAt(I) != TTok::Word) return false;
    if (Expect == FunctionName) Emit(I, TJsDeclKind::Function);
    if (Expect == ClassName) {
        // An unnamed class, as in class extends B {}, must not be listed under the word extends.
        if (WordAt(I) == u"extends") return false;
        Emit(I, TJsDeclKind::Class);
    }
    if (Expect == DeclName) Emit(I, DeclKindAfter(I));
    return true;
}

void TLineOutliner::Step(std::size_t I) {
    if (State.Expect != Nothing && Named(I)) return;
    const TTok Kind = Tokens[I].Kind;
    switch (Kind) {
        case TTok::Word: {
            // A property such as a.class is no keyword, even when the dot ended an earlier line.
            if (Before(I) == TTok::Dot) return;
            const std::u16string_view Word = WordAt(I);
            // A keyword may name a member: { class: 1, var() {} }.
            if (KindAt(I + 1) == TTok::Colon ||
                (KindAt(I + 1) == TTok::OpenParen && Word != u"function"))
                return;
            // In var f = function g() {} the word was consumed when f was listed, so g gets no
            // row.
            if (Word == u"function" && I != Consumed) {
                State.Expect = FunctionName;
            } else if (Word == u"class") {
                Flag(ClassHead, true);
                State.Expect = ClassName;
            } else if ((Word == u"var" || Word == u"let" || Word == u"const") &&
                       Level() != ForParen) {
                // Not reached directly inside the parentheses of a for, so loop variables are not
                // listed.
                Flag(DeclOpen, true);
                State.Expect = DeclName;
            }
            return;
        }
        case TTok::Comma:
            // The flag belongs to the list's own level: in var a = f(1, 2), b the comma between 1
            // and 2 is passed over, and the one after the parenthesis makes b a name.
            if (Flagged(DeclOpen)) State.Expect = DeclName;
            return;
        case TTok::Semicolon:
            Flag(DeclOpen | ClassHead, false);
            return;
        case TTok::Colon:
            // The test of the name keeps conditionals out: in { a: b ? c : function () {} } the
            // word c follows a question mark, so it is no member.
            if (Level() == Object && I > 0 && MemberNameAt(I - 1) && FunctionFollows(I + 1))
                Emit(I - 1, TJsDeclKind::Function);
            return;
        case TTok::Assign:
            // Lists class fields that hold functions, such as handle = () => {}; other fields get
            // no row.
            if (Level() == ClassBody && I > 0 && MemberNameAt(I - 1) && FunctionFollows(I + 1))
                Emit(I - 1, TJsDeclKind::Function);
            return;
        case TTok::OpenParen:
            // Lists methods such as render() {}. This must come before Push, as the level asked
            // for is the one around the parenthesis.
            if ((Level() == Object || Level() == ClassBody) && I > 0 && MemberNameAt(I - 1))
                Emit(I - 1, TJsDeclKind::Function);
            Push(I > 0 && IsWord(I - 1, u"for") ? ForParen : Paren);
            return;
        case TTok::OpenBracket:
            Push(Bracket);
            return;
        case TTok::OpenBrace:
            // BraceLevel runs before the push, so the flags it reads and clears are those of the
            // enclosing bracket.
            Push(BraceLevel(I));
            return;
        case TTok::CloseParen:
        case TTok::CloseBracket:
        case TTok::CloseBrace:
            // The kinds are not matched: a closing bracket of whatever sort closes the innermost
            // one.
            Pop();
            return;
        default:
            return;
    }
}

void TLineOutliner::EndLine() {
    // A list goes on past the line only where the line asks for more.
    switch (static_cast<TTok>(State.Last)) {
        case TTok::Comma:
        case TTok::Assign:
        case TTok::Operator:
        case TTok::Colon:
        case TTok::Question:
        case TTok::Arrow:
        case TTok::Dot:
        case TTok::Star:
            return;
        default:
            break;
    }
    if (State.Expect != DeclName) Flag(DeclOpen, false);
}

}  // namespace

// Start is copied before the line is read, so the caller may assign the result to the same object.
TJsOutlineState OutlineJsLine(std::u16string_view Text, const std::vector<TJsClass>& Classes,
                              std::int32_t Line, const TJsOutlineState& Start,
                              std::vector<TJsDecl>& Out) {
    return TLineOutliner(Text, Classes, Line, Start, Out).Run();
}

std::vector<TJsDecl> OutlineJsText(std::u16string_view Text) {
    std::vector<TJsDecl> Out;
    TJsLineState Lexer = TJsLineState::FileStart();
    TJsOutlineState Outline;
    std::vector<TJsClass> Classes;
    std::int32_t Line = 0;
    for (std::size_t Begin = 0;; ++Line) {
        std::size_t End = Text.find_first_of(u"\r\n", Begin);
        if (End == std::u16string_view::npos) End = Text.size();
        const std::u16string_view LineText = Text.substr(Begin, End - Begin);
        Lexer = LexJsLine(LineText, Lexer, Classes);
        Outline = OutlineJsLine(LineText, Classes, Line, Outline, Out);
        // Checked after the line is read, so an empty text, or one that ends in a line break,
        // still gives a last empty line.
        if (End == Text.size()) break;
        // CR LF is one break: in a, CR, LF, b the second line begins at 3. Taken as two it would
        // shift the line numbers that follow.
        Begin = End + (Text.substr(End, 2) == u"\r\n" ? 2 : 1);
    }
    return Out;
}
