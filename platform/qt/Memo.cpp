#include "Memo.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <limits>
#include <optional>

#include "QtText.h"

namespace {

constexpr char16_t ParagraphSeparator = u'\u2029';
// The edit control's tab stops when none are set: 32 quarters of a character.
constexpr int DefaultTabQuarters = 32;
// Block lookups that narrow a line search before it falls back to halving.
constexpr int ClosingRounds = 8;

// Qt's form of contract text: every CR LF, lone CR and lone LF becomes one '\n'
// (QTextCursor would make two blocks of a CR LF).
QString QtText(std::u16string_view Text) {
    // Written in place: appending one character at a time costs a file's
    // opening a good part of what the control itself spends on it.
    QString Out(static_cast<qsizetype>(Text.size()), Qt::Uninitialized);
    char16_t* Write = reinterpret_cast<char16_t*>(Out.data());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == u'\r') {
            *Write++ = u'\n';
            if (I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
        } else {
            *Write++ = Text[I];
        }
    }
    Out.truncate(Write - reinterpret_cast<char16_t*>(Out.data()));
    return Out;
}

// The contract's form of Qt text whose blocks are separated by Separator.
std::u16string ContractText(const QString& Text, char16_t Separator) {
    // Sized once and copied a line at a time: the whole text goes through
    // here for every save and every snapshot.
    const auto* At = reinterpret_cast<const char16_t*>(Text.utf16());
    const char16_t* End = At + Text.size();
    const auto Breaks = static_cast<std::size_t>(std::count(At, End, Separator));
    std::u16string Out(static_cast<std::size_t>(Text.size()) + Breaks, u'\0');
    char16_t* Write = Out.data();
    for (;;) {
        const char16_t* Stop = std::find(At, End, Separator);
        Write = std::copy(At, Stop, Write);
        if (Stop == End) break;
        *Write++ = u'\r';
        *Write++ = u'\n';
        At = Stop + 1;
    }
    return Out;
}

}  // namespace

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::OnTextChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { CaretMoved(); });
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int Position, int Removed, int Added) {
                const int Number = std::max(document()->findBlock(Position).blockNumber(), 0);
                ContentsChanged(Position + Number, Removed, Added);
            });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
            [this] { LayoutChanged(); });
}

// --- text ------------------------------------------------------------------

std::u16string TMemo::GetTextStr() const {
    return ContractText(document()->toRawText(), ParagraphSeparator);
}

TTextSnapshot TMemo::SnapshotText() const {
    return [Raw = document()->toRawText()] { return ContractText(Raw, ParagraphSeparator); };
}

std::u16string TMemo::GetLine(std::int32_t Line) const {
    const QTextBlock Block = document()->findBlockByNumber(Line);
    return Block.isValid() ? ToU16(Block.text()) : std::u16string();
}

std::int32_t TMemo::LineCount() const { return document()->isEmpty() ? 0 : blockCount(); }

std::int32_t TMemo::GetTextLen() const {
    // characterCount holds one separator per block, the last one included.
    return document()->characterCount() - 1 + blockCount() - 1;
}

std::u16string TMemo::GetTextRange(std::int32_t Start, std::int32_t Count) const {
    const std::int32_t From = ClampPos(Start);
    const std::int32_t To = ClampPos(std::int64_t{From} + std::max(Count, 0));
    std::u16string Out;
    Out.reserve(static_cast<std::size_t>(To - From));
    int BlockNumber = BlockNumberAt(From);
    std::size_t Skip = static_cast<std::size_t>(From - LineStart(BlockNumber));
    for (QTextBlock Block = document()->findBlockByNumber(BlockNumber);
         Block.isValid() && Out.size() < static_cast<std::size_t>(To - From);
         Block = Block.next()) {
        std::u16string Line = ToU16(Block.text());
        if (Block.next().isValid()) Line += u"\r\n";
        const std::size_t Want = static_cast<std::size_t>(To - From) - Out.size();
        Out.append(Line, std::min(Skip, Line.size()), Want);
        Skip = 0;
    }
    return Out;
}

