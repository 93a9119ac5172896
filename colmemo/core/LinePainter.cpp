#include "LinePainter.h"

#include <algorithm>
#include <limits>

#include "Digest.h"
#include "KeyScanner.h"
#include "ScanText.h"

namespace {

// Lines longer than this are measured at the view's edges so that only what
// can be seen of them is measured and drawn.
constexpr std::int32_t LongLine = 512;

constexpr std::uint8_t HotSpotTextZ = 252;
constexpr std::uint8_t HotSpotMarkerZ = 253;
constexpr std::uint8_t SelectionZ = 254;
constexpr std::uint8_t TabZ = 255;

bool IsBreak(char16_t C) { return C == u'\r' || C == u'\n'; }

// Shows the caret again however the pass ends.
class TCaretHider {
  public:
    explicit TCaretHider(TCanvas& Canvas) : Canvas(Canvas) { Canvas.HideCaret(); }
    ~TCaretHider() { Canvas.ShowCaret(); }
    TCaretHider(const TCaretHider&) = delete;
    TCaretHider& operator=(const TCaretHider&) = delete;

  private:
    TCanvas& Canvas;
};

}  // namespace

TLinePainter::TLinePainter() {
    FSnapshot.reserve(2048);
    FScanBytes.reserve(2048);
    FRunText.reserve(2048);
}

void TLinePainter::SetColorLimMax(int Value) {
    if (Value == FColorLimMax) return;
    FEventBuffer.clear();
    FEventBuffer.shrink_to_fit();
    if (Value > 0) FEventBuffer.resize(static_cast<std::size_t>(Value));
    FColorLimMax = Value;
}

bool TLinePainter::GuardPasses(const TPaintContext& Context) const {
    return Context.ColoringCapable && Context.Enabled && Context.Visible && Context.HasParent &&
           (FColorRules.Count() > 0 || FHotSpot.Active);
}

void TLinePainter::DrawColors(bool CurrentLineOnly, TEditControl& Memo, TCanvas& Canvas,
                              const TPaintContext& Context) {
    FHasRuns = false;
    if (!GuardPasses(Context)) return;
    FContext = &Context;
    FCanvas = &Canvas;
    TCaretHider Caret(Canvas);
    PrepareCanvas();
    if (FindRuns(CurrentLineOnly, Memo, Canvas.LineHeight(), Context))
        DrawRuns(FKeyList.Head(FRunCount));
}

void TLinePainter::PlanColors(TEditControl& Memo, double LineHeight, const TPaintContext& Context) {
    FHasRuns = false;
    if (!GuardPasses(Context)) return;
    FindRuns(false, Memo, LineHeight, Context);
}

bool TLinePainter::RedrawColors(TEditControl& Memo, TCanvas& Canvas, const TPaintContext& Context) {
    if (!FHasRuns) return false;
    if (!GuardPasses(Context)) return true;
    FMemo = &Memo;
    FCanvas = &Canvas;
    FContext = &Context;
    TCaretHider Caret(Canvas);
    PrepareCanvas();
    FSelStart = FMemo->SelStart();
    FSelLength = FMemo->SelLength();
    DrawRuns(FKeyList.Head(FRunCount));
    return true;
}

void TLinePainter::RedrawRuns(TEditControl& Memo, TCanvas& Canvas, const TPaintContext& Context,
                              std::span<const TKeyDescr> Runs) {
    if (Runs.empty() || !GuardPasses(Context)) return;
    FMemo = &Memo;
    FCanvas = &Canvas;
    FContext = &Context;
    TCaretHider Caret(Canvas);
    PrepareCanvas();
    // The runs' text is read aside: the last pass's stays for its own redraws.
    struct TAside {
        TLinePainter& P;
        std::int32_t ScanStart;
        std::int32_t End;
        ~TAside() {
            std::swap(P.FSnapshot, P.FAsideText);
            P.FScanStart = ScanStart;
            P.FEnd = End;
        }
    } Aside{*this, FScanStart, FEnd};
    std::swap(FSnapshot, FAsideText);
    FScanStart = FMemo->LineIndex(FMemo->LineFromChar(Runs.front().StartPos));
    FSnapshot = FMemo->GetTextRange(FScanStart, Runs.back().EndPos + 1 - FScanStart);
    FEnd = FScanStart + static_cast<std::int32_t>(FSnapshot.size());
    DrawRuns(Runs);
}

