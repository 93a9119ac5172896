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
    : QLabel(Parent), Ui(Ui), PopupMenu(new QMenu(this)) {
    // Captions show addresses from the settings: never read them as markup.
    setTextFormat(Qt::PlainText);
    QFont Underlined = font();
    Underlined.setUnderline(true);
    setFont(Underlined);
    setCursor(Qt::PointingHandCursor);
    SetFontColor(clBlue);
    PopupMenu->addAction(QStringLiteral("Copy"), this, &TUrlLabel::CopyClick);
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
    Ui.OpenAddress(ToUtf8(Target));
}

void TUrlLabel::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton) return QLabel::mousePressEvent(Event);
    Pressed = true;
    ColorBeforePress = FFontColor;
    SetFontColor(FActiveColor);
}

void TUrlLabel::mouseReleaseEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::LeftButton || !Pressed) return QLabel::mouseReleaseEvent(Event);
    Pressed = false;
    SetFontColor(ColorBeforePress);
    // Released elsewhere: the person changed their mind.
    if (rect().contains(Event->position().toPoint())) Click();
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* Event) { PopupMenu->popup(Event->globalPos()); }

void TUrlLabel::CopyClick() {
    Ui.SetClipboardText(std::u16string_view(reinterpret_cast<const char16_t*>(FURL.utf16()),
                                            static_cast<std::size_t>(FURL.size())));
}
