#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "EditControl.h"

class QAbstractScrollArea;
class QMenu;

// What the text area tells the window's features as it goes. An offset is
// the control's own position: one per character, a line break counting one
// (the contract counts it as CR LF, two).
class TTextAreaEvents : public QObject {
    Q_OBJECT

  signals:
    // The caret moved, by the user or by a change of the text.
    void CaretMoved();
    // Added characters at Offset took the place of Removed ones, the text
    // already changed; either count may reach one past the end of the text.
    void ContentsChanged(int Offset, int Removed, int Added);
    // After every change of the text, its contents changes all told.
    void TextChanged();
    void ModificationChanged(bool Modified);
    // The number of lines the view holds changed (an empty text holds one).
    void LineCountChanged();
    // The view repaints Rect of its viewport; when it scrolled its contents
    // by Dy pixels down, Rect is the whole viewport.
    void UpdateRequest(const QRect& Rect, int Dy);
};

// The text area as the window's features use it: the edit-control contract,
// the widget it is, and what the features follow and ask beyond the
// contract. A feature reads text through the contract, and follows the
// area through Events():
//
//     connect(&Area.Events(), &TTextAreaEvents::CaretMoved, this, [this, &Area] {
//         ShowLine(Area.CursorLine());
//     });
//
// A control implements it over a QAbstractScrollArea of its own and raises
// the notices as its text, caret and view change.
class TTextArea : public virtual TEditControl {
  public:
    // The first laid-out row of a visible line, in viewport coordinates.
    struct TLineRow {
        std::int32_t Line = 0;
        double Top = 0;
        double Height = 0;
    };

    // The control as a widget; its viewport shows the text.
    virtual QAbstractScrollArea& Widget() = 0;
    virtual const QAbstractScrollArea& Widget() const = 0;
    // Made at the first call: a handler connected to it runs after those
    // the control's own classes connected to the control's changes.
    virtual TTextAreaEvents& Events() = 0;

    virtual void Undo() = 0;
    virtual void Redo() = 0;

    // The text cursor's line (the selection's moving end), and its place in
    // it: the characters before it.
    virtual std::int32_t CursorLine() const = 0;
    virtual std::int32_t CursorColumn() const = 0;
    // The caret's rectangle in viewport coordinates.
    virtual QRect CaretBox() const = 0;
    // Scrolls the caret's line to the middle of the view, as far as it goes.
    virtual void CentreCaret() = 0;
    // The line holding Offset, clipped to the text.
    virtual std::int32_t LineOfOffset(std::int32_t Offset) const = 0;

    // Whether long lines wrap at the view's width.
    virtual void SetLineWrap(bool Wrap) = 0;
    // Room left of the viewport for a part beside the text (a line-number
    // gutter); the viewport keeps its own coordinates.
    virtual void SetLeftMargin(int Width) = 0;
    // The first laid-out row of each visible line that meets the band
    // Top..Bottom of the viewport, top down.
    virtual std::vector<TLineRow> LineRows(double Top, double Bottom) const = 0;
    // The control's own commands (undo, cut, copy, paste, …) as a context
    // menu for a request at Pos of the widget.
    virtual std::unique_ptr<QMenu> StandardMenu(QPoint Pos) = 0;

    // The text's length in offsets.
    std::int32_t OffsetLength() const { return GetTextLen() - std::max(LineCount() - 1, 0); }
    // The contract's position of Offset: one more for each line before it.
    std::int32_t PosOfOffset(std::int32_t Offset) const { return Offset + LineOfOffset(Offset); }
};