void TMemo::LoadText(std::u16string_view Text) {
    const QString NewText = QtText(Text);
    QString OldText = document()->toRawText();
    OldText.replace(QChar(ParagraphSeparator), QChar(u'\n'));
    const bool Replace = NewText != OldText;
    if (Replace) {
        const QScopedValueRollback Hold(ChangeSuppressed, true);
        setPlainText(NewText);
    }
    document()->setModified(false);
    if (Replace) Change();
}

void TMemo::Clear() {
    {
        const QScopedValueRollback Hold(ChangeSuppressed, true);
        clear();
    }
    document()->setModified(false);
}

// --- selection ---------------------------------------------------------------

std::int32_t TMemo::SelStart() const { return PosOfQt(textCursor().selectionStart()); }

void TMemo::SetSelStart(std::int32_t Pos) {
    // Only SelLength scrolls the caret into view; keep the view where it is.
    const int Horizontal = horizontalScrollBar()->value();
    const int Vertical = verticalScrollBar()->value();
    QTextCursor Cursor = textCursor();
    Cursor.setPosition(QtPosOf(Pos));
    setTextCursor(Cursor);
    horizontalScrollBar()->setValue(Horizontal);
    verticalScrollBar()->setValue(Vertical);
}

std::int32_t TMemo::SelLength() const {
    const QTextCursor Cursor = textCursor();
    return PosOfQt(Cursor.selectionEnd()) - PosOfQt(Cursor.selectionStart());
}

void TMemo::SetSelLength(std::int32_t Count) {
    const std::int32_t Start = SelStart();
    const std::int32_t End = ClampPos(std::int64_t{Start} + Count);
    QTextCursor Cursor = textCursor();
    Cursor.setPosition(QtPosOf(Start));
    Cursor.setPosition(QtPosOf(End), QTextCursor::KeepAnchor);
    setTextCursor(Cursor);
    ensureCursorVisible();
}

std::u16string TMemo::SelText() const {
    return ContractText(textCursor().selectedText(), ParagraphSeparator);
}

void TMemo::SetSelText(std::u16string_view Text) {
    {
        // One notification for the whole replacement, even when it changed nothing.
        const QScopedValueRollback Hold(ChangeSuppressed, true);
        QTextCursor Cursor = textCursor();
        Cursor.insertText(QtText(Text));
        setTextCursor(Cursor);
    }
    document()->setModified(true);
    Change();
}

bool TMemo::Modified() const { return document()->isModified(); }

void TMemo::SetModified(bool Value) { document()->setModified(Value); }

void TMemo::SetFocus() { setFocus(); }

// --- lines and positions -------------------------------------------------------

std::int32_t TMemo::LineFromChar(std::int32_t Pos) const { return BlockNumberAt(ClampPos(Pos)); }

std::int32_t TMemo::LineIndex(std::int32_t Line) const {
    return Line >= 0 && Line < blockCount() ? LineStart(Line) : -1;
}

std::int32_t TMemo::LineLength(std::int32_t Pos) const {
    return document()->findBlockByNumber(LineFromChar(Pos)).length() - 1;
}

TPointF TMemo::PosFromChar(std::int32_t Pos) const {
    // Like the edit control: nothing for an index at or past the end of the text.
    if (Pos < 0 || Pos >= GetTextLen()) return {-1, -1};
    const TPlace Place = PlaceOf(Pos);
    const QPointF Origin = LayoutOrigin(Place.Block);
    const QTextLayout* Layout = Place.Block.layout();
    QTextLine Line = Layout->lineForTextPosition(Place.Column);
    if (!Line.isValid()) Line = Layout->lineAt(Layout->lineCount() - 1);
    const bool Above = Place.Block.blockNumber() < firstVisibleBlock().blockNumber();
    return {Origin.x() + Line.cursorToX(Place.Column), Above ? -1.0 : Origin.y() + Line.y()};
}

