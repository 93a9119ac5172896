#include "TextStore.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "TextCodec.h"
#include "TextDecoder.h"

namespace {

constexpr std::size_t MaxLength = std::numeric_limits<std::int32_t>::max();
// The room left for typing after a load, and the least an edit that fills
// the gap adds: small beside a large text, enough for a long while of typing.
constexpr std::size_t MinGap = 16 * 1024;

// Room for the line starts of a text of Units units: lines of scripts are
// seldom shorter than this on average, and the room no line takes is never
// touched, so it costs address space, not memory.
TLineStarts::TItems StartsFor(std::size_t Units) {
    TLineStarts::TItems Starts;
    Starts.reserve(Units / 16 + 64);
    Starts.push_back(0);
    return Starts;
}

[[noreturn]] void RefuseLength() { throw std::length_error("Text exceeds memo capacity"); }

// Decoded units straight into a buffer of known room, the breaks '\n' with
// the start of the line after each noted.
class TStoreSink {
  public:
    TStoreSink(char16_t* Out, TLineStarts::TItems& Starts) : Out(Out), Starts(Starts) {}

    void Put(char16_t Unit) { Out[Written++] = Unit; }
    void PutAscii(const char* Eight) {
        for (int I = 0; I < 8; ++I) Out[Written + I] = static_cast<unsigned char>(Eight[I]);
        Written += 8;
    }
    void PutBreak() {
        Out[Written++] = u'\n';
        Starts.push_back(std::int32_t(Written));
    }
    std::size_t Length() const { return Written; }

  private:
    char16_t* Out;
    TLineStarts::TItems& Starts;
    std::size_t Written = 0;
};

}  // namespace

void TTextStore::Load(std::u16string_view Text) {
    if (Text.size() > MaxLength) RefuseLength();
    TBuffer Buffer(Text.size() + MinGap);
    TLineStarts::TItems Starts = StartsFor(Text.size());
    std::size_t Length = 0;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\r' || Text[I] == u'\n') {
            if (Text[I] == u'\r' && I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
            Buffer[Length++] = u'\n';
            Starts.push_back(std::int32_t(Length));
        } else {
            Buffer[Length++] = Text[I];
        }
    }
    Loaded(std::move(Buffer), Length, std::move(Starts));
}

