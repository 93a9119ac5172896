/*
 * Paints a script once with the editor's rules onto a recording canvas and folds the recorded
 * draws into one colour per code unit. The control is used in both directions: a draw's point
 * gives a text position, and the position gives its point back. A draw that fails either the
 * position or the text check is recorded as a fault and colours nothing.
 */
#include "ScriptPaint.h"

#include <algorithm>
#include <sstream>

#include "FakeEditControl.h"
#include "JSEditorRules.h"
#include "LinePainter.h"
#include "PaintContext.h"
#include "WideCanvas.h"

namespace {

// Room for every line and the longest one, so the whole script is in view.
void ShowWholeScript(TFakeEditControl& Memo) {
    // With lines of 4 and 9 units the client becomes 10 character widths by 3 line heights, one
    // spare cell each way.
    std::int32_t Longest = 0;
    for (std::int32_t Line = 0; Line < Memo.LineCount(); ++Line)
        Longest = std::max(Longest, Memo.LineLength(Memo.LineIndex(Line)));
    Memo.SetClient((Longest + 1) * TFakeEditControl::CharWidth,
                   (Memo.LineCount() + 1) * TFakeEditControl::LineHeight);
}

std::string Describe(TPointF At, std::u16string_view Drawn) {
    std::ostringstream Out;
    Out << "a draw at (" << At.X << "," << At.Y << ") of " << Drawn.size() << " code units \""
        << TRecordingCanvas::Narrow(Drawn) << "\"";
    return Out.str();
}

}  // namespace

TScriptPaint PaintScript(std::u16string_view Text) {
    TFakeEditControl Memo(Text);
    ShowWholeScript(Memo);
    return PaintScriptOn(Memo);
}

TScriptPaint PaintScriptOn(TEditControl& Memo) {
    const std::u16string Text = Memo.GetTextStr();
    TLinePainter Painter;
    LoadJSEditorRules(Painter.ColorRules());
    TWideCanvas Canvas;
    const TPaintContext Context{.Color = clWhite, .FontColor = clWindowText};
    Painter.DrawColors(false, Memo, Canvas, Context);

    TScriptPaint Paint;
    // Positions that no accepted draw covers keep this empty value.
    Paint.Colours.assign(Text.size(), std::nullopt);
    for (std::size_t i = 0; i < Canvas.Outputs.size(); ++i) {
        const TPointF At{Canvas.Outputs[i].X, Canvas.Outputs[i].Y};
        const std::u16string& Drawn = Canvas.WideTexts[i];
        const std::int32_t Pos = Memo.CharFromPos(At).Pos;
        // Comparing the point of the found position with the draw's own point shows whether the
        // draw began exactly where that character stands.
        const TPointF Cell = Memo.PosFromChar(Pos);
        if (Cell.X != At.X || Cell.Y != At.Y) {
            Paint.Faults.push_back(Describe(At, Drawn) + " starts on no character");
            continue;
        }
        // The substr stops at the end of the text, so a draw running past it compares unequal.
        // That keeps the fill below inside Colours, which has exactly one entry per code unit.
        if (std::u16string_view(Text).substr(static_cast<std::size_t>(Pos), Drawn.size()) !=
            Drawn) {
            Paint.Faults.push_back(Describe(At, Drawn) + " differs from the script there");
            continue;
        }
        // A later draw covers an earlier one: the last colour is what shows.
        std::fill_n(Paint.Colours.begin() + Pos, Drawn.size(), Canvas.Outputs[i].Font);
    }
    return Paint;
}
