#include "ColorMemoBase.h"

#include <QApplication>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <exception>

#include "Digest.h"
#include "EventCall.h"
#include "QtText.h"

namespace {

// Page up, page down, end, home and the four arrows.
bool IsCaretKey(int Key) {
    switch (Key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return true;
        default:
            return false;
    }
}

bool NoModifiers(Qt::KeyboardModifiers Shift) { return (Shift & ~Qt::KeypadModifier) == 0; }

TPointF ToPoint(const QPointF& P) { return {P.x(), P.y()}; }

// How far the control's repaint of its own (hidden) caret reaches beside it.
constexpr int BlinkSlack = 8;

}  // namespace

void TColorMemoBase::Setup() {
    // The control's caret would be covered by coloured runs; the memo draws its own last.
    HideCaret();
    // Hot spots follow the pointer without a button held.
    Widget().viewport()->setMouseTracking(true);
}

void TColorMemoBase::TextChanged() { ++FTextRevision; }

void TColorMemoBase::CaretMoved() { RestartCaretBlink(); }

void TColorMemoBase::LayoutChanged() { ++FLayoutRevision; }

// Visits each line the viewport shows, in part or whole, above Bottom: its
// number, its start and length in the text, and the pixels it covers across
// the view.
template <typename TVisit>
void TColorMemoBase::ForEachVisibleLine(TVisit&& Visit, int Bottom) const {
    const int Width = Widget().viewport()->width();
    for (const TVisibleLine& Line : VisibleLines(Bottom)) {
        // Cut to the view: a line partly below it is whole once what shows of it is.
        const QRect Rect = QRectF(0, Line.Top, Width, Line.Height)
                               .toAlignedRect()
                               .intersected(Widget().viewport()->rect());
        Visit(Line.Line, Line.Start, Line.Length, Rect);
    }
}

void TColorMemoBase::SetColorRules(const TPersistent* Rules) {
    FPainter.SetColorRules(Rules);
    DrawColors(false);
}

void TColorMemoBase::SetRedrawAlways(bool Value) {
    FPainter.SetRedrawAlways(Value);
    DrawColors(false);
}

void TColorMemoBase::SetHotSpot(const TPersistent* Source) {
    FPainter.SetHotSpot(Source);
    DrawColors(false);
}

void TColorMemoBase::SetCaretLineColor(const QColor& Color) {
    if (Color == FCaretLineColor) return;
    FCaretLineColor = Color;
    FRunsValid = false;
    Widget().viewport()->update();
}

void TColorMemoBase::Changed() {
    if (RedrawAlways()) {
        DrawColors(false);
        return;
    }
    // One more character on as many lines: the caret's line alone is recoloured.
    const std::int32_t Count = LineCount();
    const std::int32_t Length =
        Count == 0 ? 0 : LineIndex(Count - 1) + LineLength(LineIndex(Count - 1));
    DrawColors(Count == FLineCount && Length == FTextLength + 1);
    FLineCount = Count;
    FTextLength = Length;
}

void TColorMemoBase::DrawColors(bool CurrentLineOnly) {
    if (CurrentLineOnly && FPending != TPending::Full) {
        FPending = TPending::CurrentLine;
        Widget().viewport()->update(CaretLineRect());
        // With a single line the caret's pass was already the whole one.
        if (FSettleDelay > 0 && LineCount() > 1) FSettle.start(FSettleDelay, &Widget());
        return;
    }
    FSettle.stop();
    FPending = TPending::Full;
    Widget().viewport()->update();
}

void TColorMemoBase::Paint(QPaintEvent& Event) {
    const QRectF Band = FCaretLineColor.isValid() ? CaretRow() : QRectF();
    // Beneath everything the control draws: its text, its selection.
    if (!Band.isEmpty())
        QPainter(Widget().viewport())
            .fillRect(Band.intersected(QRectF(Event.rect())), FCaretLineColor);
    PaintControl(Event);
    const TGeometryHold Hold(*this);
    QPainter Painter(Widget().viewport());
    TQtCanvas Canvas(Painter, Widget().font(), Widget().palette(), LineMetrics(),
                     QRectF(Event.rect()));
    if (!Band.isEmpty()) Canvas.SetBand(Band, FCaretLineColor);
    Canvas.SetGlyphSource(
        [this](std::int32_t Pos, std::int32_t Count, std::vector<TQtCanvas::TPlacedGlyphs>& Glyphs,
               double& Right) { return LaidOutGlyphs(Pos, Count, Glyphs, Right); });
    const TPaintContext Context = PaintContext();
    if (!RedrawLastPass(Event.region(), Canvas, Context)) RunPass(Event.region(), Canvas, Context);
    DrawCaret(Painter);
    if (OnScreen(Painter)) RecordShown(Event.region(), Context);
    FPlanned = QRegion();
    FKeptNeighbours.clear();
}