std::vector<TKeyDescr> TLinePainter::LineRuns(std::int32_t Start, std::int32_t Length) const {
    std::vector<TKeyDescr> Runs;
    if (!FHasRuns || Length <= 0) return Runs;
    const std::int32_t End = Start + Length - 1;
    const std::span<const TKeyDescr> All = FKeyList.Head(FRunCount);
    // The runs lie in order and never overlap: the first that ends at or after Start.
    auto Run = std::lower_bound(All.begin(), All.end(), Start,
                                [](const TKeyDescr& R, std::int32_t At) { return R.EndPos < At; });
    for (; Run != All.end() && Run->StartPos <= End; ++Run) {
        if (Run->StartPos < 0 || Run->ZOrder >= SelectionZ) continue;
        TKeyDescr Piece = *Run;
        Piece.StartPos = std::max(Piece.StartPos, Start);
        Piece.EndPos = std::min(Piece.EndPos, End);
        Runs.push_back(Piece);
    }
    return Runs;
}

// Scans the text and resolves its runs into the key list; false when no key
// was found, so there is nothing to draw.
bool TLinePainter::FindRuns(bool CurrentLineOnly, TEditControl& Memo, double LineHeight,
                            const TPaintContext& Context) {
    FMemo = &Memo;
    FContext = &Context;
    FSelStart = FMemo->SelStart();
    FSelLength = FMemo->SelLength();
    FLineHeight = LineHeight;
    FColorRules.CompileRules();
    ChooseLines(CurrentLineOnly);
    TakeSnapshot();

    FKeyList.FreeAll();
    FKeyExtent.Reset();
    FNext = 0;
    AddHotSpotKeys();
    AddTabKeys();
    AddCaretLineKey();
    AddRuleKeys();
    AddSelectionKey();

    FHasRuns = true;
    FRunCount = 0;
    if (FKeyExtent.Empty()) {
        if (FKeyList.Count() > 0) FKeyList[0].StartPos = MaxInt;
        return false;
    }
    ResolveCells();
    MakeRuns();
    return true;
}

void TLinePainter::PrepareCanvas() {
    FCanvas->SetFontColor(FContext->Color);
    FCanvas->SetBrushColor(FContext->Color);
    FClip = FCanvas->ClipRect();
    FLineView = TLineView{};
}

// Picks the lines to colour, the scan start and the end offset: only lines
// whose whole height lies inside the client area are coloured. The bottom
// edge is exclusive, so a line that ends exactly on it is wholly visible.
void TLinePainter::ChooseLines(bool CurrentLineOnly) {
    std::int32_t First = 0;
    std::int32_t Count = 0;
    if (CurrentLineOnly) {
        First = FMemo->LineFromChar(FSelStart);
        Count = 1;
    } else {
        First = FMemo->FirstVisibleLine();
        Count = FMemo->LineCount() - First;
    }
    std::int64_t ScanLine = First;
    if (FColorRules.Count() > 0) ScanLine -= std::int64_t{FColorRules[0].KeyMaxHeight()} - 1;
    ScanLine = std::clamp<std::int64_t>(ScanLine, 0, First);
    FScanStart = std::max(FMemo->LineIndex(static_cast<std::int32_t>(ScanLine)), 0);

    if (Count <= 0) {
        FEnd = FScanStart + FMemo->LineLength(FScanStart);
        return;
    }
    const double Bottom = FMemo->ClientRect().Bottom;
    std::int32_t LastStart = FScanStart;
    for (std::int32_t Line = First; Line < First + Count; ++Line) {
        const std::int32_t Start = FMemo->LineIndex(Line);
        const double Top = Start < 0 ? -1 : FMemo->LineTop(Line);
        if (Start < 0 || Top < 0 || Top + FLineHeight > Bottom) {
            FEnd = std::max(Start, FScanStart);
            return;
        }
        LastStart = Start;
    }
    FEnd = LastStart + FMemo->LineLength(LastStart);
}

void TLinePainter::TakeSnapshot() {
    FEnd = std::max(FEnd, FScanStart);
    FSnapshot = FMemo->GetTextRange(FScanStart, FEnd - FScanStart);
    FEnd = FScanStart + static_cast<std::int32_t>(FSnapshot.size());
    ToScanBytes(FSnapshot, FScanBytes);
}

