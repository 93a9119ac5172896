/*
 * Wraps one text control in a host window so that benchmarks can drive a plain QPlainTextEdit and
 * the colouring TColorMemo through the same calls. The kind fixes what is built: the bare control,
 * the memo with its rules, the memo with language colouring, or that with the view options on top.
 * Text comes in through Load or Open, and Show brings up the window. Calls that change the caret
 * or selection then wait for a paint, which an event filter on the viewport counts, so the drawing
 * falls within the call. TypingPosition picks comparable places to type.
 */
#include "BenchEditor.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <stdexcept>

#include "ColorMemo.h"
#include "DocumentFile.h"
#include "JSEditorRules.h"
#include "LanguageColouring.h"
#include "QtUiServices.h"
#include "ViewOptions.h"

namespace {

// One size for every kind, so that each control has the same area to paint.
constexpr int Width = 800;
constexpr int Height = 600;
// Enough rounds of event processing for any paint a change asked for.
constexpr int PaintRounds = 1000;

// Every kind but Bare gets a TColorMemo; the static_casts in the constructor rely on that.
std::unique_ptr<QPlainTextEdit> MakeEditor(TEditorKind Kind, QWidget& Host) {
    if (Kind == TEditorKind::Bare) return std::make_unique<QPlainTextEdit>(&Host);
    auto Memo = std::make_unique<TColorMemo>(&Host);
    LoadJSEditorRules(Memo->ColorRules());
    return Memo;
}

// Turns each CR LF pair into a single LF for the plain control: "a\r\nb" becomes "a\nb". A CR on
// its own stays.
QString BareText(std::u16string_view Text) {
    QString Out = QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
    Out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Out;
}

// The first line of a function, searching from Block in the direction given:
// such lines are alike in every generated document, so that figures taken
// at different places and sizes type into the same kind of line. Failing
// that, a line of at least two characters.
QTextBlock LineToTypeIn(QTextBlock Block, bool Forward) {
    // The search runs to the end of the document in its one direction and does not wrap round.
    const auto Step = [Forward](const QTextBlock& B) { return Forward ? B.next() : B.previous(); };
    for (QTextBlock B = Block; B.isValid(); B = Step(B))
        if (B.text().startsWith(QStringLiteral("function "))) return B;
    // A block's length counts its separator too, so more than 2 means two characters or more.
    for (QTextBlock B = Block; B.isValid(); B = Step(B))
        if (B.length() > 2) return B;
    // No line fits, so the starting block is used, whatever it holds.
    return Block;
}

}  // namespace

const char* KindName(TEditorKind Kind) {
    switch (Kind) {
        case TEditorKind::Ours:
            return "ours";
        case TEditorKind::Language:
            return "language";
        case TEditorKind::View:
            return "view";
        default:
            return "bare";
    }
}

const char* PlaceName(TPlace Place) {
    switch (Place) {
        case TPlace::Top:
            return "top";
        case TPlace::Middle:
            return "middle";
        default:
            return "end";
    }
}

// FHost becomes the parent of the control, so it must be constructed before FEditor.
TBenchEditor::TBenchEditor(TEditorKind Kind) : FKind(Kind), FEditor(MakeEditor(Kind, FHost)) {
    QFont Font("Courier New");
    Font.setPixelSize(12);
    FEditor->setFont(Font);
    FEditor->setLineWrapMode(QPlainTextEdit::NoWrap);
    FHost.resize(Width, Height);
    FEditor->setGeometry(0, 0, Width, Height);
    // A scroll area's contents are painted on its viewport, so the filter sits there and not on
    // the control itself.
    FEditor->viewport()->installEventFilter(&FPaints);
    if (Kind == TEditorKind::Language || Kind == TEditorKind::View)
        FColouring = std::make_unique<TLanguageColouring>(static_cast<TColorMemo&>(*FEditor));
    // A View editor has passed the test above as well, so it has the colouring and the view
    // options together.
    if (Kind == TEditorKind::View) {
        FUi = std::make_unique<TQtUiServices>();
        FView = std::make_unique<TViewOptions>(static_cast<TColorMemo&>(*FEditor), *FUi);
    }
}

// The view's gutter lives in the control; it goes first.
TBenchEditor::~TBenchEditor() { FView.reset(); }

// A kind without language colouring counts as idle, so WaitUntilIdle returns at once for it.
bool TBenchEditor::ColouringIdle() const { return !FColouring || FColouring->Idle(); }

// Keeps the event loop turning until the colouring reports idle; there is no limit on the rounds.
void TBenchEditor::WaitUntilIdle() {
    while (!ColouringIdle()) QApplication::processEvents();
}

// Only counts: the base class's answer, false, lets the paint go on to the viewport.
bool TBenchEditor::TPaintCounter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::Paint) ++Count;
    return QObject::eventFilter(Watched, Event);
}

