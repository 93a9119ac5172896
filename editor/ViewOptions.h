#pragma once

#include <QObject>
#include <memory>
#include <vector>

class QAction;
class TCaretLineBand;
class TColorMemoBase;
class TFormStorage;
class TLineNumberGutter;
class TTextAreaMenu;
class TTextFont;
class TUiServices;

// How the text area shows the text: the line numbers, the caret's line
// band, the font and the zoom, with their entries in the text area's menu
// and their settings kept between runs (LineNumbers and CaretLine "on" or
// "off", TextFont the family, TextFontSize in pixels, TextZoom in percent).
class TViewOptions : public QObject {
  public:
    TViewOptions(TColorMemoBase& Memo, TUiServices& Ui);
    ~TViewOptions() override;

    TLineNumberGutter& Gutter() const { return *Numbers; }
    TCaretLineBand& Band() const { return *CaretBand; }
    TTextFont& Font() const { return *TextFont; }

    // After a separator, the options' own entries, then the zoom commands
    // (the window gives them their keys).
    void AddToMenu(TTextAreaMenu& Menu, const std::vector<QAction*>& ZoomCommands);
    void Remember(TFormStorage& Storage);

  private:
    QAction* AddToggle(const char* Name, const QString& Caption,
                       void (TViewOptions::*Follow)(bool));
    void ShowLineNumbers(bool On);
    void ShowCaretLine(bool On);

    TColorMemoBase& Memo;
    std::unique_ptr<TLineNumberGutter> Numbers;
    std::unique_ptr<TCaretLineBand> CaretBand;
    std::unique_ptr<TTextFont> TextFont;
    QAction* LineNumbers = nullptr;
    QAction* CaretLine = nullptr;
    QAction* ChooseFont = nullptr;
};
