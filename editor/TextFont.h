#pragma once

#include <QObject>
#include <string>

#include "UiServices.h"

class TColorMemoBase;

// The text area's font: the one chosen (the design font, Courier New 12 px,
// where it is installed; the system's fixed font otherwise) and the zoom
// over it. Ctrl+wheel over the text zooms a step per notch; the tab stops,
// the line numbers and the hot spots follow the font as the control lays
// the text out anew. A font chosen in the dialog is shown as chosen: the
// zoom goes back to 100.
class TTextFont : public QObject {
  public:
    TTextFont(TColorMemoBase& Memo, TUiServices& Ui);

    static TFontChoice DefaultChoice();

    const TFontChoice& Choice() const { return Chosen; }
    void SetChoice(const TFontChoice& Choice);
    int Zoom() const { return Percent; }
    // A zoom that is no step leaves the zoom as it is.
    void SetZoom(int Zoom);
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    // The font dialog, offering the font as the text area shows it now.
    void ChooseFont();

    // The settings as they are kept: a family the system does not know, a
    // size out of range or a zoom that is no step gives the default.
    std::string FamilyText() const { return Chosen.Family; }
    void SetFamilyText(const std::string& Family);
    std::string SizeText() const { return std::to_string(Chosen.PixelSize); }
    void SetSizeText(const std::string& Size);
    std::string ZoomText() const { return std::to_string(Percent); }
    void SetZoomText(const std::string& Zoom);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void Apply();

    TColorMemoBase& Memo;
    TUiServices& Ui;
    TFontChoice Chosen = DefaultChoice();
    int Percent;
    // What a smooth wheel has turned short of a notch.
    int WheelRest = 0;
};
