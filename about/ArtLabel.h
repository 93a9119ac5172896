#pragma once

#include <QColor>
#include <QFlags>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <vector>

#include "Color.h"

// A caption drawn with effects: a drop shadow and a raised 3-D edge, left
// justified. The picture is made off screen first; when transparent only the
// caption's own pixels reach the parent.
class TArtLabel : public QWidget {
    Q_OBJECT

  public:
    enum TArtEffect { as3DRaise = 0x1, asShadow = 0x2 };
    Q_DECLARE_FLAGS(TArtStyle, TArtEffect)

    explicit TArtLabel(QWidget* Parent = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Text) { Repaint(FCaption, Text); }
    TArtStyle ArtStyle() const { return FArtStyle; }
    void SetArtStyle(TArtStyle Style) { Repaint(FArtStyle, Style); }
    // The fill behind the caption, and the base of the 3-D shades.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Repaint(FColor, Value); }
    TColor FontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { Repaint(FFontColor, Value); }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { Repaint(FShadowColor, Value); }
    // How far right and down the shadow falls, in pixels.
    int ShadowLength() const { return FShadowLength; }
    void SetShadowLength(int Pixels) { Repaint(FShadowLength, Pixels); }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { Repaint(FTransparent, Value); }

  protected:
    void paintEvent(QPaintEvent* Event) override;

  private:
    // Every setting changes the picture.
    template <class T>
    void Repaint(T& Setting, const T& Value) {
        Setting = Value;
        update();
    }

    struct TCaptionCopy {
        QPoint Offset;
        QColor Ink;
    };

    // The copies of the caption in drawing order, the last one on top.
    std::vector<TCaptionCopy> CaptionCopies() const;
    QFont CaptionFont() const;
    QPoint CaptionPlace() const;
    QImage Picture() const;

    QString FCaption;
    TArtStyle FArtStyle;
    TColor FColor = clWhite;
    TColor FFontColor = clBlack;
    TColor FShadowColor = clGray;
    int FShadowLength = 2;
    bool FTransparent = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TArtLabel::TArtStyle)