double TMemo::LineTop(std::int32_t Line) const {
    if (Line < 0 || Line >= blockCount() || LineStart(Line) >= GetTextLen()) return -1;
    const QTextBlock Block = document()->findBlockByNumber(Line);
    if (Line < firstVisibleBlock().blockNumber()) return -1;
    const QPointF Origin = LayoutOrigin(Block);  // lays the block out first
    const QTextLayout* Layout = Block.layout();
    return Layout->lineCount() == 0 ? -1 : Origin.y() + Layout->lineAt(0).y();
}

TCharFromPos TMemo::CharFromPos(TPointF Point) const {
    const QTextBlock Hit = VisibleBlockAt(Point.Y);
    const QPointF Origin = LayoutOrigin(Hit);
    const QTextLayout* Layout = Hit.layout();
    QTextLine Line = Layout->lineAt(0);
    for (int I = 1; I < Layout->lineCount() && Point.Y - Origin.y() >= Layout->lineAt(I).y(); ++I)
        Line = Layout->lineAt(I);
    const int Column = Line.xToCursor(Point.X - Origin.x(), QTextLine::CursorBetweenCharacters);
    return {LineStart(Hit.blockNumber()) + Column, Hit.blockNumber()};
}

std::int32_t TMemo::LineAt(double Y) const { return VisibleBlockAt(Y).blockNumber(); }

// The visible block at height Y; a point above the view counts as on the
// first visible line, one below it as on the last.
QTextBlock TMemo::VisibleBlockAt(double Y) const {
    const double Bottom = viewport()->height();
    QTextBlock Hit = firstVisibleBlock();
    for (QTextBlock Block = Hit; Block.isValid(); Block = Block.next()) {
        Hit = Block;
        const QRectF Geometry = BlockGeometry(Block);
        if (Y < Geometry.bottom() || Geometry.bottom() >= Bottom) break;
    }
    return Hit;
}

std::int32_t TMemo::FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

// Unwrapped, the vertical scroll bar counts blocks.
void TMemo::SetFirstVisibleLine(std::int32_t Line) { verticalScrollBar()->setValue(Line); }

TRectF TMemo::ClientRect() const {
    const QRect Rect = viewport()->rect();
    return {double(Rect.left()), double(Rect.top()), double(Rect.left() + Rect.width()),
            double(Rect.top() + Rect.height())};
}

std::vector<TTextArea::TLineRow> TMemo::LineRows(double Top, double Bottom) const {
    const TGeometryHold Hold(*this);  // each block's top from the one above it
    std::vector<TLineRow> Rows;
    const double End = std::min<double>(Bottom, viewport()->height());
    for (QTextBlock Block = firstVisibleBlock(); Block.isValid(); Block = Block.next()) {
        const QRectF Geometry = BlockGeometry(Block);
        if (Geometry.top() >= End) break;
        const QTextLayout* Layout = Block.layout();
        if (!Block.isVisible() || Geometry.bottom() <= Top || !Layout || Layout->lineCount() == 0)
            continue;
        const QTextLine Row = Layout->lineAt(0);
        Rows.push_back(
            {Block.blockNumber(), Geometry.top() + Layout->position().y() + Row.y(), Row.height()});
    }
    return Rows;
}

std::vector<TTextView::TVisibleLine> TMemo::VisibleLines(double Bottom) const {
    const TGeometryHold Hold(*this);
    std::vector<TVisibleLine> Lines;
    Bottom = std::min<double>(Bottom, viewport()->height());
    for (QTextBlock Block = firstVisibleBlock(); Block.isValid(); Block = Block.next()) {
        const QRectF Geometry = BlockGeometry(Block);
        if (Geometry.top() >= Bottom) break;
        const int Number = Block.blockNumber();
        Lines.push_back({Number, Block.position() + Number, Block.length() - 1, Geometry.top(),
                         Geometry.height()});
    }
    return Lines;
}

