#pragma once

#include <QBasicTimer>
#include <QRegion>
#include <QSize>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <QAbstractScrollArea>

#include "EditControl.h"
#include "KeyEvents.h"
#include "LinePainter.h"
#include "QtCanvas.h"
#include "ShownLines.h"
#include "TextArea.h"
#include "TextView.h"

class TColorMemoBase;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QTimerEvent;

// A key released in the text area: its Qt key code and the modifiers held.
using TKeyUpEvent = TKeyEvent;
using TMemoNotifyEvent = std::function<void(TColorMemoBase& Sender)>;
using THotSpotClickEvent = std::function<void(TColorMemoBase& Sender, const std::u16string& SRC)>;
using TMouseEvent = std::function<void(TColorMemoBase& Sender, Qt::MouseButton Button,
                                       Qt::KeyboardModifiers Shift, TPointF Point)>;
using TCaretLineOnlyQuery = std::function<bool(TColorMemoBase& Sender)>;
using TMouseMoveEvent =
    std::function<void(TColorMemoBase& Sender, Qt::KeyboardModifiers Shift, TPointF Point)>;

// The highlighting memo: a text area that colours its text by colour rules
// while the user types, with hot spots that act as links.
//
// The control paints first; every paint event then runs the colouring pass
// over the lines it painted. Triggers (a change, caret keys, clicks,
// scrolling) request the repaint they concern: the caret's line when one
// character was typed inside it, the whole view otherwise. When typing
// pauses, the pass over every visible line is found without painting, and
// only the lines whose colours it changes are repainted. While nothing the
// pass reads has changed, a repaint (the caret's blink) draws the last pass's
// colours again, with no pass of its own.
//
// Errors raised by any of its event handlers, the drawing events included, go
// to the control's error handler; an error in a paint pass is reported after
// the paint, once until a pass succeeds again.
//
// This class holds the memo's behaviour over whichever text control it paints
// on; TColorMemoOn joins it to one (the control's own handling of each event
// first, then the memo's).
class TColorMemoBase : public virtual TTextArea, public virtual TTextView {
  public:
    virtual ~TColorMemoBase() = default;

    // The control's own events: keys before it acts on them, and where an
    // error raised by any handler goes.
    virtual void SetOnKeyDown(TKeyEvent Handler) = 0;
    virtual void SetOnKeyPress(TKeyPressEvent Handler) = 0;
    virtual void SetOnEventError(std::function<void(const std::string&)> Handler) = 0;

    // The three setters below repaint the whole view.
    TDrawRules& ColorRules() { return FPainter.ColorRules(); }
    void SetColorRules(const TPersistent* Rules);
    int ColorLimMax() const { return FPainter.ColorLimMax(); }
    void SetColorLimMax(int Value) { FPainter.SetColorLimMax(Value); }
    std::span<TKeyDescr> EventBuffer() { return FPainter.EventBuffer(); }
    bool RedrawAlways() const { return FPainter.RedrawAlways(); }
    void SetRedrawAlways(bool Value);
    THotSpot& HotSpot() { return FPainter.HotSpot(); }
    const THotSpot& HotSpot() const { return FPainter.HotSpot(); }
    void SetHotSpot(const TPersistent* Source);

    void SetOnDraw(TDrawEvent Handler) { FPainter.SetOnDraw(std::move(Handler)); }
    void SetOnDrawKey(TKeyDrawEvent Handler) { FPainter.SetOnDrawKey(std::move(Handler)); }
    void SetOnHotSpotClick(THotSpotClickEvent Handler) { FOnHotSpotClick = std::move(Handler); }
    void SetOnVScroll(TMemoNotifyEvent Handler) { FOnVScroll = std::move(Handler); }
    void SetOnHScroll(TMemoNotifyEvent Handler) { FOnHScroll = std::move(Handler); }
    void SetOnKeyUp(TKeyUpEvent Handler) { FOnKeyUp = std::move(Handler); }
    // Asked when typing pauses after passes over the caret's line: true when
    // the edits since changed the colours of the caret's line alone (a lexer
    // that knows the state each line starts in can tell), so the other lines
    // are not scanned again. Without a handler they always are.
    void SetOnCaretLineOnly(TCaretLineOnlyQuery Handler) { FOnCaretLineOnly = std::move(Handler); }
    void SetOnMouseDown(TMouseEvent Handler) { FOnMouseDown = std::move(Handler); }
    void SetOnMouseUp(TMouseEvent Handler) { FOnMouseUp = std::move(Handler); }
    void SetOnMouseMove(TMouseMoveEvent Handler) { FOnMouseMove = std::move(Handler); }

    // Requests a colouring pass: over the caret's line, or over every fully
    // visible line. It runs in the paint event that follows.
    virtual void DrawColors(bool CurrentLineOnly);

    // Milliseconds after a pass over the caret's line alone until every
    // visible line is coloured again (0: never). A typed quote or comment
    // mark also changes the colours of the lines after it; the one-line pass
    // keeps typing cheap, the later full pass puts those lines right.
    int SettleDelay() const { return FSettleDelay; }
    void SetSettleDelay(int Milliseconds) { FSettleDelay = std::max(Milliseconds, 0); }

    std::int32_t CaretLine() const { return LineFromChar(SelStart()); }
    std::int32_t CaretColumn() const { return SelStart() - LineIndex(CaretLine()); }
    std::int32_t TopLine() const { return FirstVisibleLine(); }

    // The colour of a band across the caret's row, beneath the control's text
    // and selection and beneath the colours (an invalid colour: no band).
    // Whoever moves the caret to another line repaints the rows it left and
    // entered.
    void SetCaretLineColor(const QColor& Color);

