/*
 * Classifies script text line by line into one class per UTF-16 unit, telling a regular expression
 * from a division and an object literal from a block by the last significant token and a stack of
 * open constructs. A scanner is built from the state at the end of the line before. Lex first
 * finishes whatever string, template or comment was left open and then runs Code, which hands each
 * token to a helper that returns the index just after it. State packs the mode, last token, open
 * conditionals and nesting so that scanning can resume at the next line.
 */
#include "JsScanner.h"

#include <algorithm>
#include <array>

#include "JsWords.h"

namespace {

// What an ASCII unit starts in code.
enum TUnitKind : std::uint8_t {
    Other,  // control characters and the rest: plain, no token
    Space,
    Letter,  // letters, _ and $: a word
    Digit,
    Backslash,
    Quote,
    Backquote,
    Punctuation,  // brackets and operators the scanner looks at closer
    Operator,     // an operator after which an expression begins
};

constexpr std::array<TUnitKind, 128> MakeUnitKinds() {
    // Value initialisation sets the entries to Other, which is 0, so letters with no rule below
    // need no mention.
    std::array<TUnitKind, 128> Kinds{};
    for (char16_t C : u" \t\v\f") Kinds[C] = Space;
    for (char16_t C = u'a'; C <= u'z'; ++C) Kinds[C] = Letter;
    for (char16_t C = u'A'; C <= u'Z'; ++C) Kinds[C] = Letter;
    Kinds[u'_'] = Letter;
    Kinds[u'$'] = Letter;
    for (char16_t C = u'0'; C <= u'9'; ++C) Kinds[C] = Digit;
    Kinds[u'\\'] = Backslash;
    Kinds[u'\''] = Quote;
    Kinds[u'"'] = Quote;
    Kinds[u'`'] = Backquote;
    for (char16_t C : u"()[]{}/.?:+-=;#") Kinds[C] = Punctuation;
    for (char16_t C : u",!&|*%<>~^@") Kinds[C] = Operator;
    return Kinds;
}

// Has 128 entries, so a unit must be tested against 128 before it is used as an index.
constexpr std::array<TUnitKind, 128> UnitKinds = MakeUnitKinds();

// Clearing the lowest bit folds U+2029 onto U+2028, so one comparison matches both separators. CR
// and LF are not matched here.
bool IsLineTerminator(char16_t C) { return (C & 0xFFFE) == 0x2028; }

// Spaces and line terminators beyond ASCII; every other unit there belongs to words.
bool IsWideSpace(char16_t C) {
    return C == 0xA0 || C == 0x1680 || (C >= 0x2000 && C <= 0x200A) || IsLineTerminator(C) ||
           C == 0x202F || C == 0x205F || C == 0x3000 || C == 0xFEFF;
}

// Both halves of a surrogate pair count as word parts, so a character above U+FFFF never splits a
// word. A backslash does not count: WordEnd looks at escapes itself.
bool IsWordPart(char16_t C) {
    if (C < 128) return UnitKinds[C] == Letter || UnitKinds[C] == Digit;
    return !IsWideSpace(C);
}

bool IsDigit(char16_t C) { return C >= u'0' && C <= u'9'; }

// Gives -1 for a unit that is no hex digit, which is how the escape readers find the end of the
// digits.
int HexValue(char16_t C) {
    if (C >= u'0' && C <= u'9') return C - u'0';
    if (C >= u'a' && C <= u'f') return C - u'a' + 10;
    if (C >= u'A' && C <= u'F') return C - u'A' + 10;
    return -1;
}

// The word spelled with \u escapes, decoded, when it is short enough to be a
// keyword; empty otherwise.
std::u16string_view DecodeWord(std::u16string_view Word,
                               std::array<char16_t, JsWords::LongestWord>& Buffer) {
    std::size_t Length = 0;
    for (std::size_t I = 0; I < Word.size();) {
        char32_t Unit = Word[I++];
        if (Unit == u'\\' && I < Word.size() && Word[I] == u'u') {
            ++I;
            const bool Braced = I < Word.size() && Word[I] == u'{';
            I += Braced ? 1 : 0;
            Unit = 0;
            // An unbraced escape takes at most four digits, a braced one as many as there are.
            // Checking the limit after each digit also keeps Unit from overflowing, since 0x10FFFF
            // * 16 + 15 still fits 32 bits.
            for (int Count = 0; I < Word.size() && (Braced || Count < 4); ++Count, ++I) {
                const int Value = HexValue(Word[I]);
                if (Value < 0) break;
                Unit = Unit * 16 + static_cast<char32_t>(Value);
                if (Unit > 0x10FFFF) return {};
            }
            if (Braced && I < Word.size() && Word[I] == u'}') ++I;
        }
        // No keyword is longer than Buffer or holds a character above U+FFFF, so giving up here
        // loses nothing: the empty view is looked up as a plain name.
        if (Length == Buffer.size() || Unit > 0xFFFF) return {};
        Buffer[Length++] = static_cast<char16_t>(Unit);
    }
    return {Buffer.data(), Length};
}

// The state's word: mode, last token, open conditionals, the count of inline
// entries, then the innermost entries themselves, 3 bits each.
constexpr unsigned ModeShift = 0, LastShift = 3, ConditionalShift = 6, CountShift = 10,
                   EntryShift = 15;
// Sixteen entries of 3 bits from bit 15 on end at bit 62, so they fit the 64-bit word. The count
// itself can be 16, which is why it has 5 bits and not 4.
constexpr std::size_t InlineEntries = 16;
// The largest value its 4 bits hold. One more would spill into the count of inline entries beside
// it.
constexpr unsigned MaxConditionals = 15;

unsigned Field(std::uint64_t Packed, unsigned Shift, unsigned Bits) {
    return static_cast<unsigned>(Packed >> Shift) & ((1U << Bits) - 1);
}

}  // namespace

