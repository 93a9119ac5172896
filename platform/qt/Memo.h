#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BlockGeometryCache.h"
#include "ControlEvents.h"
#include "EditControl.h"
#include "KeyEvents.h"
#include "MemoWordMoves.h"
#include "TextArea.h"
#include "TextView.h"

// The text area: a QPlainTextEdit behind the edit-control contract, and the
// text area the window's features use (TTextArea), QPlainTextEdit's own
// signals passed on as its notices.
//
// QPlainTextEdit keeps one separator per block where the contract counts CR LF,
// so line b starts at the block's position + b. Both break characters of a line
// (CR and LF) stand for the end of its block: they belong to that line, and a
// selection edge on either of them lands at the end of the block. Every lookup
// goes through the document's block index (findBlock, findBlockByNumber), so no
// call walks the blocks of the whole document; geometry calls cost what the
// visible lines cost.
//
// With a word-break procedure set, Ctrl+Left and Ctrl+Right (Shift extending
// the selection), Ctrl+Backspace, Ctrl+Delete and the word a double-click
// selects follow its answers. A word never spans lines (CR and LF break
// words), so the procedure sees the caret's line alone, positions counted
// from the line's start.
class TMemo : public QPlainTextEdit, public virtual TTextArea, public virtual TTextView {
    Q_OBJECT

  public:
    explicit TMemo(QWidget* Parent = nullptr);

    std::u16string GetTextStr() const override;
    TTextSnapshot SnapshotText() const override;
    std::u16string GetLine(std::int32_t Line) const override;
    std::int32_t LineCount() const override;
    std::int32_t GetTextLen() const override;
    std::u16string GetTextRange(std::int32_t Start, std::int32_t Count) const override;

    void LoadText(std::u16string_view Text) override;
    void Clear() override;

    std::int32_t SelStart() const override;
    void SetSelStart(std::int32_t Pos) override;
    std::int32_t SelLength() const override;
    void SetSelLength(std::int32_t Count) override;
    std::u16string SelText() const override;
    void SetSelText(std::u16string_view Text) override;

    bool Modified() const override;
    void SetModified(bool Value) override;
    void SetFocus() override;

    std::int32_t LineFromChar(std::int32_t Pos) const override;
    std::int32_t LineIndex(std::int32_t Line) const override;
    std::int32_t LineLength(std::int32_t Pos) const override;
    TPointF PosFromChar(std::int32_t Pos) const override;
    double LineTop(std::int32_t Line) const override;
    TCharFromPos CharFromPos(TPointF Point) const override;
    std::int32_t LineAt(double Y) const override;
    std::int32_t FirstVisibleLine() const override;
    void SetFirstVisibleLine(std::int32_t Line) override;
    TRectF ClientRect() const override;

    void SetTabStops(int Quarters) override;
    void SetWordBreakProc(TWordBreakProc Proc) override;
    TWordBreakProc WordBreakProc() const override;

    void SetOnChange(TNotifyEvent Handler) override;

    QAbstractScrollArea& Widget() override { return *this; }
    const QAbstractScrollArea& Widget() const override { return *this; }
    TTextAreaEvents& Events() override;
    void Undo() override { undo(); }
    void Redo() override { redo(); }
    std::int32_t CursorLine() const override;
    std::int32_t CursorColumn() const override;
    QRect CaretBox() const override { return cursorRect(); }
    void CentreCaret() override { centerCursor(); }
    std::int32_t LineOfOffset(std::int32_t Offset) const override;
    void SetLineWrap(bool Wrap) override;
    void SetLeftMargin(int Width) override { setViewportMargins(Width, 0, 0, 0); }
    std::vector<TLineRow> LineRows(double Top, double Bottom) const override;
    std::unique_ptr<QMenu> StandardMenu(QPoint Pos) override;

    void SetOnKeyDown(TKeyEvent Handler) { Handlers.SetOnKeyDown(std::move(Handler)); }
    void SetOnKeyPress(TKeyPressEvent Handler) { Handlers.SetOnKeyPress(std::move(Handler)); }

