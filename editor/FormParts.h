#pragma once

#include <QFont>
#include <QVBoxLayout>
#include <QWidget>

// Control, given its object name: the name the settings, the tests and the
// style sheets know it by.
template <typename TControl>
TControl* Named(TControl* Control, const char* Name) {
    Control->setObjectName(Name);
    return Control;
}

// Content fills Panel edge to edge; Panel owns it.
template <typename TControl>
TControl* FillPanel(QWidget& Panel, TControl* Content) {
    auto* Layout = new QVBoxLayout(&Panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Content);
    return Content;
}

// The form's fonts are sized in pixels, as it was designed.
inline QFont PixelFont(const char* Family, int PixelSize) {
    QFont Font(Family);
    Font.setPixelSize(PixelSize);
    return Font;
}