// The casts are not range-checked, so Start has to be a state made by State or FileStartState.
TJsScanner::TJsScanner(const TJsLineState& Start)
    : FMode(static_cast<TMode>(Field(Start.FPacked, ModeShift, 3))),
      FLast(static_cast<TLast>(Field(Start.FPacked, LastShift, 3))),
      FOpenConditionals(Field(Start.FPacked, ConditionalShift, 4)) {
    // The entries in FOuter are the outermost ones and must be pushed first, or the stack would
    // come back in another order than State saved it.
    if (Start.FOuter)
        for (const std::uint8_t Entry : *Start.FOuter) FNesting.Push(Entry);
    const unsigned Inline = Field(Start.FPacked, CountShift, 5);
    for (unsigned J = 0; J < Inline; ++J)
        FNesting.Push(static_cast<std::uint8_t>(Field(Start.FPacked, EntryShift + 3 * J, 3)));
}

// The mode occupies the lowest bits, so it needs no shift. The zero bits above it mean an empty
// nesting, no open conditionals and TLast::Statement, so a / at the very start begins a regular
// expression.
TJsLineState TJsScanner::FileStartState() {
    TJsLineState State;
    State.FPacked = static_cast<std::uint64_t>(TMode::FileStart);
    return State;
}

// Up to 16 open constructs cost no allocation. At a depth of 20, entries 0 to 3, the outermost, go
// to FOuter and entries 4 to 19 into the packed word.
TJsLineState TJsScanner::State() const {
    const std::size_t Inline = std::min(FNesting.Size(), InlineEntries);
    const std::size_t Outer = FNesting.Size() - Inline;
    TJsLineState State;
    State.FPacked = static_cast<std::uint64_t>(FMode) << ModeShift |
                    static_cast<std::uint64_t>(FLast) << LastShift |
                    static_cast<std::uint64_t>(FOpenConditionals) << ConditionalShift |
                    static_cast<std::uint64_t>(Inline) << CountShift;
    for (std::size_t J = 0; J < Inline; ++J)
        State.FPacked |= static_cast<std::uint64_t>(FNesting.At(Outer + J)) << (EntryShift + 3 * J);
    if (Outer > 0) {
        State.FOuter = std::make_unique<std::vector<std::uint8_t>>(Outer);
        for (std::size_t J = 0; J < Outer; ++J) (*State.FOuter)[J] = FNesting.At(J);
    }
    return State;
}

