#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TextCodec.h"
#include "TextStore.h"

// The store's behaviour in its plainest form: one string, lines found by
// counting. The store's tests and its fuzz target check the real store
// against it.
struct TStoreReference {
    std::u16string Text;

    // CR LF, a lone CR and a lone LF each one '\n'.
    static std::u16string WithLfBreaks(std::u16string_view Text) {
        std::u16string Result;
        for (std::size_t I = 0; I < Text.size(); ++I) {
            if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') continue;
            Result += Text[I] == u'\r' ? u'\n' : Text[I];
        }
        return Result;
    }

    void Load(std::u16string_view Loaded) { Text = WithLfBreaks(Loaded); }
    void Replace(std::int32_t Start, std::int32_t Count, std::u16string_view By) {
        Start = std::clamp(Start, 0, Length());
        Count = std::clamp(Count, 0, Length() - Start);
        Text.replace(std::size_t(Start), std::size_t(Count), By);
    }

    std::int32_t Length() const { return std::int32_t(Text.size()); }
    std::vector<std::int32_t> LineStarts() const {
        std::vector<std::int32_t> Starts{0};
        for (std::size_t I = 0; I < Text.size(); ++I)
            if (Text[I] == u'\n') Starts.push_back(std::int32_t(I) + 1);
        return Starts;
    }
    std::u16string Range(std::int32_t Start, std::int32_t Count) const {
        Start = std::clamp(Start, 0, Length());
        Count = std::clamp(Count, 0, Length() - Start);
        return Text.substr(std::size_t(Start), std::size_t(Count));
    }
};

// Where Store first differs from Ref in anything it answers; empty when it
// answers all as Ref does. Linear in the text's length.
inline std::string StoreDifference(const TTextStore& Store, const TStoreReference& Ref) {
    if (Store.Length() != Ref.Length()) return "Length";
    if (Store.Text() != Ref.Text) return "Text";
    const std::vector<std::int32_t> Starts = Ref.LineStarts();
    const auto Lines = std::int32_t(Starts.size());
    if (Store.LineCount() != Lines) return "LineCount";
    for (std::int32_t Line = 0; Line < Lines; ++Line) {
        const std::int32_t End = Line + 1 < Lines ? Starts[Line + 1] - 1 : Ref.Length();
        if (Store.LineStart(Line) != Starts[Line]) return "LineStart " + std::to_string(Line);
        if (Store.LineLength(Line) != End - Starts[Line])
            return "LineLength " + std::to_string(Line);
    }
    if (Store.LineStart(-1) != 0 || Store.LineStart(Lines) != Starts.back())
        return "LineStart clipped";
    std::int32_t Line = 0;
    for (std::int32_t Pos = 0; Pos <= Ref.Length(); ++Pos) {
        if (Line + 1 < Lines && Starts[Line + 1] <= Pos) ++Line;
        if (Store.LineOf(Pos) != Line) return "LineOf " + std::to_string(Pos);
    }
    if (Store.LineOf(-3) != 0 || Store.LineOf(Ref.Length() + 3) != Lines - 1)
        return "LineOf clipped";
    return {};
}

// Random edits and questions put to a store and to the reference alike.
// Pick(Low, High) gives a number in Low..High, from a generator or a
// fuzzer's input.
class TStoreDifferential {
  public:
    // One step; the first difference it shows, or empty.
    template <class TPick>
    std::string Step(TPick& Pick) {
        switch (Pick(0, 19)) {
            case 0:
                return LoadText(Pick);
            case 1:
                return LoadBytes(Pick);
            case 2:
                return InsertMany(Pick);
            case 3:
            case 4:
                return Ask(Pick);
            default:
                return Edit(Pick);
        }
    }

    std::string Difference() const { return StoreDifference(Store, Ref); }
    std::int32_t Length() const { return Ref.Length(); }

  private:
    template <class TPick>
    char16_t Unit(TPick& Pick) {
        // Breaks are common, so that lines come and go; CR is kept as a
        // character by edits; surrogates stay halves the store never splits.
        static constexpr char16_t Units[] = {u'a',  u'b',      u' ',      u'\n',  u'\n',
                                             u'\r', u'\u00e9', u'\u4e2d', 0xD83D, 0xDE00};
        return Units[Pick(0, int(std::size(Units)) - 1)];
    }

