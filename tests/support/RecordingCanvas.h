/*
 * Stands in for a real canvas and keeps a list of the texts drawn, in order. The setters only
 * change the current colours and underline; TextOut copies these into each record, so later
 * changes leave earlier records as they were. Caret calls are just counted, and sizes come from
 * fixed numbers, so expected positions can be worked out by hand.
 */
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Canvas.h"

// A canvas that records what is drawn on it.
class TRecordingCanvas : public TCanvas {
  public:
    struct Output {
        double X;
        double Y;
        std::string Text;  // code units up to 0xFF as bytes, "?" for the rest
        TColor Font;
        TColor Brush;
        bool Underline;
        bool operator==(const Output&) const = default;
        // Found by GoogleTest for its failure messages. Colours print in hex, and std::dec puts
        // the stream back for whatever follows.
        friend void PrintTo(const Output& O, std::ostream* Out) {
            *Out << "{(" << O.X << "," << O.Y << ") \"" << O.Text << "\" font " << std::hex
                 << O.Font << " brush " << O.Brush << std::dec << (O.Underline ? " underlined" : "")
                 << "}";
        }
    };

    static std::string Narrow(std::u16string_view Text) {
        std::string Result;
        for (char16_t C : Text) Result.push_back(C <= 0xFF ? static_cast<char>(C) : '?');
        return Result;
    }

    std::vector<Output> Outputs;
    int Hides = 0;
    int Shows = 0;
    // Large enough that code drawing only inside the clip leaves nothing out until a test sets a
    // smaller one.
    TRectF Clip{0, 0, 1e9, 1e9};
    double Height = 16;

    void HideCaret() override { ++Hides; }
    void ShowCaret() override { ++Shows; }
    TColor FontColor() const override { return Font; }
    void SetFontColor(TColor Color) override { Font = Color; }
    TColor BrushColor() const override { return Brush; }
    void SetBrushColor(TColor Color) override { Brush = Color; }
    bool FontUnderline() const override { return Underline; }
    void SetFontUnderline(bool Value) override { Underline = Value; }
    double LineHeight() const override { return Height; }
    double TextWidth(std::u16string_view Text) const override {
        return 8.0 * static_cast<double>(Text.size());
    }
    void TextOut(TPointF Point, std::u16string_view Text) override {
        // Clip is not applied here, so text outside it is recorded too.
        Outputs.push_back({Point.X, Point.Y, Narrow(Text), Font, Brush, Underline});
    }
    TRectF ClipRect() const override { return Clip; }

  private:
    TColor Font = 0;
    TColor Brush = 0;
    bool Underline = false;
};
