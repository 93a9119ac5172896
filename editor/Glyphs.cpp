/*
 * Paints the toolbar's glyphs and the list images in code, each on a transparent pixmap of its
 * own. DrawGlyph and DrawListImage choose the colours through InksFor and then pass painter and
 * inks to the drawing helpers. The helpers use fixed coordinates that fit the pixmap's size, so
 * size and drawing must be changed together. Each sets the pen and brush it needs and leaves them
 * set, so nothing may count on what the one before it left behind.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// InksFor fills this by position, so the order of the fields must match its lists.
struct TInks {
    QColor Line;
    QColor Paper;
    QColor Blue;
    QColor Red;
    QColor Yellow;
    // Strokes that stand on the toolbar's own ground rather than on paper.
    QColor Loose;
};

// Only Loose follows the scheme: on a dark toolbar it turns from 40 to 220, while outlines on
// paper stay dark because the paper stays white. When disabled, the scheme plays no part.
TInks InksFor(bool Enabled, TColorScheme Scheme = TColorScheme::Light) {
    if (Enabled) {
        const QColor Line(40, 40, 40);
        return {Line,
                Qt::white,
                QColor(30, 80, 200),
                QColor(210, 30, 30),
                QColor(235, 190, 60),
                Scheme == TColorScheme::Dark ? QColor(220, 220, 220) : Line};
    }
    const QColor Grey(150, 150, 150);
    return {Grey, QColor(235, 235, 235), Grey, Grey, QColor(200, 200, 200), Grey};
}

// A new pixmap's content is undefined until it is filled, and the drawings leave much of it
// uncovered.
QPixmap Blank(QSize Size) {
    QPixmap Pixmap(Size);
    Pixmap.fill(Qt::transparent);
    return Pixmap;
}

// A sheet of paper with its top-right corner folded over.
void DrawPage(QPainter& P, const QRectF& R, const TInks& Inks) {
    // A page 12 wide gets a fold of 4, cut off equally along the top and the right side.
    const double Fold = R.width() / 3;
    QPainterPath Sheet;
    Sheet.moveTo(R.topLeft());
    Sheet.lineTo(R.right() - Fold, R.top());
    Sheet.lineTo(R.right(), R.top() + Fold);
    Sheet.lineTo(R.bottomRight());
    Sheet.lineTo(R.bottomLeft());
    Sheet.closeSubpath();
    P.setPen(QPen(Inks.Line, 1));
    P.setBrush(Inks.Paper);
    P.drawPath(Sheet);
    // The flap's two inner edges, drawn after the sheet so that its fill does not cover them; the
    // slanted edge is already part of the outline.
    P.drawPolyline(
        QPolygonF({QPointF(R.right() - Fold, R.top()), QPointF(R.right() - Fold, R.top() + Fold),
                   QPointF(R.right(), R.top() + Fold)}));
}

// The parts are shares of the rectangle, so one drawing serves both Save at 15 and Save as at 14.
// The lower block starts at 0.65 of the height and takes 0.35, which brings it exactly to the
// bottom edge.
void DrawFloppy(QPainter& P, const QRectF& R, const TInks& Inks) {
    P.setPen(QPen(Inks.Line, 1));
    P.setBrush(Inks.Blue);
    P.drawRect(R);
    const double W = R.width();
    P.setBrush(Inks.Paper);
    P.drawRect(QRectF(R.left() + W * 0.2, R.top(), W * 0.6, R.height() * 0.4));
    P.setBrush(Inks.Line);
    P.drawRect(QRectF(R.left() + W * 0.3, R.top() + R.height() * 0.65, W * 0.4, R.height() * 0.35));
}

void DrawTextLines(QPainter& P, int Width, const TInks& Inks) {
    P.setPen(QPen(Inks.Loose, 1));
    // The half puts each line in the middle of a pixel row: 3 becomes 3.5, the centre of row 3.
    for (int Y : {3, 6, 9, 12}) P.drawLine(QPointF(1, Y + 0.5), QPointF(Width, Y + 0.5));
}

void DrawLetters(QPainter& P, const QRectF& R, const QString& Text, const QColor& Colour) {
    QFont Font("Liberation Sans");
    Font.setPixelSize(7);
    Font.setBold(true);
    P.setFont(Font);
    P.setPen(Colour);
    P.drawText(R, Qt::AlignCenter, Text);
}

// The plus comes after the page, because it reaches over the page's left edge at 4.5.
void PaintNewFile(QPainter& P, const TInks& Inks) {
    DrawPage(P, QRectF(4.5, 1.5, 12, 17), Inks);
    P.setPen(QPen(Inks.Yellow.darker(120), 2));
    P.drawLine(QPointF(4, 2), QPointF(4, 8));
    P.drawLine(QPointF(1, 5), QPointF(7, 5));
}

void PaintOpen(QPainter& P, const TInks& Inks) {
    P.setPen(QPen(Inks.Line, 1));
    P.setBrush(Inks.Yellow.darker(115));
    P.drawPolygon(QPolygonF({QPointF(1.5, 4.5), QPointF(7.5, 4.5), QPointF(9.5, 6.5),
                             QPointF(16.5, 6.5), QPointF(16.5, 16.5), QPointF(1.5, 16.5)}));
    // The front goes over the darker back and shares its bottom edge, from 1.5 to 16.5, so the
    // folder looks open.
    P.setBrush(Inks.Yellow);
    P.drawPolygon(QPolygonF(
        {QPointF(4.5, 9.5), QPointF(19.5, 9.5), QPointF(16.5, 16.5), QPointF(1.5, 16.5)}));
}

void PaintDropdown(QPainter& P, const TInks& Inks) {
    P.setPen(Qt::NoPen);
    P.setBrush(Inks.Loose);
    P.drawPolygon(QPolygonF({QPointF(0, 5.5), QPointF(7, 5.5), QPointF(3.5, 9)}));
}

// The disk ends at 15.5 to leave room for the dots below it. The last dot reaches 18 + 1.2 = 19.2,
// still inside the 20 pixels.
void PaintSaveAs(QPainter& P, const TInks& Inks) {
    DrawFloppy(P, QRectF(1.5, 1.5, 14, 14), Inks);
    P.setPen(Qt::NoPen);
    P.setBrush(Inks.Loose);
    for (double X : {11.0, 14.5, 18.0}) P.drawEllipse(QPointF(X, 18), 1.2, 1.2);
}

void PaintHtml(QPainter& P, const TInks& Inks) {
    DrawPage(P, QRectF(2.5, 1.5, 15, 17), Inks);
    P.setPen(QPen(Inks.Blue, 1.5));
    P.drawPolyline(QPolygonF({QPointF(8, 8), QPointF(5, 11), QPointF(8, 14)}));
    P.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(15, 11), QPointF(12, 14)}));
}

// The HTML page with an arrow out of it: saved to a file.
void PaintExportHtml(QPainter& P, const TInks& Inks) {
    PaintHtml(P, Inks);
    // The arrow runs past the page's right edge at 17.5 onto the toolbar's ground, hence the Loose
    // ink.
    P.setPen(QPen(Inks.Loose, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    P.drawLine(QPointF(13, 17), QPointF(19, 17));
    P.drawPolyline(QPolygonF({QPointF(16.5, 14.5), QPointF(19, 17), QPointF(16.5, 19.5)}));
}

void PaintFind(QPainter& P, const TInks& Inks) {
    P.setPen(QPen(Inks.Loose, 2));
    P.setBrush(Inks.Paper);
    P.drawEllipse(QPointF(8, 8), 5, 5);
    P.setPen(QPen(Inks.Loose, 3, Qt::SolidLine, Qt::RoundCap));
    // The handle starts at 12, just outside the ring, whose edge on the diagonal is at about 8 + 5
    // × 0.71 = 11.5. Its round cap ends at 19.5.
    P.drawLine(QPointF(12, 12), QPointF(18, 18));
}

void PaintAbout(QPainter& P, const TInks& Inks) {
    P.setPen(Qt::NoPen);
    P.setBrush(Inks.Blue);
    P.drawEllipse(QRectF(0.5, 0.5, 16, 16));
    P.setBrush(Inks.Paper);
    P.drawEllipse(QPointF(8.5, 4.5), 1.5, 1.5);
    // The stem is centred under the dot: 7.2 + 2.6 / 2 = 8.5, also the middle of the disc.
    P.drawRect(QRectF(7.2, 7, 2.6, 7));
}

void PaintWebsite(QPainter& P, const TInks& Inks) {
    P.setPen(QPen(Inks.Blue.darker(130), 1));
    P.setBrush(Inks.Blue.lighter(160));
    P.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    // Without this the inner ellipse would be filled as well.
    P.setBrush(Qt::NoBrush);
    P.drawEllipse(QRectF(4.5, 0.5, 7, 15));
    P.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
    // At 3.5 from the centre the globe spans about 1.4 to 14.6, so lines from 2 to 14 stay inside
    // it.
    P.drawLine(QPointF(2, 4.5), QPointF(14, 4.5));
    P.drawLine(QPointF(2, 11.5), QPointF(14, 11.5));
}

}  // namespace

// A glyph not named here gets 20 by 20, the space the larger drawings are laid out for.
QSize GlyphSize(TGlyph Glyph) {
    switch (Glyph) {
        case TGlyph::Dropdown:
            return {7, 14};
        case TGlyph::About:
            return {17, 17};
        case TGlyph::Website:
            return {16, 16};
        default:
            return {20, 20};
    }
}

QPixmap DrawGlyph(TGlyph Glyph, bool Enabled, TColorScheme Scheme) {
    QPixmap Pixmap = Blank(GlyphSize(Glyph));
    QPainter P(&Pixmap);
    P.setRenderHint(QPainter::Antialiasing);
    const TInks Inks = InksFor(Enabled, Scheme);
    // There is no default: a glyph without a case comes back as an empty, transparent pixmap.
    switch (Glyph) {
        case TGlyph::NewFile:
            PaintNewFile(P, Inks);
            break;
        case TGlyph::Open:
            PaintOpen(P, Inks);
            break;
        case TGlyph::Dropdown:
            PaintDropdown(P, Inks);
            break;
        case TGlyph::Save:
            DrawFloppy(P, QRectF(2.5, 2.5, 15, 15), Inks);
            break;
        case TGlyph::SaveAs:
            PaintSaveAs(P, Inks);
            break;
        case TGlyph::Html:
            PaintHtml(P, Inks);
            break;
        case TGlyph::ExportHtml:
            PaintExportHtml(P, Inks);
            break;
        case TGlyph::Find:
            PaintFind(P, Inks);
            break;
        case TGlyph::About:
            PaintAbout(P, Inks);
            break;
        case TGlyph::Website:
            PaintWebsite(P, Inks);
            break;
    }
    return Pixmap;
}

// The index alone chooses the picture, so the numbers must stay in step with the callers' lists.
// Any index outside 0 to 5 gives an empty image. The enabled inks are always used.
QPixmap DrawListImage(int Index, TColorScheme Scheme) {
    QPixmap Pixmap = Blank(QSize(16, 16));
    QPainter P(&Pixmap);
    const TInks Inks = InksFor(true, Scheme);
    switch (Index) {
        case 0:
            P.setPen(QColor(90, 90, 90));
            P.setBrush(QColor(170, 170, 170));
            P.drawRect(2, 2, 11, 11);
            break;
        case 1:
            DrawTextLines(P, 9, Inks);
            // Switched on only after the text lines, which are drawn without smoothing; the
            // arrow's slanted edges need it.
            P.setRenderHint(QPainter::Antialiasing);
            P.setPen(QPen(Inks.Blue, 2));
            P.drawLine(QPointF(8, 11), QPointF(14, 11));
            P.setPen(Qt::NoPen);
            P.setBrush(Inks.Blue);
            P.drawPolygon(QPolygonF({QPointF(12, 7), QPointF(16, 11), QPointF(12, 15)}));
            break;
        case 2:
            DrawTextLines(P, 9, Inks);
            P.setRenderHint(QPainter::Antialiasing);
            P.setPen(Qt::NoPen);
            P.setBrush(Inks.Red);
            P.drawEllipse(QPointF(12.5, 11.5), 3, 3);
            break;
        case 3:
            DrawTextLines(P, 9, Inks);
            // Bar and dot of an exclamation mark: rows 2 to 9 and 12 to 14, with two rows free
            // between them. fillRect uses neither pen nor brush, so none is set.
            P.fillRect(QRect(12, 2, 3, 8), Inks.Red);
            P.fillRect(QRect(12, 12, 3, 3), Inks.Red);
            break;
        case 4:
        case 5:
            P.setRenderHint(QPainter::Antialiasing);
            DrawPage(P, QRectF(1.5, 0.5, 13, 15), Inks);
            // The letters' rectangle starts at 4 rather than at the page's top, which moves them
            // down, away from the fold.
            DrawLetters(P, QRectF(1, 4, 14, 11), Index == 4 ? "VA" : "FU", Inks.Blue);
            break;
        default:
            break;
    }
    return Pixmap;
}
