/*
 * Makes a label behave as a link. A left press shows the active colour and sets FPressed; the
 * release restores the colour and calls Click if the pointer is still over the label. Opening and
 * copying both go through FUi, held by reference, so the services must outlive the label.
 */
#include "UrlLabel.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

#include "QtCanvas.h"
#include "QtText.h"

namespace {

bool IsBlank(const QString& Text) { return Text.trimmed().isEmpty(); }

}  // namespace

TUrlLabel::TUrlLabel(TUiServices& Ui, QWidget* Parent)
    : QLabel(Parent), FUi(Ui), FPopupMenu(new QMenu(this)) {
    // Captions show addresses from the settings: never read them as markup.
    setTextFormat(Qt::PlainText);
    QFont Underlined = font();
    Underlined.setUnderline(true);
    setFont(Underlined);
    setCursor(Qt::PointingHandCursor);
    SetFontColor(clBlue);
    FPopupMenu->addAction(QStringLiteral("Copy"), this, &TUrlLabel::CopyClick);
}

void TUrlLabel::SetFontColor(TColor Color) {
    FFontColor = Color;
    QPalette Colors = palette();
    Colors.setColor(QPalette::WindowText, ToQColor(Color, Colors));
    setPalette(Colors);
}

void TUrlLabel::Click() {
    const QString Target = IsBlank(FURL) ? text() : FURL;
    if (IsBlank(Target)) return;
    // A refused or failed open goes unnoticed, as with any link.
    FUi.OpenAddress(ToUtf8(Target));
}

void TUrlLabel::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QLabel::mousePressEvent(Event);
    FPressed = true;
    // Remembered at each press, since SetFontColor may have replaced the initial blue.
    FColorBeforePress = FFontColor;
    SetFontColor(FActiveColor);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* Event) {
    // A release without a press noted here must not restore a colour that was not saved.
    if (Event->button() != Qt::LeftButton || !FPressed) return QLabel::mouseReleaseEvent(Event);
    FPressed = false;
    SetFontColor(FColorBeforePress);
    // Released elsewhere: the person changed their mind.
    if (rect().contains(Event->position().toPoint())) Click();
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* Event) {
    FPopupMenu->popup(Event->globalPos());
}

// Copies FURL as it stands; unlike Click, it does not fall back on the caption.
void TUrlLabel::CopyClick() { FUi.SetClipboardText(ToU16(FURL)); }
