// The whole colouring pass over the fake control with arbitrary text, rules,
// hot spots, selection, scroll, client and clip. Each pass is checked against
// the descriptors a pass over the whole text would resolve: every output
// shows the document's own characters at their place in the colour that
// wins there; nothing selected, no tab and no line cut off at the bottom is
// drawn; every coloured character that can be seen is drawn, once; the caret
// is hidden and shown again. A redraw of the last pass under another clip
// draws what that pass would have drawn there.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FakeEditControl.h"
#include "FuzzEvents.h"
#include "FuzzInput.h"
#include "FuzzRules.h"
#include "KeyScanner.h"
#include "LinePainter.h"
#include "RecordingCanvas.h"
#include "ScanText.h"

namespace {

constexpr double W = TFakeEditControl::CharWidth;
constexpr double H = TFakeEditControl::LineHeight;
constexpr std::int32_t LongLine = 512;
constexpr std::uint8_t HotSpotTextZ = 252;
constexpr std::uint8_t HotSpotMarkerZ = 253;
constexpr std::uint8_t SelectionZ = 254;
constexpr std::uint8_t TabZ = 255;

// One piece of text the pass drew, by TextOut or through OnDrawKey.
struct TDrawn {
    TPointF At;
    std::u16string Text;
    TColor Font;
    TColor Brush;
    bool Underline;
    bool ByKeyEvent;
};

// The recording canvas, keeping the drawn text as it was handed over.
class TFuzzCanvas : public TRecordingCanvas {
  public:
    void TextOut(TPointF Point, std::u16string_view Text) override {
        Drawn.push_back(
            {Point, std::u16string(Text), FontColor(), BrushColor(), FontUnderline(), false});
        TRecordingCanvas::TextOut(Point, Text);
    }
    std::vector<TDrawn> Drawn;
};

struct TCell {
    TColor Color = 0;
    std::uint8_t ZOrder = 0;
    bool IsKeyword = false;
    bool Covered = false;
};

// What one pass is given besides the painter's own settings.
struct TPass {
    bool CurrentLineOnly = false;
    std::int32_t TopLine = 0;
    double ScrollX = 0;
    std::int32_t SelStart = 0;
    std::int32_t SelLength = 0;
    TRectF Client;
    TRectF Clip;
};

class TPaintCheck {
  public:
    TPaintCheck(TLinePainter& Painter, const TFakeEditControl& Memo, const TPaintContext& Context,
                const TPass& Pass)
        : Painter(Painter), Memo(Memo), Context(Context), Pass(Pass), Text(Memo.GetTextStr()) {}

    void Run(const TFuzzCanvas& Canvas) {
        if (!GuardPasses()) {
            FUZZ_CHECK(Canvas.Hides == 0 && Canvas.Shows == 0 && Canvas.Drawn.empty());
            FUZZ_CHECK(KeyEventPieces.empty());
            return;
        }
        FUZZ_CHECK(Canvas.Hides == 1 && Canvas.Shows == 1);
        FUZZ_CHECK(Canvas.FontColor() == Context.Color && Canvas.BrushColor() == Context.Color);
        FUZZ_CHECK(!Canvas.FontUnderline());
        ChooseLines();
        Resolve();
        Drawn.assign(Text.size(), false);
        for (const TDrawn& Piece : Canvas.Drawn) CheckPiece(Piece);
        for (const TDrawn& Piece : KeyEventPieces) CheckPiece(Piece);
        CheckEverythingVisibleIsDrawn();
    }

    std::vector<TDrawn> KeyEventPieces;

  private:
    bool GuardPasses() const {
        return Context.ColoringCapable && Context.Enabled && Context.Visible && Context.HasParent &&
               (Painter.ColorRules().Count() > 0 || Painter.HotSpot().Active);
    }

    double LineY(std::int32_t Line) const { return (Line - Pass.TopLine) * H; }