    template <class TPick>
    std::u16string Units(TPick& Pick, int Most) {
        std::u16string Text(std::size_t(Pick(0, Most)), u'\0');
        for (char16_t& U : Text) U = Unit(Pick);
        return Text;
    }

    // Near the last edit most of the time, as typing is; anywhere else, a
    // little outside the text included, otherwise.
    template <class TPick>
    std::int32_t Position(TPick& Pick) {
        if (Pick(0, 3) != 0) return std::clamp(Last + Pick(-3, 3), 0, Ref.Length());
        return Pick(-2, Ref.Length() + 2);
    }

    template <class TPick>
    std::string Edit(TPick& Pick) {
        const std::int32_t Start = Position(Pick);
        const std::int32_t Count = Pick(0, 1) ? Pick(0, 2) : Pick(0, 40);
        const std::u16string Text = Units(Pick, Pick(0, 1) ? 2 : 30);
        Store.Replace(Start, Count, Text);
        Ref.Replace(Start, Count, Text);
        Last = std::clamp(Start, 0, Ref.Length());
        return Store.Length() == Ref.Length() ? "" : "Length after Replace";
    }

    // Many units at once: past the room the buffer and the line index keep
    // spare, so that both grow.
    template <class TPick>
    std::string InsertMany(TPick& Pick) {
        const std::u16string Piece = Units(Pick, 16) + u'\n';
        std::u16string Text;
        for (int Copies = Pick(1, 3000); Copies > 0; --Copies) Text += Piece;
        const std::int32_t Start = Position(Pick);
        Store.Replace(Start, 0, Text);
        Ref.Replace(Start, 0, Text);
        return Store.Length() == Ref.Length() ? "" : "Length after a long Replace";
    }

    template <class TPick>
    std::string LoadText(TPick& Pick) {
        const std::u16string Text = Units(Pick, 60);
        Store.Load(Text);
        Ref.Load(Text);
        Last = 0;
        return {};
    }

    template <class TPick>
    std::string LoadBytes(TPick& Pick) {
        static constexpr std::string_view Marks[] = {"", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
        // Valid UTF-8 pieces, a pair of surrogates among them, and bytes that
        // make it Latin-1 or, behind a UTF-16 mark, units.
        static constexpr std::string_view Pieces[] = {
            "a", "b", "\r", "\n", "\r\n", "\xC3\xA9", "\xF0\x9F\x98\x80", "\xFF", "\0"};
        std::string Bytes(Marks[Pick(0, 3)]);
        for (int N = Pick(0, 40); N > 0; --N) Bytes += Pieces[Pick(0, int(std::size(Pieces)) - 1)];
        const TDecodedText Decoded = DecodeText(Bytes);
        const TTextFormat Format = Store.LoadDecoded(Bytes);
        Ref.Load(Decoded.Text);
        Last = 0;
        return Format == Decoded.Format ? "" : "LoadDecoded's format";
    }

    template <class TPick>
    std::string Ask(TPick& Pick) {
        const std::int32_t Start = Position(Pick), Count = Pick(-1, 50);
        if (Store.Range(Start, Count) != Ref.Range(Start, Count)) return "Range";
        const std::int32_t Pos = Pick(-1, Ref.Length());
        if (Pos >= 0 && Pos < Ref.Length() && Store.At(Pos) != Ref.Text[std::size_t(Pos)])
            return "At";
        const std::vector<std::int32_t> Starts = Ref.LineStarts();
        const auto Line = std::int32_t(
            std::upper_bound(Starts.begin(), Starts.end(), std::clamp(Pos, 0, Ref.Length())) -
            Starts.begin() - 1);
        if (Store.LineOf(Pos) != Line) return "LineOf";
        const std::int32_t LineStart = Starts[std::size_t(Line)];
        const std::int32_t LineEnd = Line + 1 < std::int32_t(Starts.size())
                                         ? Starts[std::size_t(Line) + 1] - 1
                                         : Ref.Length();
        if (Store.LineStart(Line) != LineStart) return "LineStart";
        if (Store.LineText(Line) != Ref.Range(LineStart, LineEnd - LineStart)) return "LineText";
        return {};
    }

    TTextStore Store;
    TStoreReference Ref;
    std::int32_t Last = 0;
};