// While nothing a pass reads has changed, the last pass's runs are drawn
// again around the caret (its blink repaints a few pixels there: the memo's
// own caret and the control's hidden one) and over the lines the pass found
// without painting asked to repaint.
bool TColorMemoBase::RedrawLastPass(const QRegion& Region, TQtCanvas& Canvas,
                                    const TPaintContext& Context) {
    const QRect AroundCaret = CaretRect().toAlignedRect().adjusted(-BlinkSlack, -2, BlinkSlack, 2);
    const QRegion Redrawable = FRunsFull ? FPlanned.united(AroundCaret) : QRegion(AroundCaret);
    if (FPending != TPending::None || !FRunsValid || !Region.subtracted(Redrawable).isEmpty() ||
        !(ViewStamp() == FRunsStamp))
        return false;
    bool Redrawn = false;
    if (!CallPaintEvent([&] { Redrawn = FPainter.RedrawColors(*this, Canvas, Context); }))
        FRunsValid = false;
    return Redrawn;
}

void TColorMemoBase::RunPass(const QRegion& Region, TQtCanvas& Canvas,
                             const TPaintContext& Context) {
    const bool CurrentLineOnly =
        FPending == TPending::CurrentLine && CoversCaretLineOnly(Region.boundingRect());
    FPending = TPending::None;
    std::vector<TKeyDescr> Neighbours;
    if (CurrentLineOnly) Neighbours = ShownNeighbourRuns(Region);
    FRunsValid =
        CallPaintEvent([&] { FPainter.DrawColors(CurrentLineOnly, *this, Canvas, Context); });
    FRunsFull = !CurrentLineOnly;
    FRunsStamp = ViewStamp();
    if (FRunsValid) FPaintFailing = false;
    if (FRunsValid && !Neighbours.empty() &&
        !CallPaintEvent([&] { FPainter.RedrawRuns(*this, Canvas, Context, Neighbours); }))
        FKeptNeighbours.clear();
}

// The control's repaint of the caret's line reaches a pixel into the lines
// beside it, which the pass over the caret's line leaves uncoloured. When the
// one edit since the screen was last painted lies on the caret's line, the
// lines beside it still hold the text they showed: the runs they show are
// drawn there again.
std::vector<TKeyDescr> TColorMemoBase::ShownNeighbourRuns(const QRegion& Region) {
    std::vector<TKeyDescr> Runs;
    if (FEdit.Revision != FTextRevision || FShownRevision + 1 != FTextRevision ||
        !FShown.Knows(ViewPlace()))
        return Runs;
    const std::int32_t Caret = CaretLine();
    const std::int32_t CaretStart = LineIndex(Caret);
    if (FEdit.Pos < CaretStart || FEdit.Pos > CaretStart + LineLength(CaretStart)) return Runs;
    ForEachVisibleLine(
        [&](std::int32_t Line, std::int32_t Start, std::int32_t, const QRect& Rect) {
            if (Line == Caret || !Region.intersects(Rect)) return;
            const std::vector<TKeyDescr>* Shown = FShown.RunsOf(Line);
            if (!Shown) return;
            for (TKeyDescr Run : *Shown) {
                Run.StartPos += Start;
                Run.EndPos += Start;
                Runs.push_back(Run);
            }
            FKeptNeighbours.push_back(Line);
        },
        Region.boundingRect().bottom() + 1);
    return Runs;
}

// Where the text last changed, in the contract's positions: typing inserts
// one character and leaves the number of lines as it was.
void TColorMemoBase::ContentsChanged(std::int32_t Pos, int Removed, int Added) {
    const bool First = FEdit.Revision != FTextRevision + 1;
    FEdit = {FTextRevision + 1, Pos, Added - Removed};
    if (!First) FEdit.Revision = 0;  // two changes at once: no single place
}

