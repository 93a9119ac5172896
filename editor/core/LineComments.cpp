/*
 * Toggles line comments on a block of text and maps caret offsets across that change.
 * ToggleLineComments reads every line once to choose between marking and unmarking, then builds
 * the result in a second pass. OffsetAfterToggle is given both texts, pairs their lines by index
 * and compares each pair's common ends, so it relies on the toggle keeping the number of lines.
 */
#include "LineComments.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::u16string_view Mark = u"//";
constexpr std::u16string_view Blanks = u"\t ";

// The views point into Text, which must outlive them. There is at least one line, even for empty
// text, and a break at the end gives a last empty line. A lone LF does not split.
std::vector<std::u16string_view> SplitLines(std::u16string_view Text) {
    std::vector<std::u16string_view> Lines;
    for (std::size_t Start = 0;;) {
        const std::size_t End = Text.find(u"\r\n", Start);
        Lines.push_back(Text.substr(Start, End == std::u16string_view::npos ? End : End - Start));
        if (End == std::u16string_view::npos) return Lines;
        Start = End + 2;
    }
}

bool IsBlankLine(std::u16string_view Line) {
    return Line.find_first_not_of(Blanks) == std::u16string_view::npos;
}

// Line must not be blank: substr throws when the search finds no position. The same holds for
// Uncommented, which also needs the mark to be there.
bool StartsWithMark(std::u16string_view Line) {
    return Line.substr(Line.find_first_not_of(Blanks)).starts_with(Mark);
}

std::u16string Uncommented(std::u16string_view Line) {
    const std::size_t At = Line.find_first_not_of(Blanks);
    std::size_t End = At + Mark.size();
    // One space goes with the mark, so "//  a" keeps its second space.
    if (End < Line.size() && Line[End] == u' ') ++End;
    return std::u16string(Line.substr(0, At)) + std::u16string(Line.substr(End));
}

// Where a column of a line lands once Before became After by one insertion or
// removal.
std::size_t ColumnAfterChange(std::u16string_view Before, std::u16string_view After,
                              std::size_t Column) {
    const std::size_t Shorter = std::min(Before.size(), After.size());
    std::size_t Prefix = 0;
    while (Prefix < Shorter && Before[Prefix] == After[Prefix]) ++Prefix;
    std::size_t Suffix = 0;
    // The suffix may not reach into the prefix, or repeated characters would be counted twice.
    while (Suffix < Shorter - Prefix &&
           Before[Before.size() - 1 - Suffix] == After[After.size() - 1 - Suffix])
        ++Suffix;
    if (Column < Prefix) return Column;
    // From "  a" to "  // a" the prefix is 2 and the suffix 1, so column 2 becomes 2 + 6 - 3 = 5
    // and stays in front of the a.
    if (Column >= Before.size() - Suffix) return Column + After.size() - Before.size();
    return After.size() - Suffix;
}

}  // namespace

std::u16string ToggleLineComments(std::u16string_view Lines) {
    const std::vector<std::u16string_view> Split = SplitLines(Lines);
    bool AllMarked = true;
    bool AnyText = false;
    std::size_t Column = std::u16string_view::npos;
    for (std::u16string_view Line : Split) {
        if (IsBlankLine(Line)) continue;
        AnyText = true;
        AllMarked = AllMarked && StartsWithMark(Line);
        // Columns are counted in code units, a tab being one. With indents of 4 and 8 spaces both
        // marks go to column 4, and the deeper line keeps its other 4 spaces after the mark.
        Column = std::min(Column, Line.find_first_not_of(Blanks));
    }
    if (!AnyText) return std::u16string(Lines);
    std::u16string Result;
    for (std::size_t I = 0; I < Split.size(); ++I) {
        const std::u16string_view Line = Split[I];
        if (I > 0) Result += u"\r\n";
        if (IsBlankLine(Line))
            Result += Line;
        else if (AllMarked)
            Result += Uncommented(Line);
        else
            Result.append(Line.substr(0, Column)).append(u"// ").append(Line.substr(Column));
    }
    return Result;
}

std::size_t OffsetAfterToggle(std::u16string_view Before, std::u16string_view After,
                              std::size_t Offset) {
    if (Offset > Before.size()) return Offset + After.size() - Before.size();
    const std::vector<std::u16string_view> Old = SplitLines(Before);
    const std::vector<std::u16string_view> New = SplitLines(After);
    std::size_t Line = 0;
    std::size_t OldStart = 0;
    std::size_t NewStart = 0;
    // An offset right at a line's end still belongs to that line. The 2 added for each line passed
    // is its CR LF.
    while (Line + 1 < std::min(Old.size(), New.size()) && Offset > OldStart + Old[Line].size()) {
        OldStart += Old[Line].size() + 2;
        NewStart += New[Line].size() + 2;
        ++Line;
    }
    const std::size_t Column = std::min(Offset - OldStart, Old[Line].size());
    return NewStart + ColumnAfterChange(Old[Line], New[Line], Column);
}
