#pragma once

#include <QObject>
#include <functional>

#include "ColorScheme.h"

class QColor;
class QWidget;

// The scheme for text and pictures on Ground, with the desktop's hint.
TColorScheme SchemeOfGround(const QColor& Ground);

// Follows the colour set that suits a widget's ground: the scheme of its
// palette's base colour (with the desktop's hint, where Qt has one), read
// again whenever the widget's or the application's palette changes.
class TSchemeWatch : public QObject {
  public:
    using TSchemeChanged = std::function<void(TColorScheme Scheme)>;

    // Watches Widget, which outlives the watch, and calls Changed with each
    // new scheme (not with the first one).
    TSchemeWatch(QWidget& Widget, TSchemeChanged Changed);

    TColorScheme Scheme() const { return Current; }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void Check();

    QWidget& Widget;
    TSchemeChanged Changed;
    TColorScheme Current;
};