// Line and Out are only borrowed, and the helpers reach them through FText and FOut. Out must have
// room for Line.size() classes.
void TJsScanner::Lex(std::u16string_view Line, TJsClass* Out) {
    FText = Line.data();
    FSize = Line.size();
    FOut = Out;
    // Everything starts as Plain, so numbers, operators and names need no marking of their own.
    std::fill(Out, Out + FSize, TJsClass::Plain);
    std::size_t I = 0;
    switch (FMode) {
        case TMode::Code:
            break;
        case TMode::FileStart:
            // Left even when the line is empty or has no #!, so that a #! further down is not
            // taken for a comment.
            FMode = TMode::Code;
            if (FSize >= 2 && FText[0] == u'#' && FText[1] == u'!') I = LineCommentFrom(0);
            break;
        case TMode::BlockComment:
            I = BlockCommentFrom(0, 0);
            break;
        case TMode::Single:
            I = StringFrom(0, u'\'');
            break;
        case TMode::Double:
            I = StringFrom(0, u'"');
            break;
        case TMode::Template:
            I = TemplateFrom(0);
            break;
    }
    Code(I);
}

void TJsScanner::Mark(std::size_t From, std::size_t To, TJsClass Class) {
    std::fill(FOut + From, FOut + To, Class);
}

// A / divides after a value, as in a / 2 or f(a) / 2. After an operator, a statement's start or
// the ) of a condition, as in if (a) /b/.test(c), it begins a regular expression.
bool TJsScanner::RegexAllowed() const { return FLast != TLast::Operand && FLast != TLast::Dot; }

void TJsScanner::Code(std::size_t I) {
    while (I < FSize) {
        const char16_t C = FText[I];
        if (C >= 128) {
            I = IsWideSpace(C) ? I + 1 : Word(I);
            continue;
        }
        switch (UnitKinds[C]) {
            case Other:
            case Space:
                ++I;
                break;
            case Letter:
                I = Word(I);
                break;
            case Digit:
                I = Number(I);
                break;
            case Backslash:
                I = I + 1 < FSize && FText[I + 1] == u'u' ? Word(I) : I + 1;
                break;
            case Quote:
                // The opening quote is marked here because StringFrom marks from its own start,
                // which on a continued line is the first unit and no quote.
                FOut[I] = TJsClass::String;
                I = StringFrom(I + 1, C);
                break;
            case Backquote:
                FOut[I] = TJsClass::String;
                I = TemplateFrom(I + 1);
                break;
            case Punctuation:
                I = Punctuator(I);
                break;
            case Operator:
                FLast = TLast::Operator;
                ++I;
                break;
        }
    }
}

std::size_t TJsScanner::SkipEscape(std::size_t I) const {
    // At a backslash followed by u: \uXXXX or \u{…}.
    I += 2;
    if (I < FSize && FText[I] == u'{') {
        for (++I; I < FSize && HexValue(FText[I]) >= 0;) ++I;
        return I < FSize && FText[I] == u'}' ? I + 1 : I;
    }
    for (int Count = 0; Count < 4 && I < FSize && HexValue(FText[I]) >= 0; ++Count) ++I;
    return I;
}

// Notes whether an escape was met, so that Word decodes only the spellings that need it.
TJsScanner::TWordEnd TJsScanner::WordEnd(std::size_t I) const {
    bool Escaped = false;
    while (I < FSize) {
        const char16_t C = FText[I];
        if (C == u'\\') {
            if (At(I + 1) != u'u') break;
            Escaped = true;
            I = SkipEscape(I);
        } else if (IsWordPart(C)) {
            ++I;
        } else {
            break;
        }
    }
    return {I, Escaped};
}