void TLinePainter::WriteKey(std::int32_t StartPos, std::int32_t EndPos, TColor Color,
                            std::uint8_t ZOrder) {
    const int Slot = FKeyList.Slot(FNext);
    FKeyList[Slot] = TKeyDescr{StartPos, EndPos, Color, ZOrder, false};
    FKeyExtent.Widen(StartPos, EndPos);
    FNext = Slot + 1;
}

// The caret line and the selection may reach beyond the painted text; what
// lies there is never drawn, so it is left out of the cells.
void TLinePainter::WriteClippedKey(std::int32_t StartPos, std::int32_t EndPos, TColor Color,
                                   std::uint8_t ZOrder) {
    StartPos = std::max(StartPos, FScanStart);
    EndPos = std::min(EndPos, FEnd - 1);
    if (EndPos >= StartPos) WriteKey(StartPos, EndPos, Color, ZOrder);
}

void TLinePainter::AddHotSpotKeys() {
    if (!FHotSpot.Active || FHotSpot.BeginChar == '\0') return;
    const std::string_view Text = FScanBytes;
    std::size_t From = 0;
    for (;;) {
        const auto Begin = Text.find(FHotSpot.BeginChar, From);
        if (Begin == std::string_view::npos) return;
        const auto End = Text.find(FHotSpot.EndChar, Begin + 1);
        if (End == std::string_view::npos) {
            // An unpaired begin marker is discarded; its slot stays free.
            const int Slot = FKeyList.Slot(FNext);
            FKeyList[Slot].StartPos = MaxInt;
            FNext = Slot;
            return;
        }
        const auto B = FScanStart + static_cast<std::int32_t>(Begin);
        const auto E = FScanStart + static_cast<std::int32_t>(End);
        WriteKey(B, B, FHotSpot.MarkerColor, HotSpotMarkerZ);
        WriteKey(B + 1, E - 1, FHotSpot.Color, HotSpotTextZ);
        WriteKey(E, E, FHotSpot.MarkerColor, HotSpotMarkerZ);
        From = End + 1;
    }
}

// A tab is never drawn by the pass: the canvas would expand it at stops of
// its own, not the control's, and push the rest of the run over the text
// after it.
void TLinePainter::AddTabKeys() {
    const std::string_view Text = FScanBytes;
    for (auto Tab = Text.find('\t'); Tab != std::string_view::npos;
         Tab = Text.find('\t', Tab + 1)) {
        const auto Pos = FScanStart + static_cast<std::int32_t>(Tab);
        WriteKey(Pos, Pos, FContext->Color, TabZ);
    }
}

void TLinePainter::AddCaretLineKey() {
    if (!FRedrawAlways) return;
    const std::int32_t LineStart = FMemo->LineIndex(FMemo->LineFromChar(FSelStart));
    WriteClippedKey(LineStart, FSelStart, FContext->FontColor, 0);
}

void TLinePainter::AddRuleKeys() {
    const char* Buffer = FScanBytes.c_str();
    const auto Length = static_cast<std::int32_t>(FScanBytes.size());
    for (int i = 0; i < FColorRules.Count(); ++i) {
        TColorRule& Rule = FColorRules[i];
        if (Rule.Enabled())
            FNext = ScanKeys(Rule, FNext, Buffer, FScanStart, Buffer, Length, FKeyList);
    }
}

void TLinePainter::AddSelectionKey() {
    if (FSelLength <= 0) return;
    WriteClippedKey(FSelStart, FSelStart + FSelLength - 1, clRed, SelectionZ);
}

// Per character the highest ZOrder wins; on a tie the later descriptor does.
void TLinePainter::ResolveCells() {
    const std::int32_t Low = FKeyExtent.Low;
    const std::int32_t High = FKeyExtent.High;
    const auto Needed = static_cast<std::size_t>(High - Low) + 2;
    if (FCells.size() < Needed) {
        FCells.clear();
        FCells.shrink_to_fit();
        FCells.resize(Needed);
    }
    std::fill_n(FCells.begin(), Needed, TCharCell{});
    for (int k = 0; k < FKeyList.Count(); ++k) {
        const TKeyDescr& Key = FKeyList[k];
        if (Key.StartPos == MaxInt || Key.EndPos == MaxInt || Key.EndPos < Key.StartPos) continue;
        const std::int32_t From = std::max(Key.StartPos, Low);
        const std::int32_t To = std::min(Key.EndPos, High);
        for (std::int32_t Pos = From; Pos <= To; ++Pos) {
            TCharCell& Cell = FCells[static_cast<std::size_t>(Pos - Low)];
            if (Cell.ZOrder <= Key.ZOrder)
                Cell =
                    TCharCell{Key.Color, Key.ZOrder, static_cast<std::uint8_t>(Key.IsKeyword), 1};
        }
    }
}

