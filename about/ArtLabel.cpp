/*
 * Draws a caption several times at small offsets to give it a shadow and a raised edge. Each paint
 * event builds the picture anew from the current settings: CaptionCopies gives the offsets and
 * inks, CaptionPlace the position, and Picture paints them off screen.
 */
#include "ArtLabel.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "QtCanvas.h"

namespace {

// Each of red, green and blue moved by Delta, held within 0..255.
QColor Shade(const QColor& Base, int Delta) {
    // With a Delta of 64 a channel of 255 stays 255 instead of becoming 319; with -64 a channel of
    // 30 becomes 0.
    const auto Channel = [Delta](int Value) { return std::clamp(Value + Delta, 0, 255); };
    return QColor(Channel(Base.red()), Channel(Base.green()), Channel(Base.blue()));
}

constexpr int ShadeDelta = 64;
constexpr int CaptionLeft = 2;
constexpr int CaptionMinTop = 2;

}  // namespace

TArtLabel::TArtLabel(QWidget* Parent) : QWidget(Parent) {}

QFont TArtLabel::CaptionFont() const {
    // Shaded copies must meet pixel for pixel: no blended glyph edges.
    QFont Plain = font();
    Plain.setStyleStrategy(QFont::NoAntialias);
    return Plain;
}

QPoint TArtLabel::CaptionPlace() const {
    const int CaptionHeight = QFontMetrics(CaptionFont()).height();
    // A label 40 high with a font height of 24 puts the caption at 8; one that is too low for its
    // font keeps the caption at 2, never above the label's top.
    return {CaptionLeft, std::max((height() - CaptionHeight) / 2, CaptionMinTop)};
}

std::vector<TArtLabel::TCaptionCopy> TArtLabel::CaptionCopies() const {
    const QColor Ink = ToQColor(FFontColor, palette());
    std::vector<TCaptionCopy> Copies;
    // The shadow goes in first so that all other copies cover it. With both effects there are five
    // copies, ending with the caption in its own ink.
    if (FArtStyle.testFlag(asShadow)) {
        Copies.push_back({{FShadowLength, FShadowLength}, ToQColor(FShadowColor, palette())});
        Copies.push_back({{0, 0}, Ink});
    }
    if (FArtStyle.testFlag(as3DRaise)) {
        const QColor Base = ToQColor(FColor, palette());
        Copies.push_back({{1, 1}, Shade(Base, -ShadeDelta)});
        Copies.push_back({{-1, -1}, Shade(Base, ShadeDelta)});
        Copies.push_back({{0, 0}, Ink});
    }
    if (Copies.empty()) Copies.push_back({{0, 0}, Ink});
    return Copies;
}

QImage TArtLabel::Picture() const {
    QImage Bitmap(size(), QImage::Format_ARGB32_Premultiplied);
    Bitmap.fill(ToQColor(FColor, palette()));
    // What some copy of the caption covers: the only pixels a transparent
    // label lets through.
    QImage Covered(size(), QImage::Format_Alpha8);
    Covered.fill(Qt::transparent);
    {
        // This block ends both painters before the mask is read and a second painter opens on
        // Bitmap, as an image takes one painter at a time.
        QPainter Paint(&Bitmap);
        QPainter Mask(&Covered);
        const QFont Font = CaptionFont();
        Paint.setFont(Font);
        Mask.setFont(Font);
        Mask.setPen(Qt::black);
        const QPoint Place = CaptionPlace();
        // drawText places text by its baseline, so the ascent is added to the caption's top.
        const QPoint Baseline(0, QFontMetrics(Font).ascent());
        for (const TCaptionCopy& Copy : CaptionCopies()) {
            const QPoint At = Place + Copy.Offset + Baseline;
            Paint.setPen(Copy.Ink);
            Paint.drawText(At, FCaption);
            Mask.drawText(At, FCaption);
        }
    }
    if (FTransparent) {
        QPainter Paint(&Bitmap);
        Paint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        Paint.drawImage(0, 0, Covered);
    }
    return Bitmap;
}

void TArtLabel::paintEvent(QPaintEvent*) {
    // An empty size would give a null image, which cannot be painted on.
    if (width() <= 0 || height() <= 0) return;
    QPainter Paint(this);
    Paint.drawImage(0, 0, Picture());
}