// Classifies a word and sets what a following / or { will mean. The rules run in order, and the
// property name, the of of a loop and the function expression each read FLast before it is
// overwritten.
std::size_t TJsScanner::Word(std::size_t I) {
    const std::size_t From = I;
    const auto [End, Escaped] = WordEnd(From);
    I = End;
    const std::u16string_view Spelled(FText + From, I - From);
    std::array<char16_t, JsWords::LongestWord> Buffer;
    const TJsWord Found = LookUpJsWord(Escaped ? DecodeWord(Spelled, Buffer) : Spelled);
    if (FLast == TLast::Dot) {
        // A property name: keywords are plain there, window objects are not.
        if (Found.Class == TJsClass::WindowObject) Mark(From, I, Found.Class);
        // A property is a value whatever its name, so in a.return / 2 the / divides.
        FLast = TLast::Operand;
        return I;
    }
    Mark(From, I, Found.Class);
    // In the order of TJsWordRole.
    constexpr TLast After[] = {TLast::Operand,   TLast::Operator, TLast::Statement,
                               TLast::Condition, TLast::Operator, TLast::Statement};
    // for (x of /re/): of is a name elsewhere.
    if (FLast == TLast::Operand && Spelled == u"of" && !FNesting.Empty() &&
        FNesting.Top() == ConditionParen) {
        // Without this, of would count as a value and the / after it would divide.
        FLast = TLast::Operator;
        return I;
    }
    // A function or class where an expression stands: its body's } ends a value.
    if (Found.Role == TJsWordRole::Function && FLast == TLast::Operator)
        FNesting.Push(FunctionHead);
    // In for await (…) the await leaves Condition in place, so the parenthesis is still pushed as
    // a ConditionParen.
    if (Found.Role != TJsWordRole::Await || FLast != TLast::Condition)
        FLast = After[static_cast<std::size_t>(Found.Role)];
    return I;
}

std::size_t TJsScanner::PrivateName(std::size_t I) {
    // At #: the name after it is neither a keyword nor a window object.
    FLast = TLast::Operand;
    return WordEnd(I + 1).End;
}

// Takes the whole literal with its letters, so 0xFF or 10n does not leave a word behind. In
// 1..toString() the first point belongs to the number, and the second ends it and becomes a
// property dot.
std::size_t TJsScanner::Number(std::size_t I) {
    const bool Radix =
        FText[I] == u'0' && I + 1 < FSize &&
        std::u16string_view(u"xXoObB").find(FText[I + 1]) != std::u16string_view::npos;
    // A call from Punctuator starts at the point itself, as in .5, so a second point must end the
    // number.
    bool Point = FText[I] == u'.';
    bool Exponent = false;
    ++I;
    while (I < FSize) {
        const char16_t C = FText[I];
        if (C < 128 && (UnitKinds[C] == Letter || UnitKinds[C] == Digit)) {
            if (!Radix && (C == u'e' || C == u'E')) {
                Exponent = true;
                // Takes the sign into the number, so 1e-3 is one token. With a radix prefix E is a
                // digit, and in 0xE+1 the + stays an operator.
                if (I + 1 < FSize && (FText[I + 1] == u'+' || FText[I + 1] == u'-')) ++I;
            }
            ++I;
        } else if (C == u'.' && !Radix && !Point && !Exponent) {
            Point = true;
            ++I;
        } else {
            break;
        }
    }
    FLast = TLast::Operand;
    return I;
}

std::size_t TJsScanner::Punctuator(std::size_t I) {
    const char16_t C = FText[I];
    const char16_t Next = At(I + 1);
    switch (C) {
        case u'(':
            // FLast still holds the token before the parenthesis here; Bracket overwrites it, so
            // the push has to come first.
            FNesting.Push(FLast == TLast::Condition ? ConditionParen : Paren);
            return Bracket(I, TLast::Operator);
        case u')':
            return CloseParen(I);
        case u'[':
            return Bracket(I, TLast::Operator);
        case u']':
            return Bracket(I, TLast::Operand);
        case u'{':
            return OpenBrace(I);
        case u'}':
            return CloseBrace(I);
        case u'/':
            return Slash(I);
        case u'.':
            if (IsDigit(Next)) return Number(I);
            // The three points of a spread are followed by an expression, not by a property name.
            if (Next == u'.' && At(I + 2) == u'.') return Token(I + 3, TLast::Operator);
            return Token(I + 1, TLast::Dot);
        case u'?':
            return Question(I);
        case u':':
            return Colon(I);
        case u'+':
        case u'-':
            // A doubled sign counts as a value, so the / in i++ / 2 divides.
            return Next == C ? Token(I + 2, TLast::Operand) : Token(I + 1, TLast::Operator);
        case u'=':
            // After => a { opens a function body, so it has to be a Block and not an Object.
            // Comparisons such as === are read as single = signs, each leaving Operator.
            return Next == u'>' ? Token(I + 2, TLast::Statement) : Token(I + 1, TLast::Operator);
        case u';':
            DropFunctionHead();
            return Token(I + 1, TLast::Statement);
        default:  // #
            if (Next != u'\0' && (IsWordPart(Next) || Next == u'\\')) return PrivateName(I);
            return I + 1;
    }
}