TQtCanvas::TMetrics TMemo::LineMetrics() const {
    const QTextBlock Block = firstVisibleBlock();
    const QTextLayout* Layout = Block.isValid() ? Block.layout() : nullptr;
    if (Layout && Layout->lineCount() > 0) {
        const QTextLine Line = Layout->lineAt(0);
        return {Line.height(), Line.ascent()};
    }
    const QFontMetricsF Metrics(font());
    return {Metrics.height(), Metrics.ascent()};
}

TMemo::TCaretLine TMemo::CaretTextLine() const {
    const QTextCursor Cursor = textCursor();
    const QTextBlock Block = Cursor.block();
    const QTextLayout* Layout = Block.layout();
    if (!Layout || Layout->lineCount() == 0) return {};
    const int Column = Cursor.position() - Block.position();
    QTextLine Line = Layout->lineForTextPosition(Column);
    if (!Line.isValid()) Line = Layout->lineAt(Layout->lineCount() - 1);
    return {Block, Line, Column};
}

QRectF TMemo::MeasureCaret() const {
    const TCaretLine Caret = CaretTextLine();
    if (!Caret.Line.isValid()) return {};
    const QPointF Origin = LayoutOrigin(Caret.Block);
    return QRectF(Origin.x() + Caret.Line.cursorToX(Caret.Column), Origin.y() + Caret.Line.y(), 1,
                  Caret.Line.height());
}

QRectF TMemo::CaretRow() const {
    const TCaretLine Caret = CaretTextLine();
    if (!Caret.Line.isValid()) return {};
    return QRectF(0, LayoutOrigin(Caret.Block).y() + Caret.Line.y(), viewport()->width(),
                  Caret.Line.height());
}

bool TMemo::CaretOnLastLine() const { return !textCursor().block().next().isValid(); }

TTextView::TSelectionEnds TMemo::SelectionEnds() const {
    const QTextCursor Cursor = textCursor();
    return {Cursor.position(), Cursor.anchor()};
}

TTextView::TCharAt TMemo::CharAt(QPointF Point) const {
    const TCharUnder Under = CharUnder(Point);
    if (!Under.Block.isValid()) return {};
    return {true, Under.Block.blockNumber(), Under.Column};
}

// --- settings and events ---------------------------------------------------------

void TMemo::SetTabStops(int Quarters) {
    TabQuarters = Quarters > 0 ? Quarters : DefaultTabQuarters;
    ApplyTabStops();
}

void TMemo::SetWordBreakProc(TWordBreakProc Proc) { WordMoves.SetProc(Proc); }

TWordBreakProc TMemo::WordBreakProc() const { return WordMoves.Proc(); }

void TMemo::SetOnChange(TNotifyEvent Handler) { Handlers.SetOnChange(std::move(Handler)); }

// --- the text area beyond the contract ----------------------------------------

TTextAreaEvents& TMemo::Events() {
    if (AreaEvents) return *AreaEvents;
    // Connected this late, the features hear of a change after the classes
    // built on the control have taken it.
    AreaEvents = std::make_unique<TTextAreaEvents>();
    TTextAreaEvents* To = AreaEvents.get();
    connect(this, &QPlainTextEdit::cursorPositionChanged, To, &TTextAreaEvents::CaretMoved);
    connect(document(), &QTextDocument::contentsChange, To, &TTextAreaEvents::ContentsChanged);
    connect(this, &QPlainTextEdit::textChanged, To, &TTextAreaEvents::TextChanged);
    connect(document(), &QTextDocument::modificationChanged, To,
            &TTextAreaEvents::ModificationChanged);
    connect(this, &QPlainTextEdit::blockCountChanged, To, &TTextAreaEvents::LineCountChanged);
    connect(this, &QPlainTextEdit::updateRequest, To, &TTextAreaEvents::UpdateRequest);
    return *AreaEvents;
}