void TBenchEditor::Load(std::u16string_view Text) {
    // The memo takes the text as it is; the plain control gets it through BareText.
    if (auto* Memo = dynamic_cast<TColorMemo*>(FEditor.get())) {
        Memo->LoadText(Text);
    } else {
        FEditor->setPlainText(BareText(Text));
    }
}

// Unlike Load, this includes reading the file: the memo goes through TDocumentFile, the plain
// control through QFile with the bytes taken as UTF-8. If QFile cannot open the file, a
// runtime_error is thrown.
void TBenchEditor::Open(const std::string& Path) {
    if (auto* Memo = dynamic_cast<TColorMemo*>(FEditor.get())) {
        TDocumentFile File;
        Memo->LoadText(File.Load(Path));
        return;
    }
    QFile File(QString::fromStdString(Path));
    if (!File.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file " + Path);
    FEditor->setPlainText(QString::fromUtf8(File.readAll()));
}

void TBenchEditor::Show() {
    FHost.show();
    (void)QTest::qWaitForWindowExposed(&FHost);
    Activate();
    WaitForPaint();
}

// Returns false if no paint came within PaintRounds. Paints are counted from the moment of the
// call, so one delivered earlier does not satisfy it.
bool TBenchEditor::WaitForPaint() {
    const int Before = FPaints.Count;
    for (int Round = 0; Round < PaintRounds && FPaints.Count == Before; ++Round)
        QApplication::processEvents();
    QApplication::processEvents();  // whatever that paint asked for in turn
    return FPaints.Count != Before;
}

int TypingPosition(const QTextDocument& Document, TPlace Place) {
    if (Document.blockCount() == 1) {
        // Less the block separator. A line of 10 characters gives columns 1, 5 and 9 for top,
        // middle and end.
        const int Length = Document.firstBlock().length() - 1;
        const int Column = Place == TPlace::Top      ? 1
                           : Place == TPlace::Middle ? Length / 2
                                                     : Length - 1;
        // On an empty line the top's 1 and the end's -1 both become 0.
        return std::clamp(Column, 0, std::max(Length, 0));
    }
    const int Count = Document.blockCount();
    const QTextBlock Block =
        Place == TPlace::End
            ? LineToTypeIn(Document.lastBlock(), false)
            : LineToTypeIn(Document.findBlockByNumber(Place == TPlace::Top ? 0 : Count / 2), true);
    // Just after the line's first character, so typing falls inside the word "function" where such
    // a line was found.
    return Block.position() + 1;
}

// The same place in the edit-control contract's positions.
std::int32_t TypingPosition(const TEditControl& Text, TPlace Place) {
    const std::int32_t Count = Text.LineCount();
    if (Count <= 1) {
        const std::int32_t Length = Text.LineLength(0);
        const std::int32_t Column = Place == TPlace::Top      ? 1
                                    : Place == TPlace::Middle ? Length / 2
                                                              : Length - 1;
        return std::clamp(Column, 0, std::max(Length, 0));
    }
    const bool Forward = Place != TPlace::End;
    const std::int32_t From = Place == TPlace::End   ? Count - 1
                              : Place == TPlace::Top ? 0
                                                     : Count / 2;
    const std::int32_t Step = Forward ? 1 : -1;
    std::int32_t Chosen = From;
    // Stores the first fitting line in Chosen and returns true. A failed search leaves Chosen
    // alone, so it is still From when the second one fails too.
    const auto Find = [&](auto&& Fits) {
        // Both bounds are tested because Step may be negative.
        for (std::int32_t Line = From; Line >= 0 && Line < Count; Line += Step)
            if (Fits(Text.GetLine(Line))) return Chosen = Line, true;
        return false;
    };
    if (!Find([](const std::u16string& Line) { return Line.starts_with(u"function "); }))
        Find([](const std::u16string& Line) { return Line.size() > 1; });
    return Text.LineIndex(Chosen) + 1;
}

int TBenchEditor::PositionAt(TPlace Place) const {
    return TypingPosition(*FEditor->document(), Place);
}

void TBenchEditor::Activate() {
    // Only the active window's control has the focus and shows a caret.
    if (QApplication::activeWindow() != &FHost) {
        FHost.activateWindow();
        (void)QTest::qWaitForWindowActive(&FHost);
    }
    FEditor->setFocus();
}

// Position counts in the QTextDocument's own positions, as PositionAt returns them. If the move
// causes no repaint, the wait runs through all its rounds.
void TBenchEditor::PlaceCaret(int Position) {
    Activate();
    QTextCursor Cursor(FEditor->document());
    Cursor.setPosition(Position);
    FEditor->setTextCursor(Cursor);
    FEditor->ensureCursorVisible();
    WaitForPaint();
}

// Activated first, so that the selection is made and painted in a control that has the focus.
void TBenchEditor::SelectAll() {
    Activate();
    FEditor->selectAll();
    WaitForPaint();
}