// Finds the runs of a pass over every visible line without painting, and
// repaints only the lines that do not show them yet.
void TColorMemoBase::SettleColors() {
    const TGeometryHold Hold(*this);
    if (FPending == TPending::Full || !FShown.Knows(ViewPlace())) {
        DrawColors(false);
        return;
    }
    if (CaretLineOnlyChanged()) return;
    const TPaintContext Context = PaintContext();
    FPending = TPending::None;
    FRunsValid =
        CallPaintEvent([&] { FPainter.PlanColors(*this, LineMetrics().LineHeight, Context); });
    FRunsFull = true;
    FRunsStamp = ViewStamp();
    if (!FRunsValid) {
        DrawColors(false);
        return;
    }
    FPaintFailing = false;
    const bool Coloured = FPainter.Colours(Context);
    ForEachVisibleLine(
        [&](std::int32_t Line, std::int32_t Start, std::int32_t Length, const QRect& Rect) {
            const std::uint64_t Digest = FPainter.LineDigest(Start, Coloured ? Length : 0);
            if (FShown.Shows(Line, Digest)) return;
            FPlanned += Rect;
            Widget().viewport()->update(Rect);
        });
}

// A grab paints into an image of its own and leaves the screen as it was.
bool TColorMemoBase::OnScreen(QPainter& Painter) const {
    QBackingStore* Store = Widget().viewport()->backingStore();
    return Store && Painter.paintEngine() &&
           Painter.paintEngine()->paintDevice() == Store->paintDevice();
}

// Whether the handler tells that only the caret's line changed colours, and
// the screen is known to show every other visible line as it was: its pass
// already drew it.
bool TColorMemoBase::CaretLineOnlyChanged() {
    if (!FOnCaretLineOnly || FPending != TPending::None) return false;
    bool Known = true;
    ForEachVisibleLine([&](std::int32_t Line, std::int32_t, std::int32_t, const QRect&) {
        Known = Known && FShown.Has(Line);
    });
    bool Only = false;
    return Known && CallEvent([&] { Only = FOnCaretLineOnly(*this); }) && Only;
}

// Notes what a paint left on screen over each line it touched.
void TColorMemoBase::RecordShown(const QRegion& Region, const TPaintContext& Context) {
    if (!FRunsValid) {
        FShown.Forget();
        return;
    }
    FShown.Follow(ViewPlace());
    FShownRevision = FTextRevision;
    const bool Coloured = FPainter.Colours(Context);
    ForEachVisibleLine(
        [&](std::int32_t Line, std::int32_t Start, std::int32_t Length, const QRect& Rect) {
            if (!Region.intersects(Rect)) return;
            if (std::find(FKeptNeighbours.begin(), FKeptNeighbours.end(), Line) !=
                FKeptNeighbours.end())
                return;  // drawn again as it was
            const auto Cover = QRegion(Rect).subtracted(Region).isEmpty()
                                   ? TShownLines::TCover::Whole
                                   : TShownLines::TCover::Part;
            std::vector<TKeyDescr> Runs;
            if (Coloured) Runs = FPainter.LineRuns(Start, Length);
            const std::uint64_t Digest = TLinePainter::RunsDigest(Runs, Start);
            for (TKeyDescr& Run : Runs) {
                Run.StartPos -= Start;
                Run.EndPos -= Start;
            }
            FShown.Painted(Line, Cover, Digest, Runs);
        },
        Region.boundingRect().bottom() + 1);
}

std::uint64_t TColorMemoBase::ViewPlace() const {
    TDigest Place;
    for (const int Part : {Widget().horizontalScrollBar()->value(),
                           Widget().verticalScrollBar()->value(), Widget().viewport()->width(),
                           Widget().viewport()->height(), FirstVisibleLine(), LineCount()})
        Place.Add(static_cast<std::uint64_t>(Part));
    Place.Add(FLookRevision);
    return Place.Value();
}

// Runs a user's event handler; an error it raises goes to the error handler.
// False when it raised one.
template <typename TBody>
bool TColorMemoBase::CallEvent(TBody&& Body) {
    return CallEventHandler(std::forward<TBody>(Body),
                            [this](const std::string& Message) { ReportError(Message); });
}

