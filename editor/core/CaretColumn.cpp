#include "CaretColumn.h"

namespace {

bool IsLowSurrogate(char16_t Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }
bool IsHighSurrogate(char16_t Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }

}  // namespace

int CaretColumn(std::u16string_view LineToCaret, int TabWidth) {
    int Before = 0;
    char16_t Previous = 0;
    for (const char16_t Unit : LineToCaret) {
        // The second half of a pair stands in the column of the first.
        const bool SecondHalf = IsLowSurrogate(Unit) && IsHighSurrogate(Previous);
        Previous = Unit;
        if (SecondHalf) continue;
        if (Unit == u'\t' && TabWidth > 1)
            Before = (Before / TabWidth + 1) * TabWidth;
        else
            ++Before;
    }
    return Before + 1;
}
