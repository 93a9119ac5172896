/*
 * Ties the view options' menu actions to the objects that carry them out and to the stored
 * settings. The checked state of a toggle is the one record of its option: a click and a restored
 * setting both change it, and the toggled signal then shows or hides the gutter or the caret's
 * band. The font settings have no such state in an action, so they are read from and written to
 * the font object directly.
 */
#include "ViewOptions.h"

#include <QAction>

#include "CaretLineBand.h"
#include "ColorMemo.h"
#include "FormParts.h"
#include "FormStorage.h"
#include "LineNumberGutter.h"
#include "TextAreaMenu.h"
#include "TextFont.h"

namespace {

std::string OnOff(bool On) { return On ? "on" : "off"; }
// Anything but "off" is on, as the options are by default.
bool IsOn(const std::string& Text) { return Text != "off"; }

}  // namespace

TViewOptions::TViewOptions(TColorMemoBase& Memo, TUiServices& Ui)
    : Memo(Memo),
      Numbers(std::make_unique<TLineNumberGutter>(Memo)),
      CaretBand(std::make_unique<TCaretLineBand>(Memo)),
      TextFont(std::make_unique<TTextFont>(Memo, Ui)) {
    LineNumbers = AddToggle("LineNumbers", "Line numbers", &TViewOptions::ShowLineNumbers);
    CaretLine = AddToggle("CaretLine", "Highlight the caret's line", &TViewOptions::ShowCaretLine);
    ChooseFont = Named(new QAction("Font\u2026", &Memo.Widget()), "ChooseFont");
    connect(ChooseFont, &QAction::triggered, this, [this] { TextFont->ChooseFont(); });
}

// The gutter is the memo's child: it goes before the memo does.
TViewOptions::~TViewOptions() = default;

// Follow is a pointer to one of this class's own methods, so both toggles share this wiring and
// differ only in name, caption and the method called.
QAction* TViewOptions::AddToggle(const char* Name, const QString& Caption,
                                 void (TViewOptions::*Follow)(bool)) {
    // The text area's: found by name in the window, as the other entries are.
    auto* Toggle = Named(new QAction(Caption, &Memo.Widget()), Name);
    Toggle->setCheckable(true);
    // Checked before the signal is connected, so Follow does not run while the constructor is
    // still at work.
    Toggle->setChecked(true);
    connect(Toggle, &QAction::toggled, this, [this, Follow](bool On) { (this->*Follow)(On); });
    return Toggle;
}

void TViewOptions::ShowLineNumbers(bool On) { Numbers->SetShown(On); }
void TViewOptions::ShowCaretLine(bool On) { CaretBand->SetShown(On); }

void TViewOptions::AddToMenu(TTextAreaMenu& Menu, const std::vector<QAction*>& ZoomCommands) {
    // The text area's widget owns the separator as its parent. A new one is made on each call, so
    // a second call would add a second separator.
    auto* Separator = new QAction(&Memo.Widget());
    Separator->setSeparator(true);
    Menu.AddAction(Separator);
    Menu.AddAction(LineNumbers);
    Menu.AddAction(CaretLine);
    Menu.AddAction(ChooseFont);
    for (QAction* Command : ZoomCommands) Menu.AddAction(Command);
}

void TViewOptions::Remember(TFormStorage& Storage) {
    // Restoring "off" unchecks the action, and its signal hides the gutter. Restoring "on" over a
    // checked action emits nothing, as QAction signals only a real change. The callbacks hold this
    // object, so it must be alive whenever the storage runs them.
    Storage.AddStoredText(
        {"LineNumbers", [this] { return OnOff(LineNumbers->isChecked()); },
         [this](const std::string& Value) { LineNumbers->setChecked(IsOn(Value)); }});
    Storage.AddStoredText(
        {"CaretLine", [this] { return OnOff(CaretLine->isChecked()); },
         [this](const std::string& Value) { CaretLine->setChecked(IsOn(Value)); }});
    Storage.AddStoredText({"TextFont", [this] { return TextFont->FamilyText(); },
                           [this](const std::string& Value) { TextFont->SetFamilyText(Value); }});
    Storage.AddStoredText({"TextFontSize", [this] { return TextFont->SizeText(); },
                           [this](const std::string& Value) { TextFont->SetSizeText(Value); }});
    Storage.AddStoredText({"TextZoom", [this] { return TextFont->ZoomText(); },
                           [this](const std::string& Value) { TextFont->SetZoomText(Value); }});
}
