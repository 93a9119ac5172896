#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ControlEvents.h"
#include "EditControl.h"
#include "EditHistory.h"
#include "LineLayouts.h"
#include "OwnMemoClipboard.h"
#include "OwnMemoInputMethod.h"
#include "TextArea.h"
#include "TextDrag.h"
#include "TextStore.h"
#include "TextView.h"

class QDrag;
class QMenu;

// The text area drawn by Quillet itself: a QAbstractScrollArea over a
// TTextStore behind the edit-control contract, with undo through TEditHistory.
//
// Use it where TMemo stands: the same contract, the same key, press and error
// events, the same left margin and line rows for a gutter, and the small
// QPlainTextEdit calls the editor uses (undo(), redo(), selectAll(),
// isReadOnly(), setReadOnly(), tabStopDistance()). Text lands on the pixels
// QPlainTextEdit puts it with the same font: a 4 px margin left of the text and
// above the first line when the view is at the top, rows of the font's line
// height, no wrapping.
//
// Positions: the store counts a break as one character, the contract as two
// (CR LF), so line L starts at the store's LineStart(L) + L and both break
// characters stand for the end of their line. Inside, the selection is kept in
// store positions.
//
// Cost: it lays out only the lines it shows (TLineLayouts), a long line only
// the pieces that show; typing repaints the caret's line, a caret blink its
// cell. Idle, the blink is the only timer, and only while it has the focus.
//
// Not here, compared with QPlainTextEdit: wrapping, rich text, overwrite mode,
// extra selections, a drag after a double click going by words.
//
// The clipboard and the X selection (TOwnMemoClipboard), the drag of text
// (TTextDrag), input methods (TOwnMemoInputMethod), the context menu
// (CreateOwnMemoMenu) and what a screen reader sees (TOwnMemoAccessible) are
// parts of their own, handed the events here (OwnMemoHooks.cpp).
class TOwnMemo : public QAbstractScrollArea, public virtual TTextArea, public virtual TTextView {
    Q_OBJECT
    friend class TOwnMemoClipboard;
    friend class TTextDrag;
    friend class TOwnMemoInputMethod;
    friend class TOwnMemoAccessible;
    friend QMenu* CreateOwnMemoMenu(TOwnMemo& Memo, QWidget* Parent);

  public:
    explicit TOwnMemo(QWidget* Parent = nullptr);

    // --- the contract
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

    // --- the view a colouring memo paints over (OwnMemoTextView.cpp)
    std::vector<TVisibleLine> VisibleLines(double Bottom) const override;
    TQtCanvas::TMetrics LineMetrics() const override;
    QRectF MeasureCaret() const override;
    bool LaidOutGlyphs(std::int32_t Pos, std::int32_t Count,
                       std::vector<TQtCanvas::TPlacedGlyphs>& Glyphs, double& Right) const override;
    QRectF CaretRow() const override;
    bool CaretOnLastLine() const override;
    TTextView::TSelectionEnds SelectionEnds() const override;
    TCharAt CharAt(QPointF Point) const override;
    bool ReadOnly() const override { return isReadOnly(); }
    void HideCaret() override;

    // --- as TMemo has them
    void SetOnKeyDown(TKeyEvent Handler) { Handlers.SetOnKeyDown(std::move(Handler)); }
    void SetOnKeyPress(TKeyPressEvent Handler) { Handlers.SetOnKeyPress(std::move(Handler)); }
    void SetOnEventError(std::function<void(const std::string&)> Handler) {
        Handlers.SetOnEventError(std::move(Handler));
    }
    void SetLeftMargin(int Width) override { setViewportMargins(Width, 0, 0, 0); }
    std::vector<TLineRow> LineRows(double Top, double Bottom) const override;

    // --- the text area as the window's features use it (OwnMemoArea.cpp)
    QAbstractScrollArea& Widget() override { return *this; }
    const QAbstractScrollArea& Widget() const override { return *this; }
    TTextAreaEvents& Events() override;
    void Undo() override { undo(); }
    void Redo() override { redo(); }
    std::int32_t CursorLine() const override;
    std::int32_t CursorColumn() const override;
    QRect CaretBox() const override { return CaretRect(); }
    void CentreCaret() override;
    std::int32_t LineOfOffset(std::int32_t Offset) const override;
    // The control never wraps: a long line is laid out only where it shows.
    void SetLineWrap(bool) override {}
    std::unique_ptr<QMenu> StandardMenu(QPoint Pos) override;