    // The memo can paint over the control on this platform.
    bool ColoringCapable() const { return FColoringCapable; }
    // Whether the pointer was last seen over a hot spot.
    bool OverHotSpot() const { return FOverHotSpot; }

  protected:
    TColorMemoBase() = default;

    // The control's own paint of the text, beneath the colours.
    virtual void PaintControl(QPaintEvent& Event) = 0;
    // Shows an error raised by a handler, through the control's error handler.
    virtual void ReportError(const std::string& Message) const = 0;

    // Called by the joined control, each after its own handling of the event
    // (KeyDowning and ContextMenu before it: ContextMenu tells whether the
    // memo took the event).
    void Setup();
    void Changed();
    void KeyDowning(int Key, Qt::KeyboardModifiers Shift);
    void TextChanged();
    void ContentsChanged(std::int32_t Pos, int Removed, int Added);
    void CaretMoved();
    void LayoutChanged();
    void Paint(QPaintEvent& Event);
    void KeyReleased(QKeyEvent& Event);
    void MousePressed(QMouseEvent& Event);
    void MouseReleased(QMouseEvent& Event);
    void MouseMoved(QMouseEvent& Event);
    void Scrolled(int Dx, int Dy);
    bool ContextMenu(QContextMenuEvent& Event);
    void LookChanged();
    // False for a timer that is not the memo's.
    bool Timer(QTimerEvent& Event);
    void FocusIn();
    void FocusOut();

  private:
    enum class TPending { None, CurrentLine, Full };

    struct THit {
        bool Over = false;
        std::u16string SRC;
    };

    // What a pass reads of the view and the text besides the rules: while it
    // stays the same, the runs of the last pass are still right.
    struct TViewStamp {
        std::uint64_t Text = 0;
        TSelectionEnds Selection;
        int HScroll = 0;
        int VScroll = 0;
        QSize Viewport;
        bool operator==(const TViewStamp&) const = default;
    };

    TViewStamp ViewStamp() const;
    // Where the view stands: what the lines shown on screen depend on besides
    // their text and colours.
    std::uint64_t ViewPlace() const;
    template <typename TVisit>
    void ForEachVisibleLine(TVisit&& Visit, int Bottom = std::numeric_limits<int>::max()) const;
    bool OnScreen(QPainter& Painter) const;
    void RecordShown(const QRegion& Region, const TPaintContext& Context);
    void SettleColors();
    bool CaretLineOnlyChanged();
    bool RedrawLastPass(const QRegion& Region, TQtCanvas& Canvas, const TPaintContext& Context);
    void RunPass(const QRegion& Region, TQtCanvas& Canvas, const TPaintContext& Context);
    std::vector<TKeyDescr> ShownNeighbourRuns(const QRegion& Region);
    template <typename TBody>
    bool CallEvent(TBody&& Body);
    template <typename TBody>
    bool CallPaintEvent(TBody&& Body);
    THit HotSpotAt(TPointF Point) const;
    void UpdateHotSpotCursor(TPointF Point);
    QRectF CaretRect() const;
    QRect CaretLineRect() const;
    bool CoversCaretLineOnly(const QRect& Rect) const;
    void DrawCaret(QPainter& Painter) const;
    void RestartCaretBlink();
    TPaintContext PaintContext() const;

    TLinePainter FPainter;
    bool FColoringCapable = true;
    std::int32_t FLineCount = 0;
    std::int32_t FTextLength = 0;
    TPending FPending = TPending::None;
    bool FOverHotSpot = false;
    // The memo draws its own caret last, so that coloured text never covers it.
    QBasicTimer FCaretBlink;
    QBasicTimer FSettle;
    int FSettleDelay = 30;
    bool FCaretOn = true;
    QRect FCaretDrawn;
    QColor FCaretLineColor;
    std::uint64_t FTextRevision = 0;
    bool FRunsValid = false;
    // The last pass's runs cover every visible line, not only the caret's.
    bool FRunsFull = false;
    TViewStamp FRunsStamp;
    TShownLines FShown;
    // The text's revision when the screen was last painted.
    std::uint64_t FShownRevision = 0;
    // The lines a pass found without painting asked to repaint, with its runs.
    QRegion FPlanned;
    // The lines beside the caret's that the last paint drew as they were.
    std::vector<std::int32_t> FKeptNeighbours;
    // The last change of the text: the revision it made, where, and by how
    // many characters it lengthened the text (revision 0: not one place).
    struct TEdit {
        std::uint64_t Revision = 0;
        std::int32_t Pos = 0;
        std::int32_t Delta = 0;
    };
    TEdit FEdit;
    // Counts the layout's updates: the caret's rectangle is measured again
    // after one.
    std::uint64_t FLayoutRevision = 0;
    struct TCaretPlace {
        TViewStamp View;
        std::uint64_t Layout = 0;
        bool operator==(const TCaretPlace&) const = default;
    };
    mutable bool FCaretKnown = false;
    mutable TCaretPlace FCaretPlace;
    mutable QRectF FCaretRect;
    // Counts changes of font, palette and state, which the view shows.
    std::uint64_t FLookRevision = 0;
    bool FPaintFailing = false;

    THotSpotClickEvent FOnHotSpotClick;
    TMemoNotifyEvent FOnVScroll;
    TMemoNotifyEvent FOnHScroll;
    TKeyUpEvent FOnKeyUp;
    TCaretLineOnlyQuery FOnCaretLineOnly;
    TMouseEvent FOnMouseDown;
    TMouseEvent FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
};
