#pragma once

#include <QTextBlock>
#include <functional>
#include <optional>
#include <vector>

// The tops of the blocks from the first visible one down, remembered from one
// geometry lookup to the next while held. QPlainTextEdit's own lookup walks
// from the first visible block to the one asked for, so a paint that measures
// every visible line would cost their number squared. Hold it only while
// neither the text nor the view can change, as inside a paint event.
class TBlockGeometryCache {
  public:
    using THeight = std::function<double(const QTextBlock& Block)>;

    bool Held() const { return IsHeld; }
    // Starts remembering from block First (the first visible one).
    void Hold(int First);
    void Release();

    // Block's top relative to the top of block First, the heights added up in
    // the order the control's own lookup adds them, so that both give the
    // same coordinates to the last bit. Offset is the view's content offset,
    // Bottom the viewport's height. Nothing (the control's own lookup
    // answers) when not held, for a block above First, or for one whose top
    // lies below Bottom: there the control stops adding at some distance.
    std::optional<double> Top(const QTextBlock& Block, double Offset, double Bottom,
                              const THeight& Height);

  private:
    bool IsHeld = false;
    int First = 0;
    // Tops of the blocks First, First + 1, ... relative to First's.
    std::vector<double> Tops;
    // The block after the last one whose top is in Tops.
    QTextBlock Last;
};