// No error may leave a paint event, nor may a message box open inside one:
// the error is reported after the paint, once until a pass succeeds again
// (every repaint would raise it anew).
template <typename TBody>
bool TColorMemoBase::CallPaintEvent(TBody&& Body) {
    std::string Message;
    try {
        Body();
        return true;
    } catch (const std::exception& Error) {
        Message = Error.what();
    } catch (...) {
        Message = "Unknown error in a drawing event";
    }
    if (!FPaintFailing)
        QMetaObject::invokeMethod(
            &Widget(), [this, Message] { ReportError(Message); }, Qt::QueuedConnection);
    FPaintFailing = true;
    return false;
}

TColorMemoBase::TViewStamp TColorMemoBase::ViewStamp() const {
    return {FTextRevision, SelectionEnds(), Widget().horizontalScrollBar()->value(),
            Widget().verticalScrollBar()->value(), Widget().viewport()->size()};
}

void TColorMemoBase::LookChanged() {
    FRunsValid = false;  // font, palette, enabled state: the pass reads them
    ++FLookRevision;
    ++FLayoutRevision;
}

TPaintContext TColorMemoBase::PaintContext() const {
    TPaintContext Context;
    Context.ColoringCapable = FColoringCapable;
    Context.Enabled = Widget().isEnabled();
    Context.Visible = Widget().isVisible();
    Context.HasParent = Widget().parentWidget() != nullptr;
    return Context;
}

// Measured once for each place of the caret and state of the layout: a key
// asks for it several times, and each measure lays the caret's line out again.
QRectF TColorMemoBase::CaretRect() const {
    const TCaretPlace Place{ViewStamp(), FLayoutRevision};
    if (FCaretKnown && FCaretPlace == Place) return FCaretRect;
    FCaretRect = MeasureCaret();
    FCaretPlace = Place;
    FCaretKnown = true;
    return FCaretRect;
}

QRect TColorMemoBase::CaretLineRect() const {
    // A pixel of slack above and below: the control rounds its own line
    // rectangles either way.
    const QRectF Caret = CaretRect();
    const int Top = static_cast<int>(std::floor(Caret.top())) - 1;
    const int Bottom = static_cast<int>(std::ceil(Caret.bottom())) + 1;
    return QRect(0, Top, Widget().viewport()->width(), Bottom - Top);
}

// The control repaints the last line together with the margin below it,
// where no other line can be.
bool TColorMemoBase::CoversCaretLineOnly(const QRect& Rect) const {
    QRect Line = CaretLineRect();
    if (CaretOnLastLine())
        Line.setBottom(std::max(Line.bottom(), Widget().viewport()->rect().bottom()));
    return Line.contains(Rect);
}

void TColorMemoBase::DrawCaret(QPainter& Painter) const {
    if (!FCaretOn || !Widget().hasFocus() || ReadOnly()) return;
    Painter.fillRect(CaretRect(), Widget().palette().color(QPalette::Text));
}

void TColorMemoBase::RestartCaretBlink() {
    FCaretOn = true;
    const int Flash = QApplication::cursorFlashTime();
    if (Flash > 0 && Widget().hasFocus()) {
        FCaretBlink.start(Flash / 2, &Widget());
    } else {
        FCaretBlink.stop();
    }
    Widget().viewport()->update(FCaretDrawn);
    FCaretDrawn = CaretRect().toAlignedRect().adjusted(-1, 0, 1, 0);
    Widget().viewport()->update(FCaretDrawn);
}

bool TColorMemoBase::Timer(QTimerEvent& Event) {
    if (Event.timerId() == FSettle.timerId()) {
        FSettle.stop();
        SettleColors();
        return true;
    }
    if (Event.timerId() != FCaretBlink.timerId()) return false;
    FCaretOn = !FCaretOn;
    Widget().viewport()->update(FCaretDrawn);
    return true;
}

void TColorMemoBase::FocusIn() { RestartCaretBlink(); }

void TColorMemoBase::FocusOut() {
    FCaretBlink.stop();
    Widget().viewport()->update(FCaretDrawn);
}

void TColorMemoBase::KeyDowning(int Key, Qt::KeyboardModifiers Shift) {
    // A caret key collapses the selection to its end first; the control then
    // moves the caret from there.
    if (SelLength() > 0 && NoModifiers(Shift) && IsCaretKey(Key)) {
        const std::int32_t End = SelStart() + SelLength();
        SetSelLength(0);
        SetSelStart(End);
        DrawColors(false);
    }
}

