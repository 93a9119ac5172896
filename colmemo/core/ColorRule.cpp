/*
 * Turns a rule's text lists into the forms the key scanner reads: a table of keys with colours,
 * and one string packing keywords with their colour bytes. The setters compile the list they are
 * given before storing it, while Compile works from the stored lists and the rule's kind.
 * Begin/end pairs and line-end keys share the one table, so the list compiled last decides its
 * contents; keywords have a string of their own.
 */
#include "ColorRule.h"

#include <algorithm>

#include "DrawRules.h"
#include "KeyColor.h"
#include "TextUtil.h"

namespace {

std::string CutKey(std::string_view Key) {
    return std::string(Key.substr(0, TKeyTableEntry::MaxKeyLength));
}

// Writes four bytes, lowest first: 0x00123456 becomes 56 34 12 00. The scanner steps over them by
// count, so a colour byte equal to '*' does not end a keyword.
void AppendColorBytes(std::string& Out, TColor Color) {
    for (int Shift = 0; Shift < 32; Shift += 8)
        Out.push_back(static_cast<char>((Color >> Shift) & 0xFF));
}

}  // namespace

TColorRule::TColorRule(TDrawRules* Collection)
    : FOwnerMemo(Collection ? Collection->OwnerMemo() : nullptr), FCollection(Collection) {}

void TColorRule::Assign(const TPersistent* Source) {
    const auto* Rule = dynamic_cast<const TColorRule*>(Source);
    if (!Rule) AssignError(Source);
    FKeyDrawingType = Rule->FKeyDrawingType;
    FZOrder = Rule->FZOrder;
    FKeyMaxHeight = Rule->FKeyMaxHeight;
    FKeyCase = Rule->FKeyCase;
    FEnabled = Rule->FEnabled;
    FPartWord = Rule->FPartWord;
    FDefKeyColor = Rule->FDefKeyColor;
    FKeyBrushColor = Rule->FKeyBrushColor;
    // The case flag and default colour must be copied before this point, because the setters
    // compile at once and read them.
    SetKeywords(Rule->FKeywords);
    SetKeyLineEndLst(Rule->FKeyLineEndLst);
    SetKeyBegEndLst(Rule->FKeyBegEndLst);
    if (FCollection) FCollection->MarkForCompile();
}

void TColorRule::SetKeywords(const TStrings& Value) {
    CompileKeywords(Value);
    // A caller may pass the rule's own list, which needs compiling but no copy.
    if (&Value != &FKeywords) FKeywords = Value;
}

void TColorRule::SetKeyBegEndLst(const TStrings& Value) {
    CompileBegEnd(Value);
    if (&Value != &FKeyBegEndLst) FKeyBegEndLst = Value;
}

void TColorRule::SetKeyLineEndLst(const TStrings& Value) {
    CompileLineEnd(Value);
    if (&Value != &FKeyLineEndLst) FKeyLineEndLst = Value;
}

void TColorRule::SetKeyTableSize(int N) {
    N = std::max(N, 0);
    if (N == KeyTableSize()) return;
    FKeyTable.assign(static_cast<std::size_t>(N), TKeyTableEntry{});
}

bool TColorRule::Compile() {
    // Runs for every kind and clears the table, so the line-end keys, which overwrite the same
    // table, have to be compiled after it.
    CompileBegEnd(FKeyBegEndLst);
    bool Result = !FKeyBegEndLst.empty();
    if (FKeyDrawingType == dtKeyShow) {
        CompileKeywords(FKeywords);
        Result = Result || !FKeywords.empty();
    }
    if (FKeyDrawingType == dtBeginLineEnd) {
        CompileLineEnd(FKeyLineEndLst);
        Result = Result || !FKeyLineEndLst.empty();
    }
    return Result;
}

void TColorRule::ClearKeyTable() {
    // An empty table gets the full 40 entries. A smaller size set earlier is kept and limits how
    // many lines compile: with 5 entries, the sixth line is ignored.
    if (FKeyTable.empty()) SetKeyTableSize(KeyTableCapacity);
    std::fill(FKeyTable.begin(), FKeyTable.end(), TKeyTableEntry{});
}

TColor TColorRule::ColorOf(std::string_view ColorText) const {
    if (TrimBlanks(ColorText).empty()) return FDefKeyColor;
    return StrToKeyColor(ColorText);
}

void TColorRule::CompileBegEnd(const TStrings& Lines) {
    ClearKeyTable();
    const std::size_t Count =
        std::min({Lines.size(), FKeyTable.size(), std::size_t{KeyTableCapacity}});
    for (std::size_t i = 0; i < Count; ++i) {
        const std::string_view Line = Lines[i];
        const auto First = Line.find(';');
        // No separator, or one in front: the entry stays empty and so ends the table.
        if (First == std::string_view::npos || First == 0) continue;
        const std::string_view Rest = Line.substr(First + 1);
        const auto Second = Rest.find(';');
        TKeyTableEntry& Entry = FKeyTable[i];
        Entry.BeginKey = CutKey(Line.substr(0, First));
        Entry.EndKey = CutKey(Rest.substr(0, Second));
        Entry.Color = ColorOf(Second == std::string_view::npos ? std::string_view{}
                                                               : Rest.substr(Second + 1));
    }
}

void TColorRule::CompileLineEnd(const TStrings& Lines) {
    ClearKeyTable();
    const std::size_t Count =
        std::min({Lines.size(), FKeyTable.size(), std::size_t{KeyTableCapacity}});
    for (std::size_t i = 0; i < Count; ++i) {
        const std::string_view Line = Lines[i];
        std::string_view Key = Line;
        std::string_view ColorText;
        // "//;red" gives key "//" in red, and ";;red" gives key ";" in red. A line starting with a
        // single ';' is kept whole as the key.
        const auto First = Line.find(';');
        if (First == 0) {
            // A leading ";;" makes ";" itself the key.
            if (Line.size() > 1 && Line[1] == ';') {
                Key = Line.substr(0, 1);
                ColorText = Line.substr(2);
            }
        } else if (First != std::string_view::npos) {
            Key = Line.substr(0, First);
            ColorText = Line.substr(First + 1);
        }
        FKeyTable[i].BeginKey = CutKey(Key);
        FKeyTable[i].Color = ColorOf(ColorText);
    }
}

void TColorRule::CompileKeywords(const TStrings& Lines) {
    // With KeyCase off, "if;red" is stored as "*IF*+", four colour bytes and "*"; the next word
    // follows that last star directly. Blanks around a key are kept and must match in the text.
    FKeywordString = "*";
    for (const std::string& Line : Lines) {
        if (TrimBlanks(Line).empty()) continue;
        const std::string_view View = Line;
        const auto Separator = View.find(';');
        const std::string_view Key = View.substr(0, Separator);
        if (TrimBlanks(Key).empty()) continue;
        const std::string_view ColorText =
            Separator == std::string_view::npos ? std::string_view{} : View.substr(Separator + 1);
        FKeywordString += FKeyCase ? std::string(Key) : UpperCaseAscii(Key);
        FKeywordString += "*+";
        AppendColorBytes(FKeywordString, ColorOf(ColorText));
        FKeywordString += '*';
    }
}
