/*
 * Tells a callback when the colour scheme that suits a widget changes. The scheme is worked out
 * from the palette's base colour and the desktop's hint. Palette and style events of the widget,
 * and from Qt 6.5 the desktop's own signal, all lead to Check, which compares the result with
 * Current.
 */
#include "SchemeWatch.h"

#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

namespace {

// Red goes in the lowest byte: red 0x11, green 0x22, blue 0x33 give 0x332211.
TColor ToColor(const QColor& Color) {
    return static_cast<TColor>(Color.red()) | static_cast<TColor>(Color.green()) << 8 |
           static_cast<TColor>(Color.blue()) << 16;
}

// Qt reads the desktop's light or dark preference from 6.5 on; before that
// the palette alone tells.
TSchemeHint DesktopHint() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    switch (QGuiApplication::styleHints()->colorScheme()) {
        case Qt::ColorScheme::Dark:
            return TSchemeHint::Dark;
        case Qt::ColorScheme::Light:
            return TSchemeHint::Light;
        default:
            return TSchemeHint::None;
    }
#else
    return TSchemeHint::None;
#endif
}

TColorScheme SchemeOf(const QWidget& Widget) {
    return SchemeOfGround(Widget.palette().color(QPalette::Base));
}

}  // namespace

TColorScheme SchemeOfGround(const QColor& Ground) {
    return SchemeForGround(ToColor(Ground), DesktopHint());
}

TSchemeWatch::TSchemeWatch(QWidget& Widget, TSchemeChanged Changed)
    : Widget(Widget), Changed(std::move(Changed)), Current(SchemeOf(Widget)) {
    Widget.installEventFilter(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this,
            [this] { Check(); });
#endif
}

bool TSchemeWatch::eventFilter(QObject* Watched, QEvent* Event) {
    const QEvent::Type Type = Event->type();
    if (Watched == &Widget &&
        (Type == QEvent::PaletteChange || Type == QEvent::ApplicationPaletteChange ||
         Type == QEvent::StyleChange))
        Check();
    // The event is only observed; the widget must still get it to repaint itself.
    return false;
}

void TSchemeWatch::Check() {
    const TColorScheme Scheme = SchemeOf(Widget);
    // Several events can report one switch, so only a different scheme goes on. Current is set
    // before the call, so Scheme() already gives the new value inside it.
    if (Scheme == Current) return;
    Current = Scheme;
    if (Changed) Changed(Scheme);
}