bool TTextStore::Holds(std::u16string_view Text) const {
    std::int32_t Pos = 0;
    for (std::size_t I = 0; I < Text.size(); ++I, ++Pos) {
        char16_t Unit = Text[I];
        if (Unit == u'\r') {
            if (I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
            Unit = u'\n';
        }
        if (Pos >= Length() || FBuffer[IndexOf(Pos)] != Unit) return false;
    }
    return Pos == Length();
}

TTextFormat TTextStore::LoadDecoded(std::string_view Bytes) {
    const TTextEncoding Encoding = DetectEncoding(Bytes);
    std::uint64_t Bound = DecodedUnitsBound(Bytes, Encoding);
    // Positions count a break as two, so they bound the units as well; only
    // worth their pass when the quick bound is too large.
    if (Bound > MaxLength) Bound = DecodedLength(Bytes, Encoding);
    if (Bound > MaxLength) RefuseLength();
    TBuffer Buffer(std::size_t(Bound) + MinGap);
    TLineStarts::TItems Starts = StartsFor(std::size_t(Bound));
    TStoreSink Sink(Buffer.data(), Starts);
    const TTextFormat Format = DecodeInto(Bytes, Encoding, Sink);
    Loaded(std::move(Buffer), Sink.Length(), std::move(Starts));
    return Format;
}

void TTextStore::Loaded(TBuffer&& Buffer, std::size_t Length, TLineStarts::TItems&& Starts) {
    // A bound far above the text (UTF-8 of three bytes a character) would
    // keep most of the buffer empty.
    if (Buffer.size() - Length > MinGap + Length / 4) {
        TBuffer Fitted(Length + MinGap);
        std::copy(Buffer.begin(), Buffer.begin() + std::ptrdiff_t(Length), Fitted.begin());
        Buffer = std::move(Fitted);
    }
    FBuffer = std::move(Buffer);
    FGapBegin = Length;
    FGapEnd = FBuffer.size();
    FLines.Assign(std::move(Starts), std::int32_t(Length));
    ++FRevision;
}

std::int32_t TTextStore::Length() const { return std::int32_t(FBuffer.size() - GapSize()); }

std::int32_t TTextStore::LineCount() const { return FLines.Count(); }

std::int32_t TTextStore::LineStart(std::int32_t Line) const {
    return FLines.Start(std::clamp(Line, 0, LineCount() - 1));
}

std::int32_t TTextStore::LineLength(std::int32_t Line) const {
    Line = std::clamp(Line, 0, LineCount() - 1);
    const std::int32_t End = Line + 1 < LineCount() ? FLines.Start(Line + 1) - 1 : Length();
    return End - FLines.Start(Line);
}

std::int32_t TTextStore::LineOf(std::int32_t Pos) const {
    return FLines.LineOf(std::clamp(Pos, 0, Length()));
}

char16_t TTextStore::At(std::int32_t Pos) const {
    if (Pos < 0 || Pos >= Length()) throw std::out_of_range("TTextStore::At");
    return FBuffer[IndexOf(Pos)];
}

void TTextStore::CopyOut(std::int32_t Start, std::int32_t Count, char16_t* Out) const {
    const auto Buffer = FBuffer.begin();
    const std::size_t From = std::size_t(Start), To = From + std::size_t(Count);
    if (From < FGapBegin)
        Out = std::copy(Buffer + std::ptrdiff_t(From),
                        Buffer + std::ptrdiff_t(std::min(To, FGapBegin)), Out);
    if (To > FGapBegin)
        std::copy(Buffer + std::ptrdiff_t(std::max(From, FGapBegin) + GapSize()),
                  Buffer + std::ptrdiff_t(To + GapSize()), Out);
}

std::u16string TTextStore::Range(std::int32_t Start, std::int32_t Count) const {
    Start = std::clamp(Start, 0, Length());
    Count = std::clamp(Count, 0, Length() - Start);
    std::u16string Result(std::size_t(Count), u'\0');
    CopyOut(Start, Count, Result.data());
    return Result;
}

std::u16string TTextStore::LineText(std::int32_t Line) const {
    return Range(LineStart(Line), LineLength(Line));
}

std::u16string TTextStore::Text() const { return Range(0, Length()); }

void TTextStore::Replace(std::int32_t Start, std::int32_t Count, std::u16string_view Text) {
    Start = std::clamp(Start, 0, Length());
    Count = std::clamp(Count, 0, Length() - Start);
    if (std::size_t(Length() - Count) + Text.size() > MaxLength) RefuseLength();
    MakeRoom(Text.size() > std::size_t(Count) ? Text.size() - std::size_t(Count) : 0);
    FLines.Replace(Start, Count, Text);
    MoveGapTo(Start);
    FGapEnd += std::size_t(Count);
    std::copy(Text.begin(), Text.end(), FBuffer.begin() + std::ptrdiff_t(FGapBegin));
    FGapBegin += Text.size();
    ++FRevision;
}

void TTextStore::MoveGapTo(std::int32_t Pos) {
    const auto Buffer = FBuffer.begin();
    const std::size_t To = std::size_t(Pos);
    if (To < FGapBegin) {
        std::copy_backward(Buffer + std::ptrdiff_t(To), Buffer + std::ptrdiff_t(FGapBegin),
                           Buffer + std::ptrdiff_t(FGapEnd));
        FGapEnd -= FGapBegin - To;
    } else if (To > FGapBegin) {
        const std::size_t Moved = To - FGapBegin;
        std::copy(Buffer + std::ptrdiff_t(FGapEnd), Buffer + std::ptrdiff_t(FGapEnd + Moved),
                  Buffer + std::ptrdiff_t(FGapBegin));
        FGapEnd += Moved;
    }
    FGapBegin = To;
}

void TTextStore::MakeRoom(std::size_t Units) {
    if (GapSize() >= Units) return;
    // Grows by a share of the text, so that a long run of typing or pasting
    // costs O(1) a unit.
    const std::size_t Text = FBuffer.size() - GapSize();
    TBuffer Grown(Text + Units + std::max(MinGap, Text / 16));
    const std::size_t After = FBuffer.size() - FGapEnd;
    std::copy(FBuffer.begin(), FBuffer.begin() + std::ptrdiff_t(FGapBegin), Grown.begin());
    std::copy(FBuffer.end() - std::ptrdiff_t(After), FBuffer.end(),
              Grown.end() - std::ptrdiff_t(After));
    FBuffer = std::move(Grown);
    FGapEnd = FBuffer.size() - After;
}