    // The scan start and the end offset, as the pass chooses them.
    void ChooseLines() {
        std::int32_t First = Pass.TopLine;
        std::int32_t Count = Memo.LineCount() - First;
        if (Pass.CurrentLineOnly) {
            First = Memo.LineFromChar(Pass.SelStart);
            Count = 1;
        }
        std::int64_t ScanLine = First;
        if (Painter.ColorRules().Count() > 0)
            ScanLine -= std::int64_t{Painter.ColorRules()[0].KeyMaxHeight()} - 1;
        ScanStart =
            Memo.LineIndex(static_cast<std::int32_t>(std::clamp<std::int64_t>(ScanLine, 0, First)));
        End = ScanStart + Memo.LineLength(ScanStart);
        for (std::int32_t Line = First; Line < First + Count; ++Line) {
            const std::int32_t Start = Memo.LineIndex(Line);
            if (LineY(Line) < 0 || LineY(Line) + H > Pass.Client.Bottom) {
                End = std::max(Start, ScanStart);
                break;
            }
            End = Start + Memo.LineLength(Start);
        }
    }

    void Add(std::int64_t Start, std::int64_t Last, TColor Color, std::uint8_t ZOrder,
             bool IsKeyword = false) {
        Last = std::min<std::int64_t>(Last, static_cast<std::int64_t>(Text.size()) - 1);
        for (std::int64_t P = std::max<std::int64_t>(Start, 0); P <= Last; ++P) {
            TCell& Cell = Cells[static_cast<std::size_t>(P)];
            if (Cell.ZOrder <= ZOrder) Cell = {Color, ZOrder, IsKeyword, true};
        }
    }

    // The descriptors of the five producers, resolved per character.
    void Resolve() {
        Cells.assign(Text.size(), TCell{});
        std::string Bytes;
        ToScanBytes(std::u16string_view(Text).substr(ScanStart, End - ScanStart), Bytes);
        const THotSpot& Spot = Painter.HotSpot();
        if (Spot.Active && Spot.BeginChar != '\0') {
            for (auto B = Bytes.find(Spot.BeginChar); B != std::string::npos;
                 B = Bytes.find(Spot.BeginChar, B + 1)) {
                const auto E = Bytes.find(Spot.EndChar, B + 1);
                if (E == std::string::npos) break;
                Add(ScanStart + B, ScanStart + B, Spot.MarkerColor, HotSpotMarkerZ);
                Add(ScanStart + B + 1, ScanStart + E - 1, Spot.Color, HotSpotTextZ);
                Add(ScanStart + E, ScanStart + E, Spot.MarkerColor, HotSpotMarkerZ);
                B = E;
            }
        }
        for (std::size_t I = 0; I < Bytes.size(); ++I)
            if (Bytes[I] == '\t') Add(ScanStart + I, ScanStart + I, Context.Color, TabZ);
        if (Painter.RedrawAlways())
            Add(Memo.LineIndex(Memo.LineFromChar(Pass.SelStart)), Pass.SelStart, Context.FontColor,
                0);
        TKeyDescrList Keys;
        for (int I = 0; I < Painter.ColorRules().Count(); ++I) {
            TColorRule& Rule = Painter.ColorRules()[I];
            if (!Rule.Enabled()) continue;
            const int Count = ScanKeys(Rule, 0, Bytes.c_str(), ScanStart, Bytes.c_str(),
                                       static_cast<std::int32_t>(Bytes.size()), Keys);
            for (int K = 0; K < Count; ++K)
                Add(Keys[K].StartPos, Keys[K].EndPos, Keys[K].Color, Keys[K].ZOrder,
                    Keys[K].IsKeyword);
        }
        if (Pass.SelLength > 0)
            Add(Pass.SelStart, std::int64_t{Pass.SelStart} + Pass.SelLength - 1, clRed, SelectionZ);
    }

    bool Selected(std::int32_t Pos) const {
        return Pos >= Pass.SelStart &&
               std::int64_t{Pos} < std::int64_t{Pass.SelStart} + Pass.SelLength;
    }

    bool LineInClip(std::int32_t Line) const {
        const double Y = LineY(Line);
        return Y >= 0 && Y < Pass.Clip.Bottom && Y + H > Pass.Clip.Top;
    }

