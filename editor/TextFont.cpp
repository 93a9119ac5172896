/*
 * Sets the text control's font from a chosen family and pixel size, scaled by a zoom percentage.
 * The setters change Chosen or Percent and then call Apply, which works the font out from both, so
 * stored family, size and zoom can be restored in any order. Chosen holds the size before zoom, so
 * zooming in and out again adds up no rounding.
 */
#include "TextFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWheelEvent>
#include <algorithm>

#include "ColorMemo.h"
#include "QtText.h"
#include "ZoomSteps.h"

namespace {

constexpr const char* DesignFamily = "Courier New";
constexpr int DesignPixels = 12;
// One notch of a mouse wheel.
constexpr int Notch = 120;

QFont PixelFontOf(const TFontChoice& Choice, int Pixels) {
    QFont Font(ToQString(Choice.Family));
    Font.setPixelSize(Pixels);
    return Font;
}

}  // namespace

TTextFont::TTextFont(TColorMemoBase& Memo, TUiServices& Ui)
    : Memo(Memo), Ui(Ui), Percent(DefaultZoom) {
    Memo.Widget().viewport()->installEventFilter(this);
    Apply();
}

// The design font resolves through the system's font aliases (Liberation
// Mono stands in for it on Linux); it counts as installed when what it
// resolves to has a fixed pitch.
TFontChoice TTextFont::DefaultChoice() {
    QFont Design(DesignFamily);
    Design.setPixelSize(DesignPixels);
    if (QFontInfo(Design).fixedPitch()) return {DesignFamily, DesignPixels};
    return {ToUtf8(QFontDatabase::systemFont(QFontDatabase::FixedFont).family()), DesignPixels};
}

void TTextFont::SetChoice(const TFontChoice& Choice) {
    Chosen = Choice;
    Apply();
}

void TTextFont::SetZoom(int Zoom) {
    if (!IsZoomStep(Zoom) || Zoom == Percent) return;
    Percent = Zoom;
    Apply();
}

void TTextFont::ZoomIn() { SetZoom(ZoomedIn(Percent)); }
void TTextFont::ZoomOut() { SetZoom(ZoomedOut(Percent)); }
void TTextFont::ResetZoom() { SetZoom(DefaultZoom); }

void TTextFont::ChooseFont() {
    // The dialog starts from the size seen on screen, and the size picked is meant as seen too.
    // Percent therefore goes back to the default, or the zoom would be applied to it a second
    // time.
    const std::optional<TFontChoice> Picked =
        Ui.ChooseFont({Chosen.Family, ZoomedPixelSize(Chosen.PixelSize, Percent)});
    if (!Picked) return;
    Chosen = {Picked->Family, std::clamp(Picked->PixelSize, MinFontPixels, MaxFontPixels)};
    Percent = DefaultZoom;
    Apply();
}

void TTextFont::SetFamilyText(const std::string& Family) {
    // The design family is accepted by name because an alias may stand in for it without being
    // listed as a family. An empty or unknown name falls back to the default family and leaves the
    // size alone.
    const bool Known =
        !Family.empty() && (Family == DesignFamily || QFontDatabase::hasFamily(ToQString(Family)));
    Chosen.Family = Known ? Family : DefaultChoice().Family;
    Apply();
}

void TTextFont::SetSizeText(const std::string& Size) {
    Chosen.PixelSize = ParseFontPixels(Size, DesignPixels);
    Apply();
}

void TTextFont::SetZoomText(const std::string& Zoom) {
    Percent = ParseZoom(Zoom);
    Apply();
}

bool TTextFont::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched != Memo.Widget().viewport() || Event->type() != QEvent::Wheel)
        return QObject::eventFilter(Watched, Event);
    const auto& Wheel = static_cast<const QWheelEvent&>(*Event);
    if (!(Wheel.modifiers() & Qt::ControlModifier)) return QObject::eventFilter(Watched, Event);
    // Fine-grained wheels send parts of a notch, so the remainder is carried over: three turns of
    // 50 make 150, which zooms in once and leaves 30.
    WheelRest += Wheel.angleDelta().y();
    for (; WheelRest >= Notch; WheelRest -= Notch) ZoomIn();
    for (; WheelRest <= -Notch; WheelRest += Notch) ZoomOut();
    return true;
}

void TTextFont::Apply() {
    const QFont Font = PixelFontOf(Chosen, ZoomedPixelSize(Chosen.PixelSize, Percent));
    // Different zoom steps can round to the same pixel size; an equal font is not set again.
    if (Font != Memo.Widget().font()) Memo.Widget().setFont(Font);
}
