/*
 * Rolls lines of text upward. The timer calls Step, which lowers FTextTop and asks for a repaint;
 * paintEvent places each line from that offset. SetLines resets the offset but leaves the timer as
 * it is.
 */
#include "SecretPanel.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int DefaultInterval = 100;

}  // namespace

TSecretPanel::TSecretPanel(QWidget* Parent) : QFrame(Parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FTimer.setInterval(DefaultInterval);
    connect(&FTimer, &QTimer::timeout, this, &TSecretPanel::Step);
}

void TSecretPanel::SetLines(const QStringList& Lines) {
    FLines = Lines;
    FTextTop = 0;
    update();
}

void TSecretPanel::SetActive(bool Value) {
    FActive = Value;
    if (Value)
        FTimer.start();
    else
        FTimer.stop();
}

int TSecretPanel::LineHeight() const { return QFontMetrics(font()).height(); }

int TSecretPanel::TextHeight() const { return LineHeight() * static_cast<int>(FLines.size()); }

void TSecretPanel::Step() {
    if (FLines.isEmpty()) return;
    --FTextTop;
    // Ten lines of 13 pixels have all left the top at -130. Cycled, an inner height of 75 then
    // becomes the new offset, so the first line stands just below the visible area; otherwise the
    // timer stops with the text out of sight until SetLines resets it.
    if (FTextTop <= -TextHeight()) {
        if (FCycled)
            FTextTop = contentsRect().height();
        else
            SetActive(false);
    }
    update();
}

void TSecretPanel::paintEvent(QPaintEvent* Event) {
    QFrame::paintEvent(Event);
    const QRect Inside = contentsRect();
    QPainter Paint(this);
    // Keeps lines that are partly rolled out from painting over the frame.
    Paint.setClipRect(Inside);
    const QFontMetrics Metrics(font());
    const int Height = LineHeight();
    // Engraved: a light copy one pixel down and right, the dark text over it.
    const QColor Light = palette().color(QPalette::Light);
    const QColor Dark = palette().color(QPalette::Shadow);
    for (qsizetype i = 0; i < FLines.size(); ++i) {
        const int Top = Inside.top() + FTextTop + static_cast<int>(i) * Height;
        // Skips lines wholly outside; the 1 is added because QRect's bottom is the last row still
        // inside.
        if (Top + Height <= Inside.top() || Top >= Inside.bottom() + 1) continue;
        const QString& Line = FLines[i];
        const QPoint At(Inside.left() + (Inside.width() - Metrics.horizontalAdvance(Line)) / 2,
                        Top + Metrics.ascent());
        Paint.setPen(Light);
        Paint.drawText(At + QPoint(1, 1), Line);
        Paint.setPen(Dark);
        Paint.drawText(At, Line);
    }
}