    void CheckPiece(const TDrawn& Piece) {
        FUZZ_CHECK(!Piece.Text.empty());
        // Back from the point to the character: the grid is exact.
        const double Row = Piece.At.Y / H;
        const double Column = (Piece.At.X + Pass.ScrollX) / W;
        FUZZ_CHECK(Row == std::floor(Row) && Column == std::floor(Column) && Column >= 0);
        const auto Line = Pass.TopLine + static_cast<std::int32_t>(Row);
        FUZZ_CHECK(Line >= 0 && Line < Memo.LineCount());
        FUZZ_CHECK(LineInClip(Line));
        // The one-line pass leaves the lines above the caret's to the clip,
        // which the memo sets to the caret's line.
        if (!Pass.CurrentLineOnly || Line >= Memo.LineFromChar(Pass.SelStart))
            FUZZ_CHECK(LineY(Line) + H <= Pass.Client.Bottom);
        std::int32_t Pos = Memo.LineIndex(Line) + static_cast<std::int32_t>(Column);
        // The control places the CR and the LF of a break alike, at the line's end.
        if (Piece.Text.front() == u'\n' && Column == Memo.LineLength(Pos)) ++Pos;
        const auto Length = static_cast<std::int32_t>(Piece.Text.size());
        FUZZ_CHECK(Pos >= ScanStart && Pos + Length <= End);
        FUZZ_CHECK(std::u16string_view(Text).substr(Pos, Length) == Piece.Text);
        if (!Piece.ByKeyEvent) {
            FUZZ_CHECK(Column + Length <= Memo.LineLength(Pos) + 0.0);
            FUZZ_CHECK(Piece.Text.find_first_of(u"\r\n") == std::u16string::npos);
        }
        for (std::int32_t P = Pos; P < Pos + Length; ++P) {
            const TCell& Cell = Cells[static_cast<std::size_t>(P)];
            FUZZ_CHECK(!Drawn[static_cast<std::size_t>(P)]);
            Drawn[static_cast<std::size_t>(P)] = true;
            FUZZ_CHECK(!Selected(P) && Cell.ZOrder < SelectionZ);
            // A marked key shows its text in the memo's font colour on a
            // background of its own colour.
            const bool Marked = Cell.ZOrder == MarkedKeyZ && !Piece.ByKeyEvent;
            FUZZ_CHECK(Piece.Font == (Marked ? Context.FontColor : Cell.Color));
            FUZZ_CHECK(!Piece.ByKeyEvent || (Cell.Covered && Cell.IsKeyword));
            FUZZ_CHECK(!Piece.Underline ||
                       (Cell.ZOrder == HotSpotTextZ && Painter.HotSpot().Underlined));
            // A key of the marker priority shows on a background of its own
            // colour, whether a hot spot, a rule or a drawing event made it.
            FUZZ_CHECK(Piece.Brush == Context.Color ||
                       ((Cell.ZOrder == HotSpotMarkerZ || Marked) && Piece.Brush == Cell.Color));
            FUZZ_CHECK(Text[static_cast<std::size_t>(P)] != u'\t');
        }
    }

    // Every covered character in the painted text that the clip shows: whole
    // lines that are not long, the columns inside the clip of long ones.
    void CheckEverythingVisibleIsDrawn() const {
        for (std::int32_t P = ScanStart; P < End; ++P) {
            const TCell& Cell = Cells[static_cast<std::size_t>(P)];
            const char16_t C = Text[static_cast<std::size_t>(P)];
            if (!Cell.Covered || Cell.ZOrder >= SelectionZ || C == u'\r' || C == u'\n') continue;
            const std::int32_t Line = Memo.LineFromChar(P);
            if (!LineInClip(Line)) continue;
            const std::int32_t Column = P - Memo.LineIndex(Line);
            const double X = Column * W - Pass.ScrollX;
            const bool Seen =
                Memo.LineLength(P) <= LongLine || (X >= Pass.Clip.Left && X + W <= Pass.Clip.Right);
            if (Seen) FUZZ_CHECK(Drawn[static_cast<std::size_t>(P)]);
        }
    }

