/*
 * Reports where two texts differ by comparing them line by line at equal indexes. Nothing is
 * realigned, so one inserted line also shifts every line after it out of step. The lines are views
 * into the two arguments, and text is copied only for the lines that are reported.
 */
#include "LineDiff.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// A break at the very end leaves an empty last line: "a\n" gives "a" and "", and an empty text
// gives one empty line. A missing final break therefore shows as a different line count.
std::vector<std::string_view> SplitLines(std::string_view Text) {
    std::vector<std::string_view> Lines;
    for (std::size_t From = 0;;) {
        const std::size_t Break = Text.find('\n', From);
        if (Break == std::string_view::npos) {
            Lines.push_back(Text.substr(From));
            return Lines;
        }
        Lines.push_back(Text.substr(From, Break - From));
        From = Break + 1;
    }
}

std::string Visible(std::string_view Line) {
    std::string Out;
    for (char C : Line) {
        if (C == '\r')
            Out += "\\r";
        else
            Out += C;
    }
    return Out;
}

// The missing line is written without quotes, so it can't be mistaken for a line holding those
// words.
std::string LineOrEnd(const std::vector<std::string_view>& Lines, std::size_t Index) {
    return Index < Lines.size() ? "\"" + Visible(Lines[Index]) + "\"" : "(no such line)";
}

}  // namespace

std::string DescribeLineDifferences(std::string_view Expected, std::string_view Actual, int Limit) {
    if (Expected == Actual) return {};
    const auto Want = SplitLines(Expected);
    const auto Got = SplitLines(Actual);
    std::ostringstream Out;
    if (Want.size() != Got.size())
        Out << "expected " << Want.size() << " lines, got " << Got.size() << "\n";
    // Limit bounds the differing lines listed, not the lines compared. The line counts are
    // reported outside it, even when it is 0.
    int Shown = 0;
    for (std::size_t i = 0; i < std::max(Want.size(), Got.size()) && Shown < Limit; ++i) {
        if (i < Want.size() && i < Got.size() && Want[i] == Got[i]) continue;
        Out << "line " << i + 1 << ":\n  expected " << LineOrEnd(Want, i) << "\n  actual   "
            << LineOrEnd(Got, i) << "\n";
        ++Shown;
    }
    return Out.str();
}