void TColorMemoBase::KeyReleased(QKeyEvent& Event) {
    const Qt::KeyboardModifiers Shift = Event.modifiers() & ~Qt::ShiftModifier;
    if (Event.key() == Qt::Key_Shift && NoModifiers(Shift)) DrawColors(false);
    int Key = Event.key();
    if (FOnKeyUp) CallEvent([&] { FOnKeyUp(Key, Event.modifiers()); });
}

void TColorMemoBase::MousePressed(QMouseEvent& Event) {
    if (Event.button() == Qt::LeftButton && Event.modifiers() == Qt::NoModifier) DrawColors(false);
    const TPointF Point = ToPoint(Event.position());
    if (FOnMouseDown)
        CallEvent([&] { FOnMouseDown(*this, Event.button(), Event.modifiers(), Point); });
}

void TColorMemoBase::MouseReleased(QMouseEvent& Event) {
    const TPointF Point = ToPoint(Event.position());
    if (Event.button() == Qt::LeftButton) DrawColors(false);
    if (FOnMouseUp) CallEvent([&] { FOnMouseUp(*this, Event.button(), Event.modifiers(), Point); });
    if (!FOverHotSpot) return;
    const THit Hit = HotSpotAt(Point);
    if (Hit.Over && FOnHotSpotClick) CallEvent([&] { FOnHotSpotClick(*this, Hit.SRC); });
}

void TColorMemoBase::MouseMoved(QMouseEvent& Event) {
    const TPointF Point = ToPoint(Event.position());
    if (HotSpot().Active) UpdateHotSpotCursor(Point);
    if (FOnMouseMove) CallEvent([&] { FOnMouseMove(*this, Event.modifiers(), Point); });
}

void TColorMemoBase::Scrolled(int Dx, int Dy) {
    if (Dx != 0 && FOnHScroll) CallEvent([&] { FOnHScroll(*this); });
    if (Dy != 0 && FOnVScroll) CallEvent([&] { FOnVScroll(*this); });
    DrawColors(false);
}

// A right click on a hot spot is that hot spot's click, raised on release:
// the control's menu, which Qt opens on the press here, would take the
// release away.
bool TColorMemoBase::ContextMenu(QContextMenuEvent& Event) {
    if (Event.reason() == QContextMenuEvent::Mouse && HotSpot().Active &&
        HotSpotAt(ToPoint(Event.pos())).Over) {
        Event.accept();
        return true;
    }
    return false;
}

void TColorMemoBase::UpdateHotSpotCursor(TPointF Point) {
    const bool Over = HotSpotAt(Point).Over;
    if (Over == FOverHotSpot) return;
    FOverHotSpot = Over;
    if (Over) {
        Widget().viewport()->setCursor(Qt::PointingHandCursor);
    } else if (Widget().parentWidget() &&
               Widget().parentWidget()->testAttribute(Qt::WA_SetCursor)) {
        Widget().viewport()->setCursor(Widget().parentWidget()->cursor());
    } else {
        Widget().viewport()->setCursor(Qt::IBeamCursor);  // the text area's own cursor
    }
}

// The point is over a hot spot when an end marker follows the character under
// it on its line with no begin marker before that; the closing marker counts,
// the opening one not.
TColorMemoBase::THit TColorMemoBase::HotSpotAt(TPointF Point) const {
    const TCharAt Under = CharAt(QPointF(Point.X, Point.Y));
    if (!Under.Valid) return {};
    const std::u16string Line = GetLine(Under.Line);
    const std::int32_t Column = Under.Column;
    if (Column < 0 || Column > static_cast<std::int32_t>(Line.size())) return {};
    const char16_t Begin = static_cast<unsigned char>(HotSpot().BeginChar);
    const char16_t End = static_cast<unsigned char>(HotSpot().EndChar);
    const std::u16string_view Right =
        std::u16string_view(Line).substr(static_cast<std::size_t>(Column));
    const auto EndAt = Right.find(End);
    const auto BeginAt = Right.find(Begin);
    if (EndAt == std::u16string_view::npos) return {};
    if (BeginAt != std::u16string_view::npos && BeginAt < EndAt && Begin != End) return {};
    std::u16string_view Head =
        std::u16string_view(Line).substr(0, static_cast<std::size_t>(Column));
    if (const auto Open = Head.rfind(Begin); Open != std::u16string_view::npos)
        Head = Head.substr(Open + 1);
    return {true, std::u16string(Head) + std::u16string(Right.substr(0, EndAt))};
}