// Rewrites the key list from slot 0 with runs of equal colour, priority and
// keyword flag; a run is kept only when its last cell is covered.
void TLinePainter::MakeRuns() {
    const std::int32_t Low = FKeyExtent.Low;
    const std::int32_t Last = FKeyExtent.High - Low + 1;  // the zero cell after the extent
    int Runs = 0;
    std::int32_t RunStart = 0;
    TCharCell Current = FCells[0];
    for (std::int32_t i = 1; i <= Last; ++i) {
        const TCharCell& Cell = FCells[static_cast<std::size_t>(i)];
        if (Cell.SameRun(Current)) continue;
        const TCharCell& Previous = FCells[static_cast<std::size_t>(i - 1)];
        if (Previous.Covered) {
            const int Slot = FKeyList.Slot(Runs);
            FKeyList[Slot] = TKeyDescr{Low + RunStart, Low + i - 1, Current.Color, Previous.ZOrder,
                                       Previous.IsKeyword != 0};
            Runs = Slot + 1;
        }
        RunStart = i;
        Current = Cell;
    }
    if (Runs < FKeyList.Count()) FKeyList[Runs].StartPos = MaxInt;
    FRunCount = Runs;
}

// The lines the clip touches, with a line of slack on each side: runs
// wholly outside them are skipped before anything of them is measured.
void TLinePainter::ChooseBand() {
    const std::int32_t Top = FMemo->LineAt(FClip.Top) - 1;
    const std::int32_t Bottom = FMemo->LineAt(FClip.Bottom) + 1;
    FBandFrom = std::max(FMemo->LineIndex(std::max(Top, 0)), 0);
    const std::int32_t After = FMemo->LineIndex(Bottom + 1);
    FBandTo = After < 0 ? std::numeric_limits<std::int32_t>::max() : After;
}

void TLinePainter::DrawRuns(std::span<const TKeyDescr> Runs) {
    ChooseBand();
    for (const TKeyDescr Run : Runs) {
        if (Run.StartPos < 0 || Run.EndPos == MaxInt || Run.ZOrder >= SelectionZ) continue;
        if (Run.EndPos < FBandFrom || Run.StartPos >= FBandTo) continue;
        FCanvas->SetFontColor(Run.Color);
        DrawRun(Run);
        FCanvas->SetFontColor(FContext->Color);
    }
}

void TLinePainter::DrawRun(const TKeyDescr& Run) {
    const std::int32_t FirstLine = FMemo->LineFromChar(Run.StartPos);
    const std::int32_t LastLine = FMemo->LineFromChar(Run.EndPos);
    if (LastLine <= FirstLine) {
        DrawOneLineRun(Run, ViewOfLine(FirstLine));
        return;
    }
    // Over several lines: the rest of the first line, the middle lines whole,
    // the last line up to the run's end; one output per line, each drawn as
    // its priority asks (a marked key is marked on every line).
    for (std::int32_t Line = FirstLine; Line <= LastLine; ++Line) {
        const TLineView& View = ViewOfLine(Line);
        DrawStyledPiece(Run, Line > FirstLine ? View.Start : Run.StartPos,
                        Line < LastLine ? View.Start + View.Length - 1 : Run.EndPos, View);
    }
}

void TLinePainter::DrawOneLineRun(const TKeyDescr& Run, const TLineView& View) {
    if (!View.Visible) return;
    if (Run.IsKeyword && FOnDrawKey) {
        const std::u16string_view Key = SnapshotText(Run.StartPos, Run.EndPos);
        const TPointF At = FMemo->PosFromChar(Run.StartPos);
        const TRectF Rect{At.X, At.Y, At.X + FCanvas->TextWidth(Key), At.Y + FLineHeight};
        FOnDrawKey(*FCanvas, Key, Rect, FContext->FontColor);
        return;
    }
    DrawStyledPiece(Run, Run.StartPos, Run.EndPos, View);
}

