/*
 * Paints the program's icon from vector shapes, so one design serves every size. DrawAppIcon
 * clears an image, scales the painter and lays page, script lines and quill over one another in
 * that order; AppIcon gathers the results into one icon.
 */
#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The picture is designed on a 32 × 32 grid and scaled to the size asked for.
constexpr double DesignSize = 32;

void DrawPage(QPainter& Paint) {
    Paint.setPen(QPen(QColor(0, 64, 128), 1.5));
    Paint.setBrush(Qt::white);
    Paint.drawRoundedRect(QRectF(4.5, 2.5, 21, 27), 2, 2);
}

void DrawScriptLines(QPainter& Paint) {
    const QColor LineColors[] = {QColor(0, 0, 192), QColor(0, 128, 0), QColor(192, 0, 0),
                                 QColor(0, 0, 192)};
    // The lines stand at heights 8.5, 13.5, 18.5 and 23.5; those with an odd index end at 16, the
    // others at 20.
    for (int i = 0; i < 4; ++i) {
        Paint.setPen(QPen(LineColors[i], 2));
        Paint.drawLine(QPointF(8, 8.5 + 5 * i), QPointF(i % 2 ? 16 : 20, 8.5 + 5 * i));
    }
}

void DrawQuill(QPainter& Paint) {
    QPainterPath Quill(QPointF(30, 2));
    Quill.cubicTo(QPointF(26, 4), QPointF(20, 14), QPointF(17, 25));
    Quill.cubicTo(QPointF(22, 18), QPointF(28, 10), QPointF(30, 2));
    Paint.setPen(QPen(QColor(128, 64, 0), 1));
    Paint.setBrush(QColor(255, 255, 0));
    Paint.drawPath(Quill);
}

}  // namespace

QImage DrawAppIcon(int Size) {
    QImage Icon(Size, Size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before painting.
    Icon.fill(Qt::transparent);
    QPainter Paint(&Icon);
    Paint.setRenderHint(QPainter::Antialiasing);
    Paint.scale(Size / DesignSize, Size / DesignSize);
    DrawPage(Paint);
    DrawScriptLines(Paint);
    DrawQuill(Paint);
    return Icon;
}

QIcon AppIcon() {
    QIcon Icon;
    for (const int Size : AppIconSizes) Icon.addPixmap(QPixmap::fromImage(DrawAppIcon(Size)));
    return Icon;
}
