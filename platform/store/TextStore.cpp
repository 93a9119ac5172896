#include "TextStore.h"

#include <algorithm>

// A first form, plain and slow: the text in one string, lines found by
// counting. It defines the behaviour the edit-friendly form must keep.

void TTextStore::Load(std::u16string_view Text) {
    FText.clear();
    FText.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\r') {
            FText += u'\n';
            if (I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
        } else {
            FText += Text[I];
        }
    }
    ++FRevision;
}

std::int32_t TTextStore::Length() const { return std::int32_t(FText.size()); }

std::int32_t TTextStore::LineCount() const {
    return std::int32_t(std::count(FText.begin(), FText.end(), u'\n')) + 1;
}

std::int32_t TTextStore::LineStart(std::int32_t Line) const {
    Line = std::clamp(Line, 0, LineCount() - 1);
    std::int32_t Pos = 0;
    for (std::int32_t L = 0; L < Line; ++L) Pos = std::int32_t(FText.find(u'\n', Pos)) + 1;
    return Pos;
}

std::int32_t TTextStore::LineLength(std::int32_t Line) const {
    const std::int32_t Start = LineStart(Line);
    const std::size_t End = FText.find(u'\n', Start);
    return std::int32_t((End == std::u16string::npos ? FText.size() : End) - Start);
}

std::int32_t TTextStore::LineOf(std::int32_t Pos) const {
    Pos = std::clamp(Pos, 0, Length());
    return std::int32_t(std::count(FText.begin(), FText.begin() + Pos, u'\n'));
}

char16_t TTextStore::At(std::int32_t Pos) const { return FText.at(std::size_t(Pos)); }

std::u16string TTextStore::Range(std::int32_t Start, std::int32_t Count) const {
    Start = std::clamp(Start, 0, Length());
    Count = std::clamp(Count, 0, Length() - Start);
    return FText.substr(Start, Count);
}

std::u16string TTextStore::LineText(std::int32_t Line) const {
    return Range(LineStart(Line), LineLength(Line));
}

std::u16string TTextStore::Text() const { return FText; }

void TTextStore::Replace(std::int32_t Start, std::int32_t Count, std::u16string_view Text) {
    Start = std::clamp(Start, 0, Length());
    Count = std::clamp(Count, 0, Length() - Start);
    FText.replace(Start, Count, Text);
    ++FRevision;
}