std::int32_t TMemo::CursorLine() const { return textCursor().blockNumber(); }

std::int32_t TMemo::CursorColumn() const { return textCursor().positionInBlock(); }

std::int32_t TMemo::LineOfOffset(std::int32_t Offset) const {
    const int Last = document()->characterCount() - 1;
    return document()->findBlock(std::clamp(Offset, 0, Last)).blockNumber();
}

void TMemo::SetLineWrap(bool Wrap) {
    setLineWrapMode(Wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

std::unique_ptr<QMenu> TMemo::StandardMenu(QPoint Pos) {
    return std::unique_ptr<QMenu>(createStandardContextMenu(Pos));
}

void TMemo::Change() { Handlers.RaiseChange(); }

void TMemo::KeyDown(int& Key, Qt::KeyboardModifiers Shift) { Handlers.RaiseKeyDown(Key, Shift); }

void TMemo::KeyPress(char16_t& Key) { Handlers.RaiseKeyPress(Key); }

void TMemo::keyPressEvent(QKeyEvent* Event) {
    int Key = Event->key();
    KeyDown(Key, Event->modifiers());
    if (Key == 0 || WordMoves.Key(Key, Event->modifiers())) {
        Event->accept();
        return;
    }
    const QString Typed = Event->text();
    if (Typed.size() == 1) {
        const char16_t Original = Typed.front().unicode();
        char16_t Char = Original;
        KeyPress(Char);
        if (Char == 0) {
            Event->accept();
            return;
        }
        if (Char != Original) {
            insertPlainText(QString(QChar(Char)));
            Event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(Event);
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* Event) {
    // Qt selects its own word first (and starts its triple-click timer); the
    // word-break procedure then decides which word it is.
    QPlainTextEdit::mouseDoubleClickEvent(Event);
    if (Event->button() != Qt::LeftButton || !WordMoves.Proc()) return;
    const TCharUnder Under = CharUnder(Event->position());
    if (Under.Block.isValid()) WordMoves.SelectWordAt(Under.Block, Under.Column);
}

TMemo::TCharUnder TMemo::CharUnder(QPointF Point) const {
    const QTextCursor At = cursorForPosition(Point.toPoint());
    const QTextBlock Block = At.block();
    const QTextLayout* Layout = Block.layout();
    if (!Layout || Layout->lineCount() == 0) return {};
    QTextLine Line = Layout->lineForTextPosition(At.positionInBlock());
    if (!Line.isValid()) Line = Layout->lineAt(Layout->lineCount() - 1);
    return {Block,
            Line.xToCursor(Point.x() - LayoutOrigin(Block).x(), QTextLine::CursorOnCharacter)};
}

void TMemo::changeEvent(QEvent* Event) {
    QPlainTextEdit::changeEvent(Event);
    if (Event->type() == QEvent::FontChange && TabQuarters > 0) ApplyTabStops();
}

void TMemo::OnTextChanged() {
    if (!ChangeSuppressed) Change();
    TextChanged();
}

void TMemo::ApplyTabStops() {
    setTabStopDistance(TabQuarters * QFontMetricsF(font()).averageCharWidth() / 4.0);
}

// --- position mapping ------------------------------------------------------------

std::int32_t TMemo::ClampPos(std::int64_t Pos) const {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(Pos, 0, GetTextLen()));
}

std::int32_t TMemo::LineStart(int BlockNumber) const {
    return document()->findBlockByNumber(BlockNumber).position() + BlockNumber;
}

int TMemo::BlockNumberAt(std::int32_t Pos) const {
    // While the geometry is held the text cannot change: a pass asks for the
    // lines in order, so the line last found or the one after it answers.
    if (!BlockTops.Held()) return SearchBlockNumber(Pos);
    if (LastLine.Block.isValid() && Pos >= LastLine.Start) {
        if (Pos < LastLine.NextStart) return LastLine.Block.blockNumber();
        const QTextBlock Next = LastLine.Block.next();
        if (Next.isValid() && Pos < LineEnd(Next)) return Remember(Next);
    }
    return Remember(document()->findBlockByNumber(SearchBlockNumber(Pos)));
}

// Where the line after Block starts; past the end for the last line.
std::int32_t TMemo::LineEnd(const QTextBlock& Block) const {
    const QTextBlock Next = Block.next();
    return Next.isValid() ? Next.position() + Next.blockNumber()
                          : std::numeric_limits<std::int32_t>::max();
}

int TMemo::Remember(const QTextBlock& Block) const {
    LastLine = {Block, Block.position() + Block.blockNumber(), LineEnd(Block)};
    return Block.blockNumber();
}

int TMemo::SearchBlockNumber(std::int32_t Pos) const {
    // The last line a starting at or before Pos. Line b starts at its block's
    // Qt position + b, so the block holding Qt position Pos - b numbers at
    // least a for every b <= a, and at most a for every b > a. Bounds taken
    // by turns from each other close in on a within a few block lookups (the
    // gap shrinks by about the line length each time); what is left is
    // searched by halves.
    const auto NumberAt = [this](std::int64_t QtPos) {
        const QTextBlock Block =
            document()->findBlock(static_cast<int>(std::max<std::int64_t>(QtPos, 0)));
        return Block.isValid() ? Block.blockNumber() : document()->lastBlock().blockNumber();
    };
    int High = NumberAt(Pos);
    int Low = 0;
    for (int Round = 0; Round < ClosingRounds && Low < High; ++Round) {
        const int Below = NumberAt(std::int64_t{Pos} - High);
        const int Above = std::min(High, NumberAt(std::int64_t{Pos} - Below));
        if (Below == Low && Above == High) break;
        Low = Below;
        High = Above;
    }
    while (Low < High) {
        const int Middle = Low + (High - Low + 1) / 2;
        if (LineStart(Middle) <= Pos) {
            Low = Middle;
        } else {
            High = Middle - 1;
        }
    }
    return Low;
}

TMemo::TPlace TMemo::PlaceOf(std::int32_t Pos) const {
    const std::int32_t Clamped = ClampPos(Pos);
    const int Number = BlockNumberAt(Clamped);
    const QTextBlock Block = document()->findBlockByNumber(Number);
    return {Block, std::min(Clamped - LineStart(Number), Block.length() - 1)};
}

int TMemo::QtPosOf(std::int32_t Pos) const {
    const TPlace Place = PlaceOf(Pos);
    return Place.Block.position() + Place.Column;
}

std::int32_t TMemo::PosOfQt(int QtPos) const {
    return QtPos + document()->findBlock(QtPos).blockNumber();
}

QPointF TMemo::LayoutOrigin(const QTextBlock& Block) const {
    return BlockGeometry(Block).topLeft() + Block.layout()->position();
}

// Either lookup lays the block out when it was not yet; below the view the
// control's own lookup answers (TBlockGeometryCache::Top).
QRectF TMemo::BlockGeometry(const QTextBlock& Block) const {
    const std::optional<double> Top = BlockTops.Top(
        Block, contentOffset().y(), viewport()->height(),
        [this](const QTextBlock& Counted) { return blockBoundingRect(Counted).height(); });
    if (!Top) return blockBoundingGeometry(Block).translated(contentOffset());
    return blockBoundingRect(Block).translated(0, *Top).translated(contentOffset());
}

bool TMemo::HoldGeometry() const {
    if (BlockTops.Held()) return false;
    BlockTops.Hold(firstVisibleBlock().blockNumber());
    return true;
}

void TMemo::ReleaseGeometry() const {
    BlockTops.Release();
    LastLine = {};
}