// Draws the characters From..To of Run on one line as its priority asks.
void TLinePainter::DrawStyledPiece(const TKeyDescr& Run, std::int32_t From, std::int32_t To,
                                   const TLineView& View) {
    if (!View.Visible) return;
    if (Run.ZOrder == HotSpotMarkerZ) {
        // Text and background in one colour: the marker shows as a block.
        FCanvas->SetBrushColor(Run.Color);
        DrawPiece(From, To, View);
        FCanvas->SetBrushColor(FContext->Color);
        return;
    }
    if (Run.ZOrder == MarkedKeyZ) {
        FCanvas->SetBrushColor(Run.Color);
        FCanvas->SetFontColor(FContext->FontColor);
        DrawPiece(From, To, View);
        FCanvas->SetBrushColor(FContext->Color);
        return;
    }
    if (Run.ZOrder == HotSpotTextZ && FHotSpot.Underlined) {
        const bool Underlined = FCanvas->FontUnderline();
        FCanvas->SetFontUnderline(true);
        DrawPiece(From, To, View);
        FCanvas->SetFontUnderline(Underlined);
        return;
    }
    DrawPiece(From, To, View);
}

// Draws the characters From..To of one line, leaving out the line break (the
// control shows nothing there) and whatever lies outside the view.
void TLinePainter::DrawPiece(std::int32_t From, std::int32_t To, const TLineView& View) {
    if (!View.Visible) return;
    From = std::max({From, View.FirstVisible, FScanStart});
    To = std::min({To, View.LastVisible, FEnd - 1});
    while (To >= From && IsBreak(FSnapshot[static_cast<std::size_t>(To - FScanStart)])) --To;
    if (To < From) return;
    const std::u16string_view Text = SnapshotText(From, To);
    FRunText.assign(Text);
    FCanvas->TextOutAt(FMemo->PosFromChar(From), FRunText, From);
}

const TLinePainter::TLineView& TLinePainter::ViewOfLine(std::int32_t Line) {
    if (FLineView.Line == Line) return FLineView;
    TLineView View;
    View.Line = Line;
    View.Start = FMemo->LineIndex(Line);
    if (View.Start < 0) {
        View.Visible = false;
        return FLineView = View;
    }
    View.Length = FMemo->LineLength(View.Start);
    View.Y = FMemo->LineTop(Line);
    // A negative y stands for a line above the view.
    View.Visible = View.Y >= 0 && View.Y < FClip.Bottom && View.Y + FLineHeight > FClip.Top;
    View.FirstVisible = std::numeric_limits<std::int32_t>::min();
    View.LastVisible = std::numeric_limits<std::int32_t>::max();
    if (View.Visible && View.Length > LongLine) {
        const double Middle = View.Y + FLineHeight / 2;
        View.FirstVisible = FMemo->CharFromPos({FClip.Left, Middle}).Pos - 1;
        View.LastVisible = FMemo->CharFromPos({FClip.Right, Middle}).Pos + 1;
    }
    return FLineView = View;
}

std::uint64_t TLinePainter::LineDigest(std::int32_t Start, std::int32_t Length) const {
    return RunsDigest(LineRuns(Start, Length), Start);
}

std::uint64_t TLinePainter::RunsDigest(std::span<const TKeyDescr> Runs, std::int32_t Start) {
    TDigest Digest;
    for (const TKeyDescr& Run : Runs) {
        Digest.Add(static_cast<std::uint64_t>(Run.StartPos - Start));
        Digest.Add(static_cast<std::uint64_t>(Run.EndPos - Start));
        Digest.Add(Run.Color);
        Digest.Add(std::uint64_t{Run.ZOrder} << 1 | static_cast<std::uint64_t>(Run.IsKeyword));
    }
    return Digest.Value();
}

std::u16string_view TLinePainter::SnapshotText(std::int32_t From, std::int32_t To) const {
    return std::u16string_view(FSnapshot).substr(static_cast<std::size_t>(From - FScanStart),
                                                 static_cast<std::size_t>(To - From + 1));
}
