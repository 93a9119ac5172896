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
        FText = Text;
        FLineStarts = {0};
        for (std::size_t i = 0; i + 1 < FText.size(); ++i)
            if (FText[i] == u'\r' && FText[i + 1] == u'\n')
                FLineStarts.push_back(static_cast<std::int32_t>(i + 2));
    }
    void SetClient(double Width, double Height) { FClient = {0, 0, Width, Height}; }
    void SetTopLine(std::int32_t Line) { FTopLine = Line; }
    void SetScrollX(double X) { FScrollX = X; }
    void Select(std::int32_t Start, std::int32_t Length) {
        FSelStart = Start;
        FSelLength = Length;
    }

    // What the code under test asked for.
    std::int32_t RangeAskedStart = -1;
    std::int32_t RangeAskedCount = -1;
    std::vector<std::int32_t> PositionsMeasured;

    std::u16string GetTextStr() const override { return FText; }
    std::u16string GetLine(std::int32_t Line) const override {
        if (Line < 0 || Line >= LineCount()) return {};
        return FText.substr(static_cast<std::size_t>(FLineStarts[Line]),
                            static_cast<std::size_t>(LengthOfLine(Line)));
    }
    std::int32_t LineCount() const override {
        return FText.empty() ? 0 : static_cast<std::int32_t>(FLineStarts.size());
    }
    std::int32_t GetTextLen() const override { return static_cast<std::int32_t>(FText.size()); }
    std::u16string GetTextRange(std::int32_t Start, std::int32_t Count) const override {
        auto* Self = const_cast<TFakeEditControl*>(this);
        Self->RangeAskedStart = Start;
        Self->RangeAskedCount = Count;
        Start = std::clamp(Start, 0, GetTextLen());
        Count = std::clamp(Count, 0, GetTextLen() - Start);
        return FText.substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Count));
    }
    void LoadText(std::u16string_view Text) override {
        SetText(Text);
        FModified = false;
        if (FOnChange) FOnChange();
    }
    void Clear() override {
        SetText(u"");
        FModified = false;
    }
    std::int32_t SelStart() const override { return FSelStart; }
    void SetSelStart(std::int32_t Pos) override { Select(Pos, 0); }
    std::int32_t SelLength() const override { return FSelLength; }
    void SetSelLength(std::int32_t Count) override { FSelLength = Count; }
    std::u16string SelText() const override {
        return FText.substr(static_cast<std::size_t>(FSelStart),
                            static_cast<std::size_t>(FSelLength));
    }
    void SetSelText(std::u16string_view Text) override {
        std::u16string NewText = FText;
        NewText.replace(static_cast<std::size_t>(FSelStart), static_cast<std::size_t>(FSelLength),
                        Text);
        SetText(NewText);
        Select(FSelStart + static_cast<std::int32_t>(Text.size()), 0);
        FModified = true;
        if (FOnChange) FOnChange();
    }
    bool Modified() const override { return FModified; }
    void SetModified(bool Value) override { FModified = Value; }
    void SetFocus() override { Focused = true; }

    std::int32_t LineFromChar(std::int32_t Pos) const override {
        const auto It = std::upper_bound(FLineStarts.begin(), FLineStarts.end(), Pos);
        return std::max(static_cast<std::int32_t>(It - FLineStarts.begin()) - 1, 0);
    }
    std::int32_t LineIndex(std::int32_t Line) const override {
        if (Line == 0) return 0;
        if (Line < 0 || Line >= LineCount()) return -1;
        return FLineStarts[Line];
    }
    std::int32_t LineLength(std::int32_t Pos) const override {
        return FText.empty() ? 0 : LengthOfLine(LineFromChar(Pos));
    }
    TPointF PosFromChar(std::int32_t Pos) const override {
        const_cast<TFakeEditControl*>(this)->PositionsMeasured.push_back(Pos);
        if (Pos < 0 || Pos > GetTextLen()) return {-1, -1};
        const std::int32_t Line = LineFromChar(Pos);
        const std::int32_t Column = std::min(Pos - FLineStarts[Line], LengthOfLine(Line));
        return {Column * CharWidth - FScrollX, (Line - FTopLine) * LineHeight};
    }
    TCharFromPos CharFromPos(TPointF Point) const override {
        const std::int32_t Line =
            std::clamp(FTopLine + static_cast<std::int32_t>(std::floor(Point.Y / LineHeight)), 0,
                       std::max(LineCount() - 1, 0));
        const auto Column =
            static_cast<std::int32_t>(std::lround((Point.X + FScrollX) / CharWidth));
        return {LineIndex(Line) + std::clamp(Column, 0, LengthOfLine(Line)), Line};
    }
    std::int32_t FirstVisibleLine() const override { return FTopLine; }
    TRectF ClientRect() const override { return FClient; }
    void SetTabStops(int Quarters) override { TabStops = Quarters; }
    void SetWordBreakProc(TWordBreakProc Proc) override { FWordBreak = Proc; }
    TWordBreakProc WordBreakProc() const override { return FWordBreak; }
    void SetOnChange(TNotifyEvent Handler) override { FOnChange = std::move(Handler); }

    bool Focused = false;
    int TabStops = 0;

  private:
    std::int32_t LengthOfLine(std::int32_t Line) const {
        const std::int32_t End = Line + 1 < static_cast<std::int32_t>(FLineStarts.size())
                                     ? FLineStarts[Line + 1] - 2
                                     : GetTextLen();
        return End - FLineStarts[Line];
    }

    std::u16string FText;
    std::vector<std::int32_t> FLineStarts;
    TRectF FClient{0, 0, 640, 480};
    std::int32_t FTopLine = 0;
    double FScrollX = 0;
    std::int32_t FSelStart = 0;
    std::int32_t FSelLength = 0;
    bool FModified = false;
    TNotifyEvent FOnChange;
    TWordBreakProc FWordBreak = nullptr;
};
