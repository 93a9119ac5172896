#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "CharCell.h"
#include "DrawRules.h"
#include "EditControl.h"
#include "HotSpot.h"
#include "KeyDescrList.h"
#include "KeyDrawEvent.h"
#include "PaintContext.h"
#include "RuleHost.h"

// The highlighting memo's colouring pass and everything it owns: the colour
// rules, the hot-spot settings, the key list, the OnDraw buffer and the
// painting buffers, which are reused from pass to pass and only grow.
class TLinePainter : public TRuleHost {
  public:
    TLinePainter();
    TLinePainter(const TLinePainter&) = delete;
    TLinePainter& operator=(const TLinePainter&) = delete;

    // Colours the fully visible lines (CurrentLineOnly: the caret's line) of
    // Memo by drawing over the control's own painting on Canvas.
    // Only the lines the canvas clip touches are measured and drawn; what
    // shows there is what a pass under a clip over the whole client area
    // would show, since the text is scanned as for that pass.
    void DrawColors(bool CurrentLineOnly, TEditControl& Memo, TCanvas& Canvas,
                    const TPaintContext& Context);
    // Draws nothing: finds the runs that a pass over every fully visible line
    // would draw, and keeps them as the last pass's runs.
    void PlanColors(TEditControl& Memo, double LineHeight, const TPaintContext& Context);
    // Draws the runs of the last pass again inside the canvas clip, reading
    // neither the text nor the rules: for a repaint of a few pixels (the
    // caret's blink) while nothing the pass reads has changed since. False,
    // drawing nothing, when there is no last pass to draw from.
    bool RedrawColors(TEditControl& Memo, TCanvas& Canvas, const TPaintContext& Context);

    // Draws Runs, runs of earlier passes moved to where their characters
    // stand now, inside the canvas clip; the last pass's runs stay as they are.
    void RedrawRuns(TEditControl& Memo, TCanvas& Canvas, const TPaintContext& Context,
                    std::span<const TKeyDescr> Runs);
    // The runs the last pass draws over the characters Start to
    // Start + Length - 1, cut to them.
    std::vector<TKeyDescr> LineRuns(std::int32_t Start, std::int32_t Length) const;
    // A digest of Runs counted from Start: on a line whose text did not
    // change, an equal digest means equal colours.
    static std::uint64_t RunsDigest(std::span<const TKeyDescr> Runs, std::int32_t Start);

    // Whether a pass colours anything in this context.
    bool Colours(const TPaintContext& Context) const { return GuardPasses(Context); }
    // RunsDigest(LineRuns(Start, Length), Start).
    std::uint64_t LineDigest(std::int32_t Start, std::int32_t Length) const;

    TDrawRules& ColorRules() { return FColorRules; }
    // Copies the given collection into the owned one.
    void SetColorRules(const TPersistent* Rules) { FColorRules.Assign(Rules); }
    THotSpot& HotSpot() { return FHotSpot; }
    const THotSpot& HotSpot() const { return FHotSpot; }
    // Copies the given settings into the owned ones; anything else fails.
    void SetHotSpot(const TPersistent* Source) { FHotSpot.Assign(Source); }
    int ColorLimMax() const { return FColorLimMax; }
    void SetColorLimMax(int Value);
    bool RedrawAlways() const { return FRedrawAlways; }
    void SetRedrawAlways(bool Value) { FRedrawAlways = Value; }
    void SetOnDraw(TDrawEvent Handler) { FOnDraw = std::move(Handler); }
    const TKeyDrawEvent& OnDrawKey() const { return FOnDrawKey; }
    void SetOnDrawKey(TKeyDrawEvent Handler) { FOnDrawKey = std::move(Handler); }

    // TRuleHost
    TKeyExtent& KeyExtent() override { return FKeyExtent; }
    std::span<TKeyDescr> EventBuffer() override { return FEventBuffer; }
    const TDrawEvent& OnDraw() const override { return FOnDraw; }

    // After a pass: its runs, ended by a free record when there are fewer runs
    // than records.
    const TKeyDescrList& KeyList() const { return FKeyList; }

  private:
    // Where a painted line stands, measured once per pass and line.
    struct TLineView {
        std::int32_t Line = -1;
        std::int32_t Start = 0;
        std::int32_t Length = 0;
        double Y = 0;
        bool Visible = false;
        // Positions outside these cannot be seen (only measured on long lines).
        std::int32_t FirstVisible = 0;
        std::int32_t LastVisible = 0;
    };

    bool GuardPasses(const TPaintContext& Context) const;
    bool FindRuns(bool CurrentLineOnly, TEditControl& Memo, double LineHeight,
                  const TPaintContext& Context);
    void PrepareCanvas();
    void ChooseLines(bool CurrentLineOnly);
    void TakeSnapshot();
    void WriteKey(std::int32_t StartPos, std::int32_t EndPos, TColor Color, std::uint8_t ZOrder);
    void WriteClippedKey(std::int32_t StartPos, std::int32_t EndPos, TColor Color,
                         std::uint8_t ZOrder);
    void AddHotSpotKeys();
    void AddTabKeys();
    void AddCaretLineKey();
    void AddRuleKeys();
    void AddSelectionKey();
    void ResolveCells();
    void MakeRuns();
    void ChooseBand();
    void DrawRuns(std::span<const TKeyDescr> Runs);
    void DrawRun(const TKeyDescr& Run);
    void DrawOneLineRun(const TKeyDescr& Run, const TLineView& View);
    void DrawStyledPiece(const TKeyDescr& Run, std::int32_t From, std::int32_t To,
                         const TLineView& View);
    void DrawPiece(std::int32_t From, std::int32_t To, const TLineView& View);
    const TLineView& ViewOfLine(std::int32_t Line);
    std::u16string_view SnapshotText(std::int32_t From, std::int32_t To) const;

    TDrawRules FColorRules{this};
    THotSpot FHotSpot;
    int FColorLimMax = 0;
    bool FRedrawAlways = false;
    TDrawEvent FOnDraw;
    TKeyDrawEvent FOnDrawKey;
    std::vector<TKeyDescr> FEventBuffer;
    TKeyDescrList FKeyList{100};
    TKeyExtent FKeyExtent;
    std::u16string FSnapshot;
    std::u16string FAsideText;
    std::string FScanBytes;
    std::u16string FRunText;
    std::vector<TCharCell> FCells;

    // The pass under way.
    TEditControl* FMemo = nullptr;
    TCanvas* FCanvas = nullptr;
    const TPaintContext* FContext = nullptr;
    std::int32_t FSelStart = 0;
    std::int32_t FSelLength = 0;
    double FLineHeight = 0;
    std::int32_t FScanStart = 0;
    std::int32_t FEnd = 0;
    int FNext = 0;
    TRectF FClip;
    std::int32_t FBandFrom = 0;
    std::int32_t FBandTo = 0;
    TLineView FLineView;
    // The key list holds the runs of a pass whose guard passed.
    bool FHasRuns = false;
    // The runs at the head of the key list.
    int FRunCount = 0;
};