    TLinePainter& Painter;
    const TFakeEditControl& Memo;
    const TPaintContext& Context;
    const TPass& Pass;
    const std::u16string Text;
    std::int32_t ScanStart = 0;
    std::int32_t End = 0;
    std::vector<TCell> Cells;
    std::vector<bool> Drawn;
};

TPaintContext ConsumeContext(FuzzedDataProvider& Input) {
    TPaintContext Context;
    // Mostly a memo that can be coloured; now and then one of the guard's flags off.
    const auto Guard = Input.ConsumeIntegral<std::uint8_t>();
    if (Guard < 16) {
        Context.ColoringCapable = Guard & 1;
        Context.Enabled = Guard & 2;
        Context.Visible = Guard & 4;
        Context.HasParent = Guard & 8;
    }
    Context.Color = Input.ConsumeIntegral<TColor>();
    Context.FontColor = Input.ConsumeIntegral<TColor>();
    return Context;
}

char ConsumeMarker(FuzzedDataProvider& Input) {
    constexpr std::string_view Usual = "\x1E\x1F\"<>\t\r\n";
    const auto Pick = Input.ConsumeIntegralInRange<std::size_t>(0, Usual.size());
    return Pick < Usual.size() ? Usual[Pick] : Input.ConsumeIntegral<char>();
}

void ConsumeHotSpot(FuzzedDataProvider& Input, THotSpot& Spot) {
    Spot.Active = Input.ConsumeBool();
    Spot.BeginChar = ConsumeMarker(Input);
    Spot.EndChar = Input.ConsumeBool() ? Spot.BeginChar : ConsumeMarker(Input);
    Spot.Color = Input.ConsumeIntegral<TColor>();
    Spot.MarkerColor = Input.ConsumeIntegral<TColor>();
    Spot.Underlined = Input.ConsumeBool();
}

// A caret or selection end the control can hold: never between CR and LF.
std::int32_t OnCharacter(const std::u16string& Text, std::int32_t Pos) {
    if (Pos > 0 && Pos < static_cast<std::int32_t>(Text.size()) && Text[Pos] == u'\n' &&
        Text[Pos - 1] == u'\r')
        return Pos - 1;
    return Pos;
}

TPass ConsumePass(FuzzedDataProvider& Input, const TFakeEditControl& Memo,
                  const std::u16string& Text) {
    TPass Pass;
    const auto Length = static_cast<std::int32_t>(Text.size());
    Pass.CurrentLineOnly = Input.ConsumeBool();
    Pass.TopLine = Input.ConsumeIntegralInRange(0, std::max(Memo.LineCount() - 1, 0));
    Pass.ScrollX = Input.ConsumeIntegralInRange(0, 400);
    Pass.SelStart = OnCharacter(Text, Input.ConsumeIntegralInRange(0, Length));
    // The tests' selections may reach past the text; the control's never do.
    const std::int32_t SelEnd =
        OnCharacter(Text, Input.ConsumeIntegralInRange(Pass.SelStart, Length + 2));
    Pass.SelLength = std::max(SelEnd - Pass.SelStart, 0);
    Pass.Client = {0, 0, static_cast<double>(Input.ConsumeIntegralInRange(0, 1200)),
                   static_cast<double>(Input.ConsumeIntegralInRange(0, 800))};
    Pass.Clip = Pass.Client;
    if (Input.ConsumeBool()) {
        Pass.Clip.Left = Input.ConsumeIntegralInRange(-20, 1200);
        Pass.Clip.Top = Input.ConsumeIntegralInRange(-20, 800);
        Pass.Clip.Right = Pass.Clip.Left + Input.ConsumeIntegralInRange(0, 1200);
        Pass.Clip.Bottom = Pass.Clip.Top + Input.ConsumeIntegralInRange(0, 800);
    }
    return Pass;
}

void Apply(const TPass& Pass, TFakeEditControl& Memo, TFuzzCanvas& Canvas) {
    Memo.SetTopLine(Pass.TopLine);
    Memo.SetScrollX(Pass.ScrollX);
    Memo.Select(Pass.SelStart, Pass.SelLength);
    Memo.SetClient(Pass.Client.Right, Pass.Client.Bottom);
    Canvas.Clip = Pass.Clip;
    Canvas.Height = H;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    FuzzedDataProvider Input(Data, Size);
    const std::u16string Text = WithCrLfBreaks(UnitsOfBytes(Input.ConsumeRandomLengthString(3000)));
    TFakeEditControl Memo(Text);
    TLinePainter Painter;
    const TPaintContext Context = ConsumeContext(Input);

    const int RuleCount = Input.ConsumeIntegralInRange(0, 4);
    for (int I = 0; I < RuleCount; ++I) ConsumeRule(Input, Painter.ColorRules().Add());
    Painter.SetColorLimMax(Input.ConsumeIntegralInRange(-1, 64));
    const TFuzzEvents Events(Input, std::max(Painter.ColorLimMax(), 0));
    if (Input.ConsumeBool()) Painter.SetOnDraw(Events.Handler());
    ConsumeHotSpot(Input, Painter.HotSpot());
    Painter.SetRedrawAlways(Input.ConsumeBool());
    std::vector<TDrawn> KeyEventPieces;
    if (Input.ConsumeBool())
        Painter.SetOnDrawKey(
            [&](TCanvas& Canvas, std::u16string_view Key, TRectF Rect, TColor KColor) {
                FUZZ_CHECK(KColor == Context.FontColor);
                FUZZ_CHECK(Rect.Right - Rect.Left == W * static_cast<double>(Key.size()));
                FUZZ_CHECK(Rect.Bottom - Rect.Top == H);
                KeyEventPieces.push_back({{Rect.Left, Rect.Top},
                                          std::u16string(Key),
                                          Canvas.FontColor(),
                                          Context.Color,
                                          false,
                                          true});
            });

    for (int Passes = Input.ConsumeIntegralInRange(1, 3); Passes > 0; --Passes) {
        const TPass Pass = ConsumePass(Input, Memo, Text);
        TFuzzCanvas Canvas;
        Apply(Pass, Memo, Canvas);
        KeyEventPieces.clear();
        Painter.DrawColors(Pass.CurrentLineOnly, Memo, Canvas, Context);
        TPaintCheck Check(Painter, Memo, Context, Pass);
        Check.KeyEventPieces = KeyEventPieces;
        Check.Run(Canvas);
        if (Input.ConsumeBool()) {
            // A blink's repaint of a few pixels, or any other clip.
            TPass Again = Pass;
            Again.Clip.Left = Input.ConsumeIntegralInRange(-20, 1200);
            Again.Clip.Top = Input.ConsumeIntegralInRange(-20, 800);
            Again.Clip.Right = Again.Clip.Left + Input.ConsumeIntegralInRange(0, 1200);
            Again.Clip.Bottom = Again.Clip.Top + Input.ConsumeIntegralInRange(0, 800);
            TFuzzCanvas Redrawn;
            Apply(Again, Memo, Redrawn);
            KeyEventPieces.clear();
            const bool Redrew = Painter.RedrawColors(Memo, Redrawn, Context);
            FUZZ_CHECK(Redrew || (Redrawn.Hides == 0 && Redrawn.Drawn.empty()));
            TPaintCheck RedrawCheck(Painter, Memo, Context, Again);
            RedrawCheck.KeyEventPieces = KeyEventPieces;
            RedrawCheck.Run(Redrawn);
        }
        if (!Pass.CurrentLineOnly) {
            // Found without painting, a pass keeps the runs it would draw on
            // every line.
            std::vector<std::uint64_t> Digests;
            for (std::int32_t Line = 0; Line < Memo.LineCount(); ++Line) {
                const std::int32_t Start = Memo.LineIndex(Line);
                Digests.push_back(Painter.LineDigest(Start, Memo.LineLength(Start)));
            }
            KeyEventPieces.clear();
            Painter.PlanColors(Memo, H, Context);
            FUZZ_CHECK(KeyEventPieces.empty());
            for (std::int32_t Line = 0; Line < Memo.LineCount(); ++Line) {
                const std::int32_t Start = Memo.LineIndex(Line);
                FUZZ_CHECK(Painter.LineDigest(Start, Memo.LineLength(Start)) ==
                           Digests[static_cast<std::size_t>(Line)]);
            }
        }
    }
    return 0;
}
