/*
 * Keeps a text in one string with an index of line starts, and answers the edit control's
 * questions about lines, positions and points from those two. Text changes go through SetText,
 * which rebuilds the index, so the two agree. Selection and scrolling are separate state that
 * SetText leaves alone. LoadText and SetSelText call OnChange, while SetText and Clear do not.
 * GetTextRange and PosFromChar also note what they were asked, for tests to inspect.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "EditControl.h"

// An edit control on a monospace grid: every character CharWidth wide, every
// line LineHeight high, no margins. It keeps the text as CR LF separated lines
// and records what the code under test asked of it.
class TFakeEditControl : public TEditControl {
  public:
    static constexpr double CharWidth = 8;
    static constexpr double LineHeight = 16;

    explicit TFakeEditControl(std::u16string_view Text = u"") { SetText(Text); }

    void SetText(std::u16string_view Text) {
        Content = Text;
        LineStarts = {0};
        // Written as i + 1 < size() because size() - 1 would wrap round for an empty text.
        for (std::size_t i = 0; i + 1 < Content.size(); ++i)
            if (Content[i] == u'\r' && Content[i + 1] == u'\n')
                LineStarts.push_back(static_cast<std::int32_t>(i + 2));
    }
    void SetClient(double Width, double Height) { Client = {0, 0, Width, Height}; }
    void SetTopLine(std::int32_t Line) { TopLine = Line; }
    void SetScrollX(double X) { ScrollX = X; }
    // Stored as given, without clamping: the caller keeps the range inside the text.
    void Select(std::int32_t Start, std::int32_t Length) {
        SelectionStart = Start;
        SelectionLength = Length;
    }

    // What the code under test asked for.
    std::int32_t RangeAskedStart = -1;
    // Both stay -1 until GetTextRange is called, then hold its latest arguments as passed, before
    // clamping.
    std::int32_t RangeAskedCount = -1;
    std::vector<std::int32_t> PositionsMeasured;

    std::u16string GetTextStr() const override { return Content; }
    TTextSnapshot SnapshotText() const override {
        // The snapshot owns its copy, so later edits do not show in it.
        return [Copy = Content] { return Copy; };
    }
    std::u16string GetLine(std::int32_t Line) const override {
        if (Line < 0 || Line >= LineCount()) return {};
        return Content.substr(static_cast<std::size_t>(LineStarts[Line]),
                              static_cast<std::size_t>(LengthOfLine(Line)));
    }
    std::int32_t LineCount() const override {
        // An empty text counts no lines although LineStarts has one entry, which is why callers
        // guard LineCount() - 1 with a lower bound of 0.
        return Content.empty() ? 0 : static_cast<std::int32_t>(LineStarts.size());
    }
    std::int32_t GetTextLen() const override { return static_cast<std::int32_t>(Content.size()); }
    std::u16string GetTextRange(std::int32_t Start, std::int32_t Count) const override {
        auto* Self = const_cast<TFakeEditControl*>(this);
        Self->RangeAskedStart = Start;
        Self->RangeAskedCount = Count;
        // Start is clamped first because the room for Count depends on it: in 10 units, start 8
        // and count 5 give 2.
        Start = std::clamp(Start, 0, GetTextLen());
        Count = std::clamp(Count, 0, GetTextLen() - Start);
        return Content.substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Count));
    }
    void LoadText(std::u16string_view Text) override {
        SetText(Text);
        // Cleared before OnChange, so the handler sees an unmodified text.
        IsModified = false;
        if (OnChange) OnChange();
    }
    void Clear() override {
        SetText(u"");
        IsModified = false;
    }
    std::int32_t SelStart() const override { return SelectionStart; }
    void SetSelStart(std::int32_t Pos) override { Select(Pos, 0); }
    std::int32_t SelLength() const override { return SelectionLength; }
    void SetSelLength(std::int32_t Count) override { SelectionLength = Count; }
    std::u16string SelText() const override {
        // substr throws std::out_of_range if the selection starts past the end; a length that runs
        // over is cut short.
        return Content.substr(static_cast<std::size_t>(SelectionStart),
                              static_cast<std::size_t>(SelectionLength));
    }
    void SetSelText(std::u16string_view Text) override {
        std::u16string NewText = Content;
        NewText.replace(static_cast<std::size_t>(SelectionStart),
                        static_cast<std::size_t>(SelectionLength), Text);
        SetText(NewText);
        // The caret lands behind the new text: 5 units put over a selection at 2 leave it at 7.
        // Text, caret and modified flag are all set before the handler runs.
        Select(SelectionStart + static_cast<std::int32_t>(Text.size()), 0);
        IsModified = true;
        if (OnChange) OnChange();
    }
    bool Modified() const override { return IsModified; }
    void SetModified(bool Value) override { IsModified = Value; }
    void SetFocus() override { Focused = true; }

    std::int32_t LineFromChar(std::int32_t Pos) const override {
        const auto It = std::upper_bound(LineStarts.begin(), LineStarts.end(), Pos);
        return std::max(static_cast<std::int32_t>(It - LineStarts.begin()) - 1, 0);
    }
    std::int32_t LineIndex(std::int32_t Line) const override {
        if (Line == 0) return 0;
        if (Line < 0 || Line >= LineCount()) return -1;
        return LineStarts[Line];
    }
    // Takes a character position, not a line number.
    std::int32_t LineLength(std::int32_t Pos) const override {
        return Content.empty() ? 0 : LengthOfLine(LineFromChar(Pos));
    }
    TPointF PosFromChar(std::int32_t Pos) const override {
        const_cast<TFakeEditControl*>(this)->PositionsMeasured.push_back(Pos);
        if (Pos < 0 || Pos > GetTextLen()) return {-1, -1};
        const std::int32_t Line = LineFromChar(Pos);
        // A position between CR and LF is measured at the line's end: in "ab\r\nc", position 3
        // gives column 2.
        const std::int32_t Column = std::min(Pos - LineStarts[Line], LengthOfLine(Line));
        return {Column * CharWidth - ScrollX, (Line - TopLine) * LineHeight};
    }
    TCharFromPos CharFromPos(TPointF Point) const override {
        // The floor matters above the top edge: Y = -1 means one line up, where plain truncation
        // would stay on the top line.
        const std::int32_t Line =
            std::clamp(TopLine + static_cast<std::int32_t>(std::floor(Point.Y / LineHeight)), 0,
                       std::max(LineCount() - 1, 0));
        // Rounds to the nearest gap between characters: X = 13 is 1.625 columns, so column 2.
        const auto Column = static_cast<std::int32_t>(std::lround((Point.X + ScrollX) / CharWidth));
        return {LineIndex(Line) + std::clamp(Column, 0, LengthOfLine(Line)), Line};
    }
    std::int32_t FirstVisibleLine() const override { return TopLine; }
    void SetFirstVisibleLine(std::int32_t Line) override {
        // Clamped to the lines there are, unlike SetTopLine, which lets a test set any value.
        TopLine = std::clamp(Line, 0, std::max(LineCount() - 1, 0));
    }
    TRectF ClientRect() const override { return Client; }
    void SetTabStops(int Quarters) override { TabStops = Quarters; }
    void SetWordBreakProc(TWordBreakProc Proc) override { WordBreak = Proc; }
    TWordBreakProc WordBreakProc() const override { return WordBreak; }
    void SetOnChange(TNotifyEvent Handler) override { OnChange = std::move(Handler); }

    bool Focused = false;
    int TabStops = 0;

  private:
    std::int32_t LengthOfLine(std::int32_t Line) const {
        // Leaves out the CR LF by ending 2 units before the next line; the last line runs to the
        // end of the text. Line must be a valid index into LineStarts.
        const std::int32_t End = Line + 1 < static_cast<std::int32_t>(LineStarts.size())
                                     ? LineStarts[Line + 1] - 2
                                     : GetTextLen();
        return End - LineStarts[Line];
    }

    std::u16string Content;
    // Ascending and never empty once constructed; the binary search in LineFromChar relies on the
    // order.
    std::vector<std::int32_t> LineStarts;
    TRectF Client{0, 0, 640, 480};
    std::int32_t TopLine = 0;
    double ScrollX = 0;
    std::int32_t SelectionStart = 0;
    std::int32_t SelectionLength = 0;
    bool IsModified = false;
    TNotifyEvent OnChange;
    TWordBreakProc WordBreak = nullptr;
};