// Tells the braces apart by what stands before them: x = { and return { open an object, while ) {,
// => { and else { open a block. A waiting FunctionHead takes precedence and is replaced by its
// body.
std::size_t TJsScanner::OpenBrace(std::size_t I) {
    if (!FNesting.Empty() && FNesting.Top() == FunctionHead) {
        FNesting.Pop();
        FNesting.Push(FunctionBody);
    } else {
        FNesting.Push(FLast == TLast::Operator ? Object : Block);
    }
    return Bracket(I, TLast::Statement);
}

std::size_t TJsScanner::Question(std::size_t I) {
    const char16_t Next = At(I + 1);
    if (Next == u'?') return Token(I + 2, TLast::Operator);
    // ?.5 is a conditional before a number, not an optional chain.
    if (Next == u'.' && !IsDigit(At(I + 2))) return Token(I + 2, TLast::Dot);
    // Inside an object literal every : is followed by an expression; its
    // conditionals are not counted, so that a property's : cannot take theirs.
    if (!InObject() && FOpenConditionals < MaxConditionals) ++FOpenConditionals;
    return Token(I + 1, TLast::Operator);
}

// In a ? b : {} the : uses up one open conditional and the { opens an object. In case 1: {} none
// is open, so a statement follows and the { opens a block.
std::size_t TJsScanner::Colon(std::size_t I) {
    if (InObject()) return Token(I + 1, TLast::Operator);
    if (FOpenConditionals > 0) {
        --FOpenConditionals;
        return Token(I + 1, TLast::Operator);
    }
    return Token(I + 1, TLast::Statement);
}

bool TJsScanner::InObject() const { return !FNesting.Empty() && FNesting.Top() == Object; }

std::size_t TJsScanner::Token(std::size_t End, TLast Last) {
    FLast = Last;
    return End;
}

std::size_t TJsScanner::Bracket(std::size_t I, TLast Last) {
    FOut[I] = TJsClass::Bracket;
    return Token(I + 1, Last);
}

void TJsScanner::DropFunctionHead() {
    // A function or class expression without a body, as while it is typed.
    if (!FNesting.Empty() && FNesting.Top() == FunctionHead) FNesting.Pop();
}

// A ) that matches no open parenthesis pops nothing but a waiting function head, so a stray one
// cannot close the block around it. It still counts as the end of a value.
std::size_t TJsScanner::CloseParen(std::size_t I) {
    DropFunctionHead();
    const bool Open =
        !FNesting.Empty() && (FNesting.Top() == Paren || FNesting.Top() == ConditionParen);
    const bool Condition = Open && FNesting.Top() == ConditionParen;
    if (Open) FNesting.Pop();
    return Bracket(I, Condition ? TLast::ConditionEnd : TLast::Operand);
}

std::size_t TJsScanner::CloseBrace(std::size_t I) {
    // Parentheses and function heads left open inside the braces close with them.
    while (!FNesting.Empty() && (FNesting.Top() == Paren || FNesting.Top() == ConditionParen ||
                                 FNesting.Top() == FunctionHead))
        FNesting.Pop();
    const std::uint8_t Open = FNesting.Empty() ? std::uint8_t{Block} : FNesting.Top();
    FNesting.Pop();
    // Braces opened inside the substitution lie above it on the stack, so only the matching } gets
    // here and resumes the template's text.
    if (Open == Substitution) {
        FOut[I] = TJsClass::String;
        return TemplateFrom(I + 1);
    }
    // In x = {} / 2 the / divides, whereas after the } of an if block it starts a regular
    // expression.
    const bool Expression = Open == Object || Open == FunctionBody;
    return Bracket(I, Expression ? TLast::Operand : TLast::Statement);
}

