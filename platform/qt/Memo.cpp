#include "Memo.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr char16_t ParagraphSeparator = u'\u2029';
// The edit control's tab stops when none are set: 32 quarters of a character.
constexpr int DefaultTabQuarters = 32;
// The word-break procedure's requests used here.
constexpr int WordLeft = 0;
constexpr int WordRight = 1;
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
    std::u16string Out;
    Out.reserve(static_cast<std::size_t>(Text.size()));
    for (const QChar C : Text) {
        if (C.unicode() == Separator) {
            Out += u"\r\n";
        } else {
            Out += C.unicode();
        }
    }
    return Out;
}

std::u16string ToU16(const QString& Text) { return Text.toStdU16String(); }

// Runs a body with the change notification held back.
class TChangeHold {
  public:
    explicit TChangeHold(bool& Flag) : Flag(Flag), Before(Flag) { Flag = true; }
    ~TChangeHold() { Flag = Before; }
    TChangeHold(const TChangeHold&) = delete;
    TChangeHold& operator=(const TChangeHold&) = delete;

  private:
    bool& Flag;
    bool Before;
};

}  // namespace

TMemo::TMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &TMemo::OnTextChanged);
}

// --- text ------------------------------------------------------------------

std::u16string TMemo::GetTextStr() const {
    return ContractText(document()->toRawText(), ParagraphSeparator);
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
        TChangeHold Hold(ChangeSuppressed);
        setPlainText(NewText);
    }
    document()->setModified(false);
    if (Replace) Change();
}

