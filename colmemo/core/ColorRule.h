#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Color.h"
#include "KeyDrawingType.h"
#include "KeyTableEntry.h"
#include "Persistent.h"
#include "Strings.h"

class TDrawRules;
class TRuleHost;

// One colour rule of the highlighting memo: what to colour, in which colour,
// with which priority.
class TColorRule : public TPersistent {
  public:
    static constexpr int KeyTableCapacity = 40;

    // A rule created for a TDrawRules takes the collection's memo as its owner.
    explicit TColorRule(TDrawRules* Collection = nullptr);

    std::string ClassName() const override { return "TColorRule"; }
    // Copies a rule; its table then holds the keys of the list written last,
    // whatever the kind, so the collection it belongs to is marked for
    // compiling.
    void Assign(const TPersistent* Source) override;

    std::uint8_t ZOrder() const { return FZOrder; }
    void SetZOrder(std::uint8_t Value) { FZOrder = Value; }
    const std::string& IntChar() const { return FIntChar; }
    void SetIntChar(const std::string& Value) { FIntChar = Value; }

    // The rule's own lists. Writing through the setters compiles the written
    // list first; lines changed through the references reach the tables at the
    // next compile.
    TStrings& Keywords() { return FKeywords; }
    const TStrings& Keywords() const { return FKeywords; }
    void SetKeywords(const TStrings& Value);
    TStrings& KeyBegEndLst() { return FKeyBegEndLst; }
    const TStrings& KeyBegEndLst() const { return FKeyBegEndLst; }
    void SetKeyBegEndLst(const TStrings& Value);
    TStrings& KeyLineEndLst() { return FKeyLineEndLst; }
    const TStrings& KeyLineEndLst() const { return FKeyLineEndLst; }
    void SetKeyLineEndLst(const TStrings& Value);

    int KeyMaxHeight() const { return FKeyMaxHeight; }
    void SetKeyMaxHeight(int Value) { FKeyMaxHeight = Value; }
    TKeyDrawingType KeyDrawingType() const { return FKeyDrawingType; }
    void SetKeyDrawingType(TKeyDrawingType Value) { FKeyDrawingType = Value; }
    bool KeyCase() const { return FKeyCase; }
    void SetKeyCase(bool Value) { FKeyCase = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool PartWord() const { return FPartWord; }
    void SetPartWord(bool Value) { FPartWord = Value; }
    TColor DefKeyColor() const { return FDefKeyColor; }
    void SetDefKeyColor(TColor Value) { FDefKeyColor = Value; }
    TColor KeySelColor() const { return FKeySelColor; }
    void SetKeySelColor(TColor Value) { FKeySelColor = Value; }
    TColor KeyBrushColor() const { return FKeyBrushColor; }
    void SetKeyBrushColor(TColor Value) { FKeyBrushColor = Value; }

    // Resizes the key table; its entries start empty.
    void SetKeyTableSize(int N);
    int KeyTableSize() const { return static_cast<int>(FKeyTable.size()); }

    // Rebuilds the tables from the lists; true when a list it compiled has lines.
    bool Compile();

    TRuleHost* OwnerMemo() const { return FOwnerMemo; }

    // Compiled state, read by the key scanner.
    std::vector<TKeyTableEntry>& KeyTable() { return FKeyTable; }
    const std::vector<TKeyTableEntry>& KeyTable() const { return FKeyTable; }
    const std::string& KeywordString() const { return FKeywordString; }
    // The scanner's upper-cased copy of the scanned text; reused, only grows.
    std::string& UpperText() { return FUpperText; }

  private:
    void CompileBegEnd(const TStrings& Lines);
    void CompileLineEnd(const TStrings& Lines);
    void CompileKeywords(const TStrings& Lines);
    void ClearKeyTable();
    TColor ColorOf(std::string_view ColorText) const;

    std::uint8_t FZOrder = 0;
    std::string FIntChar;
    TStrings FKeywords;
    TStrings FKeyBegEndLst;
    TStrings FKeyLineEndLst;
    int FKeyMaxHeight = 1;
    TKeyDrawingType FKeyDrawingType = dtBeginEnd;
    bool FKeyCase = false;
    bool FEnabled = true;
    bool FPartWord = false;
    TColor FDefKeyColor = clRed;
    TColor FKeySelColor = clYellow;
    TColor FKeyBrushColor = clWindow;

    TRuleHost* FOwnerMemo = nullptr;
    TDrawRules* FCollection = nullptr;
    std::vector<TKeyTableEntry> FKeyTable;
    std::string FKeywordString;
    std::string FUpperText;
};