std::size_t TJsScanner::Slash(std::size_t I) {
    const char16_t Next = At(I + 1);
    if (Next == u'/') return LineCommentFrom(I);
    if (Next == u'*') return BlockCommentFrom(I, I + 2);
    return RegexAllowed() ? RegexFrom(I) : Token(I + 1, TLast::Operator);
}

std::size_t TJsScanner::StringFrom(std::size_t I, char16_t Quote) {
    const std::size_t From = I;
    // Set up front so that a string without its closing quote ends with the line. Only a backslash
    // as the last unit carries it into the next line.
    FMode = TMode::Code;
    FLast = TLast::Operand;
    while (I < FSize) {
        const char16_t C = FText[I];
        if (C == Quote) {
            Mark(From, I + 1, TJsClass::String);
            return I + 1;
        }
        if (C == u'\\') {
            if (I + 1 == FSize) {
                FMode = Quote == u'\'' ? TMode::Single : TMode::Double;
                break;
            }
            I += 2;
        } else {
            ++I;
        }
    }
    Mark(From, FSize, TJsClass::String);
    return FSize;
}

// Called after the opening backquote, after the } of a substitution, or at the start of a line
// inside a template. Unlike a string, a template runs on over line ends until its backquote.
std::size_t TJsScanner::TemplateFrom(std::size_t I) {
    const std::size_t From = I;
    while (I < FSize) {
        const char16_t C = FText[I];
        if (C == u'`') {
            Mark(From, I + 1, TJsClass::String);
            FMode = TMode::Code;
            FLast = TLast::Operand;
            return I + 1;
        }
        if (C == u'$' && I + 1 < FSize && FText[I + 1] == u'{') {
            Mark(From, I + 2, TJsClass::String);
            // The entry stays on the stack across lines, so a substitution may span several of
            // them in Code mode and its } still finds the way back here.
            FNesting.Push(Substitution);
            FMode = TMode::Code;
            FLast = TLast::Operator;
            return I + 2;
        }
        I += C == u'\\' ? 2 : 1;
    }
    Mark(From, FSize, TJsClass::String);
    FMode = TMode::Template;
    return FSize;
}

// Inside [ ] a / does not end the expression, so /[/]/g is a single token, flags included. One
// left open ends with the line and is not carried over.
std::size_t TJsScanner::RegexFrom(std::size_t I) {
    const std::size_t From = I++;
    bool InClass = false;
    while (I < FSize) {
        const char16_t C = FText[I];
        if (C == u'\\') {
            I += 2;
            continue;
        }
        if (IsLineTerminator(C)) break;
        if (C == u'/' && !InClass) {
            ++I;
            while (I < FSize && IsWordPart(FText[I])) ++I;
            break;
        }
        if (C == u'[') InClass = true;
        if (C == u']') InClass = false;
        ++I;
    }
    I = std::min(I, FSize);
    Mark(From, I, TJsClass::String);
    FLast = TLast::Operand;
    return I;
}

std::size_t TJsScanner::BlockCommentFrom(std::size_t MarkFrom, std::size_t I) {
    for (; I + 1 < FSize; ++I) {
        if (FText[I] == u'*' && FText[I + 1] == u'/') {
            Mark(MarkFrom, I + 2, TJsClass::Comment);
            FMode = TMode::Code;
            return I + 2;
        }
    }
    Mark(MarkFrom, FSize, TJsClass::Comment);
    FMode = TMode::BlockComment;
    return FSize;
}

// Neither FLast nor FMode changes, so the next line goes on as if the comment were not there.
// After a U+2028 or U+2029 the same line continues as code.
std::size_t TJsScanner::LineCommentFrom(std::size_t I) {
    std::size_t End = I;
    while (End < FSize && !IsLineTerminator(FText[End])) ++End;
    Mark(I, End, TJsClass::Comment);
    return End;
}
