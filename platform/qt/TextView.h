#pragma once

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <vector>

#include "QtCanvas.h"

// What the highlighting memo needs of the text control it paints over, beyond
// the edit-control contract: where the visible lines and the caret lie, and
// which character is under a point. Viewport coordinates throughout.
class TTextView {
  public:
    virtual ~TTextView() = default;

    struct TVisibleLine {
        std::int32_t Line = 0;
        std::int32_t Start = 0;   // the contract position of its first character
        std::int32_t Length = 0;  // without its break
        double Top = 0;
        double Height = 0;
    };
    // Each line the viewport shows in part or whole whose top lies above
    // Bottom, top down.
    virtual std::vector<TVisibleLine> VisibleLines(double Bottom) const = 0;
    // The height and ascent of a laid-out line of text.
    virtual TQtCanvas::TMetrics LineMetrics() const = 0;

    // The caret's cell, a pixel wide and as high as its line; empty without
    // a laid-out line.
    virtual QRectF MeasureCaret() const = 0;
    // The caret's row across the viewport, found without measuring along the
    // line (which costs on a long one).
    virtual QRectF CaretRow() const = 0;
    // Whether the caret (the selection's moving end) is on the last line.
    virtual bool CaretOnLastLine() const = 0;

    // Both ends of the selection, in positions of the control's own: equal
    // marks mean the selection has not moved.
    struct TSelectionEnds {
        int Caret = 0;
        int Anchor = 0;
        bool operator==(const TSelectionEnds&) const = default;
    };
    virtual TSelectionEnds SelectionEnds() const = 0;

    struct TCharAt {
        bool Valid = false;
        std::int32_t Line = 0;
        std::int32_t Column = 0;  // may be the line's length: past its end
    };
    // The character under a point (not the gap nearest to it) on the visible
    // line under it; past a line's end, the end.
    virtual TCharAt CharAt(QPointF Point) const = 0;

    // While one is held the control may remember what it measured. Hold one
    // only while neither the text nor the view can change, as inside a paint
    // event.
    class TGeometryHold {
      public:
        explicit TGeometryHold(const TTextView& View) : View(View), Taken(View.HoldGeometry()) {}
        ~TGeometryHold() {
            if (Taken) View.ReleaseGeometry();
        }
        TGeometryHold(const TGeometryHold&) = delete;
        TGeometryHold& operator=(const TGeometryHold&) = delete;

      private:
        const TTextView& View;
        bool Taken;
    };

    // The glyphs of the characters Count from contract position Pos on one
    // line as the control drew them, and the x after them; false when the
    // control keeps no layout to give them from (Qt's).
    virtual bool LaidOutGlyphs([[maybe_unused]] std::int32_t Pos,
                               [[maybe_unused]] std::int32_t Count,
                               [[maybe_unused]] std::vector<TQtCanvas::TPlacedGlyphs>& Glyphs,
                               [[maybe_unused]] double& Right) const {
        return false;
    }

    virtual bool ReadOnly() const = 0;
    // The control draws no caret of its own: whoever paints over it draws one.
    virtual void HideCaret() = 0;

  protected:
    // True when this call took the hold, which ReleaseGeometry then gives back.
    virtual bool HoldGeometry() const { return false; }
    virtual void ReleaseGeometry() const {}
};