    // --- as QPlainTextEdit has them
    void undo();
    void redo();
    void selectAll();
    bool isReadOnly() const { return ReadOnlyText; }
    // Read-only, it shows no caret, as QPlainTextEdit.
    void setReadOnly(bool Value) {
        ReadOnlyText = Value;
        setAttribute(Qt::WA_InputMethodEnabled, !Value);
        RestartBlink();
    }
    bool isUndoAvailable() const { return History.CanUndo(); }
    bool isRedoAvailable() const { return History.CanRedo(); }
    double tabStopDistance() const { return Layouts.TabDistance(); }
    void setTabStopDistance(double Distance);
    // Scrolls the caret into view.
    void ensureCursorVisible();
    void cut() {
        CallEvent([&] { Clipboard.Cut(); });
    }
    void copy() {
        CallEvent([&] { Clipboard.Copy(); });
    }
    void paste() {
        CallEvent([&] { Clipboard.Paste(); });
    }
    bool canPaste() const { return Clipboard.CanPaste(); }
    // The context menu's standard entries (CreateOwnMemoMenu), for the caller
    // to add its own to; the caller owns the menu.
    QMenu* createStandardContextMenu();
    QMenu* createStandardContextMenu(const QPoint& Position);
    // What an input method asks of the caret's line (TOwnMemoInputMethod).
    QVariant inputMethodQuery(Qt::InputMethodQuery Query) const override;

    // --- seams for the clipboard, drag and drop and input methods
    // The selection's text with CR LF breaks (SelText).
    std::u16string SelectedText() const { return SelText(); }
    // Replaces the selection by Text (breaks in any form) as a user's edit:
    // one undo step, Modified, one change notification; nothing when read-only.
    void ReplaceSelection(std::u16string_view Text);
    // The contract position of the cursor gap nearest to a viewport point.
    std::int32_t PositionAt(QPointF Point) const;

    // For tests: the layouts made so far (TLineLayouts).
    const TLineLayouts& LineLayouts() const { return Layouts; }
    // For tests: the contract position the drop caret shows at during a drag
    // over the memo, -1 when none shows; the text being composed.
    std::int32_t DropCaretPos() const;
    QString PreeditText() const { return InputMethod.PreeditText(); }

  protected:
    template <typename TBody>
    bool CallEvent(TBody&& Body) {
        return Handlers.Call(std::forward<TBody>(Body));
    }
    void ReportEventError(const std::string& Message) const { Handlers.Report(Message); }
    virtual void Change();
    virtual void KeyDown(int& Key, Qt::KeyboardModifiers Shift);
    virtual void KeyPress(char16_t& Key);
    // Run after the text changed (after Change()), after a change of Removed
    // characters at contract position Pos into Added ones (a break counting
    // one), after the caret moved and after the layout of lines changed.
    virtual void TextChanged() {}
    virtual void ContentsChanged(std::int32_t Pos, int Removed, int Added) {
        (void)Pos, (void)Removed, (void)Added;
    }
    virtual void CaretMoved() {}
    virtual void LayoutChanged() {}

    // The selection in store positions (a break counts one).
    std::int32_t StoreAnchor() const { return Anchor; }
    std::int32_t StoreCaret() const { return Caret; }
    void SelectStorePositions(std::int32_t NewAnchor, std::int32_t NewCaret);
    const TTextStore& Store() const { return Text; }
    // The caret's cell in viewport coordinates; empty when it is out of view
    // (for an input method's cursor rectangle).
    // The caret's cell in viewport coordinates; empty when it is out of view.
    QRect CaretRect() const { return CaretRectAt(Caret); }
    // Whether the control acts on the key itself (the clipboard's keys among
    // them), so that it comes before the window's shortcuts; a subclass adding
    // keys adds them here too.
    virtual bool OwnsKey(const QKeyEvent& Event) const;

    // Runs a drag this memo started (QDrag::exec); tests stand in for the
    // platform's drag here.
    virtual Qt::DropAction ExecDrag(QDrag& Running, Qt::DropActions Actions,
                                    Qt::DropAction Default);

