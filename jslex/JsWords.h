#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "JsClass.h"

// What a word leaves behind for the token after it: whether a / there starts a
// regular expression and whether a { opens a block or an object.
enum class TJsWordRole : std::uint8_t {
    Name,       // a value: / divides
    Operator,   // an expression follows: / starts a regular expression, { an object
    Statement,  // a statement or block follows: / starts a regular expression, { a block
    Condition,  // if, while, for, with: the ( after it holds a condition
    Await,      // an operator, except in for await (…)
    Function,   // function and class: a statement, or an expression where one may stand
};

struct TJsWord {
    TJsClass Class = TJsClass::Plain;
    TJsWordRole Role = TJsWordRole::Name;
};

namespace JsWords {

struct TSlot {
    std::u16string_view Word;
    TJsWord Info;
};

inline constexpr std::size_t SlotCount = 256;
inline constexpr std::size_t LongestWord = 10;

constexpr std::size_t Hash(std::u16string_view Word) {
    return (Word.size() * 31 + Word[0] * 7 + Word[Word.size() - 1] * 3 + Word[1]) % SlotCount;
}

constexpr std::array<TSlot, SlotCount> MakeTable() {
    std::array<TSlot, SlotCount> Table{};
    auto Add = [&Table](std::u16string_view Word, TJsClass Class, TJsWordRole Role) {
        std::size_t Slot = Hash(Word);
        while (!Table[Slot].Word.empty()) Slot = (Slot + 1) % SlotCount;
        Table[Slot] = {Word, {Class, Role}};
    };
    constexpr TJsClass K = TJsClass::Keyword;
    for (std::u16string_view Word : {u"this", u"super", u"true", u"false", u"null"})
        Add(Word, K, TJsWordRole::Name);
    for (std::u16string_view Word :
         {u"else", u"do", u"try", u"catch", u"finally", u"export", u"default"})
        Add(Word, K, TJsWordRole::Statement);
    for (std::u16string_view Word : {u"function", u"class"}) Add(Word, K, TJsWordRole::Function);
    for (std::u16string_view Word : {u"if", u"while", u"for", u"with"})
        Add(Word, K, TJsWordRole::Condition);
    Add(u"await", K, TJsWordRole::Await);
    for (std::u16string_view Word :
         {u"break",     u"case",    u"const",      u"continue", u"debugger", u"delete",
          u"enum",      u"extends", u"implements", u"import",   u"in",       u"instanceof",
          u"interface", u"let",     u"new",        u"package",  u"private",  u"protected",
          u"public",    u"return",  u"static",     u"switch",   u"throw",    u"typeof",
          u"var",       u"void",    u"yield"})
        Add(Word, K, TJsWordRole::Operator);
    for (std::u16string_view Word :
         {u"anchor",    u"button",   u"checkbox", u"date",    u"document", u"frame",
          u"form",      u"hidden",   u"history",  u"link",    u"location", u"math",
          u"navigator", u"password", u"radio",    u"reset",   u"select",   u"string",
          u"submit",    u"window",   u"text",     u"textarea"})
        Add(Word, TJsClass::WindowObject, TJsWordRole::Name);
    return Table;
}

inline constexpr std::array<TSlot, SlotCount> Table = MakeTable();

}  // namespace JsWords

// The keyword or window-object word that Word is; a plain name otherwise.
inline TJsWord LookUpJsWord(std::u16string_view Word) {
    if (Word.size() < 2 || Word.size() > JsWords::LongestWord) return {};
    for (std::size_t Slot = JsWords::Hash(Word); !JsWords::Table[Slot].Word.empty();
         Slot = (Slot + 1) % JsWords::SlotCount)
        if (JsWords::Table[Slot].Word == Word) return JsWords::Table[Slot].Info;
    return {};
}
