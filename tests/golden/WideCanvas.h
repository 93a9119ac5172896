#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "RecordingCanvas.h"

// A recording canvas that also keeps every drawn text whole, in UTF-16, so
// that characters above 0xFF can be told apart.
class TWideCanvas : public TRecordingCanvas {
  public:
    // One per output, in the order of Outputs.
    std::vector<std::u16string> WideTexts;

    void TextOut(TPointF Point, std::u16string_view Text) override {
        TRecordingCanvas::TextOut(Point, Text);
        WideTexts.emplace_back(Text);
    }
};
