#include "StatusLine.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>
#include <string_view>

#include "CaretColumn.h"
#include "FormParts.h"
#include "TextArea.h"
#include "TextFormat.h"

namespace {

QLabel* AddField(QStatusBar& Bar, const char* Name) {
    auto* Field = Named(new QLabel(&Bar), Name);
    Bar.addPermanentWidget(Field);
    return Field;
}

}  // namespace

TStatusLine::TStatusLine(QMainWindow& Window, TTextArea& Text, int TabWidth)
    : Text(Text), TabWidth(TabWidth) {
    Bar = Named(new QStatusBar(&Window), "StatusBar");
    Window.setStatusBar(Bar);
    Caret = AddField(*Bar, "CaretField");
    Encoding = AddField(*Bar, "EncodingField");
    LineBreak = AddField(*Bar, "LineBreakField");
    connect(&Text.Events(), &TTextAreaEvents::CaretMoved, this, &TStatusLine::ShowCaret);
    ShowCaret();
    ShowFormat({});
}

void TStatusLine::ShowFormat(const TTextFormat& Format) {
    Encoding->setText(QString::fromLatin1(EncodingName(Format.Encoding)));
    LineBreak->setText(QString::fromLatin1(LineBreakName(Format.LineBreak)));
}

void TStatusLine::ShowNote(const QString& Note, int Milliseconds) {
    Bar->showMessage(Note, Milliseconds);
}

QString TStatusLine::CaretText() const { return Caret->text(); }

QString TStatusLine::FormatText() const { return Encoding->text() + ", " + LineBreak->text(); }

void TStatusLine::ShowCaret() {
    const std::int32_t Line = Text.CursorLine();
    const std::u16string Before = Text.GetLine(Line);
    const auto Length = std::min(Before.size(), static_cast<std::size_t>(Text.CursorColumn()));
    const int Column = CaretColumn(std::u16string_view(Before).substr(0, Length), TabWidth);
    Caret->setText(QStringLiteral("Ln %1, Col %2").arg(Line + 1).arg(Column));
    KeepCaretFieldFixed();
}

// A field of fixed size never has the status bar laid out again when its
// text changes, as it does at every key; it only widens for a longer text
// (digits are of one width in the fonts a status bar uses).
void TStatusLine::KeepCaretFieldFixed() {
    if (Caret->text().size() <= CaretLength) return;
    CaretLength = Caret->text().size();
    const QSize Hint = Caret->sizeHint();
    if (Hint.width() <= CaretWidth && Hint.height() == Caret->maximumHeight()) return;
    CaretWidth = std::max(CaretWidth, Hint.width());
    Caret->setFixedSize(CaretWidth, Hint.height());
}