    bool viewportEvent(QEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dragLeaveEvent(QDragLeaveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
    void inputMethodEvent(QInputMethodEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    bool event(QEvent* Event) override;

  private:
    // --- positions (OwnMemo.cpp)
    std::int32_t ClampPos(std::int64_t Pos) const;
    std::int32_t StorePos(std::int32_t Pos) const;
    std::int32_t ContractPos(std::int32_t Pos) const;
    std::int32_t LineOfContract(std::int32_t Pos) const;
    std::int32_t SelectionStart() const { return std::min(Anchor, Caret); }
    std::int32_t SelectionEnd() const { return std::max(Anchor, Caret); }

    // --- telling the memo and the features (OwnMemoArea.cpp)
    void NoteContents(std::int32_t Start, int Removed, int Added);
    void NoteTextChanged();
    void NoteModified();
    void NoteCaretMoved();
    void NoteUpdate(const QRect& Rect, int Dy);

    // --- editing (OwnMemo.cpp)
    void Reload(std::u16string_view NewText);
    void Edit(std::int32_t Start, std::int32_t Count, std::u16string_view Inserted,
              TEditHistory::TKind Kind);
    void TextChangedAt(std::int32_t Line, bool OneLine, std::int32_t Column);
    void Restore(TSelectionMark Mark);
    void NoteLongest(std::u16string_view Normalised);

    // --- moves and keys (OwnMemoInput.cpp)
    static bool IsCommand(const QKeyEvent& Event);
    static bool IsRedo(const QKeyEvent& Event);
    bool Command(QKeyEvent* Event);
    bool Move(int Key, Qt::KeyboardModifiers Held);
    bool Erase(int Key, Qt::KeyboardModifiers Held);
    void MoveCaret(std::int32_t To, bool Extend, bool KeepGoal = false);
    std::int32_t LineMove(std::int32_t Lines);
    std::int32_t StepRight(std::int32_t Pos) const;
    std::int32_t StepLeft(std::int32_t Pos) const;
    std::int32_t WordLeftOf(std::int32_t Pos) const;
    std::int32_t WordRightOf(std::int32_t Pos) const;
    std::int32_t WordEndOf(std::int32_t Pos) const;
    void SelectWordAt(QPointF Point);
    // The word holding the character at Column of Line, as store positions
    // [first, second); past the line's end its last character; empty on an
    // empty line.
    std::pair<std::int32_t, std::int32_t> WordAround(std::int32_t Line, int Column) const;
    // Selects from the word a double click took to the word at Line and
    // Column, whole words at both ends.
    void SelectWordsTo(std::int32_t Line, int Column);
    bool TripleClickDue(QPointF Point) const;
    bool IsTripleClick(QPointF Point);
    void DragTo(QPointF Point);
    void AutoScroll();
    void Type(const QString& Typed);
    int PageLines() const;

    // --- view (OwnMemoView.cpp)
    double Margin() const { return 4; }
    double TextLeft() const;
    double TopOf(std::int32_t Line) const;
    std::int32_t LastVisibleLine() const;
    std::int32_t VisibleLineAt(double Y) const;
    std::int32_t StorePosAt(QPointF Point) const;
    QRect LineRect(std::int32_t Line) const;
    // The caret's cell at store position Pos; empty for a line out of view.
    QRect CaretRectAt(std::int32_t Pos) const;
    void UpdateScrollBars();
    void UpdateLines(std::int32_t From, std::int32_t To);
    void PaintLine(QPainter& Painter, std::int32_t Line, const QRect& Clip);
    void RestartBlink();
    void Blink();
    void ApplyFont();
    void ApplyTabStops();
    double WidestLine() const;

    TTextStore Text;
    TEditHistory History;
    mutable TLineLayouts Layouts{Text};
    std::int32_t Anchor = 0;
    std::int32_t Caret = 0;
    // Where up and down aim, in text x; none until the first vertical move.
    std::optional<double> Goal;
    bool ForcedModified = false;
    bool ReadOnlyText = false;
    // Whoever paints over the control draws the caret.
    bool CaretHidden = false;
    bool Selecting = false;
    // While a drag that began with a double click goes on: the word it took.
    std::optional<std::pair<std::int32_t, std::int32_t>> WordDrag;
    bool CaretShown = false;
    QTimer BlinkTimer;
    // Runs only while a drag selection holds the pointer outside the view.
    QTimer ScrollTimer;
    QPointF DragPoint;
    // When and where the last double click was, for a triple click's line.
    QElapsedTimer DoubleClicked;
    QPointF DoubleClickPoint;
    int TabQuarters = 0;  // 0: QPlainTextEdit's 80 px
    TWordBreakProc BreakProc = nullptr;
    // The longest line in characters, as far as edits told: scroll bar widths
    // of lines not yet laid out are guessed from it.
    std::int32_t LongestLine = 0;
    mutable double WidestMeasured = 0;

    TControlEvents Handlers;
    std::unique_ptr<TTextAreaEvents> AreaEvents;
    // What the features were last told.
    bool ToldModified = false;
    std::int32_t ToldLineCount = 1;

    TOwnMemoClipboard Clipboard{*this};
    TTextDrag Drag{*this};
    TOwnMemoInputMethod InputMethod{*this};
};