    // Called with the message of an error raised by a handler of the control's
    // events (or by a subclass's own events); without one the error is
    // logged. No error leaves an event of the control.
    void SetOnEventError(std::function<void(const std::string&)> Handler) {
        Handlers.SetOnEventError(std::move(Handler));
    }

    std::vector<TVisibleLine> VisibleLines(double Bottom) const override;
    TQtCanvas::TMetrics LineMetrics() const override;
    QRectF MeasureCaret() const override;
    QRectF CaretRow() const override;
    bool CaretOnLastLine() const override;
    TSelectionEnds SelectionEnds() const override;
    TCharAt CharAt(QPointF Point) const override;
    bool ReadOnly() const override { return isReadOnly(); }
    void HideCaret() override { setCursorWidth(0); }

  protected:
    // Runs a user's event handler; an error it raises goes to the error
    // handler. False when it raised one.
    template <typename TBody>
    bool CallEvent(TBody&& Body) {
        return Handlers.Call(std::forward<TBody>(Body));
    }
    void ReportEventError(const std::string& Message) const { Handlers.Report(Message); }

    // Runs after every change of the text and raises OnChange. A subclass that
    // overrides it calls this first, then does its own work.
    virtual void Change();
    // Raise OnKeyDown and OnKeyPress; a subclass does its own work, then calls these.
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(char16_t& Key);
    // Run after the text changed (after Change()), after a change of Removed
    // characters at contract position Pos into Added ones (a break counting
    // one), after the caret moved and after the layout of lines was updated.
    virtual void TextChanged() {}
    virtual void ContentsChanged(std::int32_t Pos, int Removed, int Added) {
        (void)Pos, (void)Removed, (void)Added;
    }
    virtual void CaretMoved() {}
    virtual void LayoutChanged() {}

    void keyPressEvent(QKeyEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

    // While the geometry is held, BlockGeometry remembers the tops of the
    // blocks it has measured (TBlockGeometryCache).
    bool HoldGeometry() const override;
    void ReleaseGeometry() const override;

    // The block's rectangle and its layout's origin in viewport coordinates.
    QRectF BlockGeometry(const QTextBlock& Block) const;
    QPointF LayoutOrigin(const QTextBlock& Block) const;

    // The character under a viewport point (not the gap nearest to it) and
    // its block; past a line's end, the end.
    struct TCharUnder {
        QTextBlock Block;
        int Column = 0;
    };
    TCharUnder CharUnder(QPointF Point) const;

  private:
    // The laid-out line the caret stands on, its block and its column there.
    struct TCaretLine {
        QTextBlock Block;
        QTextLine Line;
        int Column = 0;
    };
    TCaretLine CaretTextLine() const;

    struct TPlace {
        QTextBlock Block;
        int Column = 0;  // within the block's text; a break character gives its end
    };

    TPlace PlaceOf(std::int32_t Pos) const;
    int QtPosOf(std::int32_t Pos) const;
    std::int32_t PosOfQt(int QtPos) const;
    std::int32_t LineStart(int BlockNumber) const;
    int BlockNumberAt(std::int32_t Pos) const;
    QTextBlock VisibleBlockAt(double Y) const;
    int SearchBlockNumber(std::int32_t Pos) const;
    std::int32_t LineEnd(const QTextBlock& Block) const;
    int Remember(const QTextBlock& Block) const;
    std::int32_t ClampPos(std::int64_t Pos) const;
    void ApplyTabStops();
    void OnTextChanged();

    TControlEvents Handlers;
    // Forwards the control's signals; made when a feature first asks.
    std::unique_ptr<TTextAreaEvents> AreaEvents;
    TMemoWordMoves WordMoves{*this};
    int TabQuarters = 0;  // 0: the control's own tab stops
    bool ChangeSuppressed = false;
    mutable TBlockGeometryCache BlockTops;
    // The line BlockNumberAt found last while the geometry is held.
    struct TLastLine {
        QTextBlock Block;
        std::int32_t Start = 0;
        std::int32_t NextStart = 0;
    };
    mutable TLastLine LastLine;
};