void TMemo::Clear() {
    {
        TChangeHold Hold(ChangeSuppressed);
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
        TChangeHold Hold(ChangeSuppressed);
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

TCharFromPos TMemo::CharFromPos(TPointF Point) const {
    // The visible line under the point; a point above the view counts as on the
    // first visible line, one below it as on the last.
    const double Bottom = viewport()->height();
    QTextBlock Hit = firstVisibleBlock();
    for (QTextBlock Block = Hit; Block.isValid(); Block = Block.next()) {
        Hit = Block;
        const QRectF Geometry = BlockGeometry(Block);
        if (Point.Y < Geometry.bottom() || Geometry.bottom() >= Bottom) break;
    }
    const QPointF Origin = LayoutOrigin(Hit);
    const QTextLayout* Layout = Hit.layout();
    QTextLine Line = Layout->lineAt(0);
    for (int I = 1; I < Layout->lineCount() && Point.Y - Origin.y() >= Layout->lineAt(I).y(); ++I)
        Line = Layout->lineAt(I);
    const int Column = Line.xToCursor(Point.X - Origin.x(), QTextLine::CursorBetweenCharacters);
    return {LineStart(Hit.blockNumber()) + Column, Hit.blockNumber()};
}

std::int32_t TMemo::FirstVisibleLine() const { return firstVisibleBlock().blockNumber(); }

TRectF TMemo::ClientRect() const {
    const QRect Rect = viewport()->rect();
    return {double(Rect.left()), double(Rect.top()), double(Rect.left() + Rect.width()),
            double(Rect.top() + Rect.height())};
}

// --- settings and events ---------------------------------------------------------

void TMemo::SetTabStops(int Quarters) {
    TabQuarters = Quarters > 0 ? Quarters : DefaultTabQuarters;
    ApplyTabStops();
}

void TMemo::SetWordBreakProc(TWordBreakProc Proc) { WordBreak = Proc; }

TWordBreakProc TMemo::WordBreakProc() const { return WordBreak; }

void TMemo::SetOnChange(TNotifyEvent Handler) { OnChange = std::move(Handler); }

void TMemo::SetOnKeyDown(TKeyEvent Handler) { OnKeyDown = std::move(Handler); }

void TMemo::SetOnKeyPress(TKeyPressEvent Handler) { OnKeyPress = std::move(Handler); }

void TMemo::Change() {
    if (OnChange) CallEvent([&] { OnChange(); });
}

// A key whose handler failed is dropped: the failure ends that keystroke.
void TMemo::KeyDown(int& Key, Qt::KeyboardModifiers Shift) {
    if (OnKeyDown && !CallEvent([&] { OnKeyDown(Key, Shift); })) Key = 0;
}

void TMemo::KeyPress(char16_t& Key) {
    if (OnKeyPress && !CallEvent([&] { OnKeyPress(Key); })) Key = 0;
}

void TMemo::ReportEventError(const std::string& Message) const {
    if (OnEventError) {
        OnEventError(Message);
    } else {
        qWarning("%s", Message.c_str());
    }
}

void TMemo::keyPressEvent(QKeyEvent* Event) {
    int Key = Event->key();
    KeyDown(Key, Event->modifiers());
    if (Key == 0 || WordKey(Key, Event->modifiers())) {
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
    if (Event->button() != Qt::LeftButton || !WordBreak) return;
    const TCharUnder Under = CharUnder(Event->position());
    if (Under.Block.isValid()) SelectWordAt(Under.Block, Under.Column);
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
}

// --- words ---------------------------------------------------------------------------

bool TMemo::WordKey(int Key, Qt::KeyboardModifiers Shift) {
    const Qt::KeyboardModifiers Held = Shift & ~Qt::KeypadModifier;
    if (!WordBreak || !(Held & Qt::ControlModifier) ||
        (Held & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool Extend = Held & Qt::ShiftModifier;
    QTextCursor Cursor = textCursor();
    switch (Key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
            Cursor.setPosition(Key == Qt::Key_Left ? WordStart(Cursor) : WordEnd(Cursor),
                               Extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
            setTextCursor(Cursor);
            ensureCursorVisible();
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            if (Extend || isReadOnly()) return false;
            // A selection goes as it stands; otherwise what the word move would cover.
            if (!Cursor.hasSelection())
                Cursor.setPosition(Key == Qt::Key_Backspace ? WordStart(Cursor) : WordEnd(Cursor),
                                   QTextCursor::KeepAnchor);
            Cursor.removeSelectedText();
            setTextCursor(Cursor);
            ensureCursorVisible();
            return true;
        default:
            return false;
    }
}

int TMemo::WordBreakAt(const QString& Line, int Index, int Action) const {
    return WordBreak(QStringView(Line).utf16(), Index, static_cast<int>(Line.size()), Action);
}

int TMemo::WordStart(const QTextCursor& Cursor) const {
    const QTextBlock Block = Cursor.block();
    const int Column = Cursor.positionInBlock();
    // From a line's start to the end of the line before.
    if (Column == 0) return std::max(Block.position() - 1, 0);
    return Block.position() + std::clamp(WordBreakAt(Block.text(), Column, WordLeft), 0, Column);
}

int TMemo::WordEnd(const QTextCursor& Cursor) const {
    const QTextBlock Block = Cursor.block();
    const QString Line = Block.text();
    const int Column = Cursor.positionInBlock();
    const int Length = static_cast<int>(Line.size());
    // From a line's end to the start of the next.
    if (Column >= Length)
        return Block.next().isValid() ? Block.next().position() : Cursor.position();
    // Asked from one past the caret, so that a caret on a delimiter moves on.
    return Block.position() +
           std::clamp(WordBreakAt(Line, Column + 1, WordRight), Column + 1, Length);
}

void TMemo::SelectWordAt(const QTextBlock& Block, int Column) {
    const QString Line = Block.text();
    const int Length = static_cast<int>(Line.size());
    if (Length == 0) return;
    // Past the line's end the pointer counts as over its last character.
    const int At = std::clamp(Column, 0, Length - 1);
    int Start = At;
    int End = std::clamp(WordBreakAt(Line, At, WordRight), At, Length);
    if (End == At) {
        ++End;  // a delimiter: the word is that one character
    } else {
        Start = std::clamp(WordBreakAt(Line, End, WordLeft), 0, At);
    }
    QTextCursor Cursor = textCursor();
    Cursor.setPosition(Block.position() + Start);
    Cursor.setPosition(Block.position() + End, QTextCursor::KeepAnchor);
    setTextCursor(Cursor);
    // The control has already offered its own word as the X selection; a
    // middle click must paste the word that is shown selected.
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (Clipboard->supportsSelection())
        Clipboard->setText(Cursor.selectedText(), QClipboard::Selection);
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

// Both ways lay the block out when it was not yet. The held tops add up the
// block heights in the order the control's own lookup does, so they give the
// same coordinates to the last bit; below the view the control stops adding
// at some distance, so there its own lookup answers.
QRectF TMemo::BlockGeometry(const QTextBlock& Block) const {
    TBlockTops& Held = BlockTops;
    const int Number = Block.blockNumber();
    const auto OwnLookup = [&] { return blockBoundingGeometry(Block).translated(contentOffset()); };
    if (!Held.Held || !Block.isValid() || Number < Held.First) return OwnLookup();
    const double Offset = contentOffset().y();
    const double Bottom = viewport()->height();
    if (Held.Tops.empty()) {
        Held.Last = document()->findBlockByNumber(Held.First);
        Held.Tops.push_back(0);
    }
    while (static_cast<int>(Held.Tops.size()) <= Number - Held.First) {
        if (Held.Tops.back() + Offset > Bottom) return OwnLookup();
        Held.Tops.push_back(Held.Tops.back() + blockBoundingRect(Held.Last).height());
        Held.Last = Held.Last.next();
    }
    const double Top = Held.Tops[static_cast<std::size_t>(Number - Held.First)];
    if (Top + Offset > Bottom) return OwnLookup();
    return blockBoundingRect(Block).translated(0, Top).translated(contentOffset());
}

TMemo::TGeometryHold::TGeometryHold(const TMemo& Memo) : Memo(Memo), Before(Memo.BlockTops.Held) {
    if (Before) return;
    Memo.BlockTops.Held = true;
    Memo.BlockTops.First = Memo.firstVisibleBlock().blockNumber();
    Memo.BlockTops.Tops.clear();
}

TMemo::TGeometryHold::~TGeometryHold() {
    if (Before) return;
    Memo.BlockTops.Held = false;
    Memo.BlockTops.Tops.clear();
    Memo.BlockTops.Last = QTextBlock();
}
