#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JsClass.h"
#include "JsLineState.h"
#include "JsNesting.h"

// Classifies lines of a script one after another, carrying what a line leaves
// open to the next; the state of a line's end can be taken at any line's end.
class TJsScanner {
  public:
    explicit TJsScanner(const TJsLineState& Start);

    static TJsLineState FileStartState();

    // Writes one class per unit of Line to Out (Line.size() of them).
    void Lex(std::u16string_view Line, TJsClass* Out);
    // The state after the lines lexed so far.
    TJsLineState State() const;

  private:
    enum class TMode : std::uint8_t { Code, FileStart, BlockComment, Single, Double, Template };
    // The last significant token, as far as the next / and { care.
    enum class TLast : std::uint8_t { Statement, Operator, Operand, ConditionEnd, Condition, Dot };
    enum TOpen : std::uint8_t {
        Paren,
        ConditionParen,  // the ( of if, while, for, with: a / after its ) starts a regex
        Block,           // a / after its } starts a regex
        Object,          // an object literal: a / after its } divides
        Substitution,    // the ${ of a template: its } resumes the template's text
        FunctionHead,    // a function or class expression before its body's {
        FunctionBody,    // its body: a / after its } divides
    };

    void Code(std::size_t I);
    struct TWordEnd {
        std::size_t End;
        bool Escaped;  // spelled with a \u escape
    };
    TWordEnd WordEnd(std::size_t I) const;
    std::size_t Word(std::size_t I);
    std::size_t PrivateName(std::size_t I);
    std::size_t Number(std::size_t I);
    std::size_t Punctuator(std::size_t I);
    std::size_t Slash(std::size_t I);
    std::size_t CloseBrace(std::size_t I);
    std::size_t CloseParen(std::size_t I);
    void DropFunctionHead();
    std::size_t StringFrom(std::size_t I, char16_t Quote);
    std::size_t TemplateFrom(std::size_t I);
    std::size_t RegexFrom(std::size_t I);
    std::size_t BlockCommentFrom(std::size_t MarkFrom, std::size_t I);
    std::size_t LineCommentFrom(std::size_t I);
    std::size_t SkipEscape(std::size_t I) const;
    std::size_t Token(std::size_t End, TLast Last);
    std::size_t OpenBrace(std::size_t I);
    std::size_t Colon(std::size_t I);
    std::size_t Question(std::size_t I);
    std::size_t Bracket(std::size_t I, TLast Last);
    char16_t At(std::size_t I) const { return I < FSize ? FText[I] : u'\0'; }
    void Mark(std::size_t From, std::size_t To, TJsClass Class);
    bool RegexAllowed() const;
    bool InObject() const;

    const char16_t* FText = nullptr;
    std::size_t FSize = 0;
    TJsClass* FOut = nullptr;
    TMode FMode = TMode::Code;
    TLast FLast = TLast::Statement;
    // Conditional operators whose : is still to come: the : of a label or a
    // case is followed by a statement, that of a conditional by an expression.
    unsigned FOpenConditionals = 0;
    TJsNesting FNesting;
};
