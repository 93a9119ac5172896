#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <Qt>

class QComboBox;
class QWidget;
class TEditControl;
class TListView;
class TUiServices;

// The editing aids: the indentation Enter keeps, the find box with its
// history (cboFindings; the finding is the find bar's), the script copied as
// an HTML block and the completion box (Popupbox).
class TEditingAids {
  public:
    // The find box is a child of Toolbar, the completion box of TextPanel.
    TEditingAids(QWidget& Toolbar, QWidget& TextPanel, TEditControl& Text, TUiServices& Ui);

    QComboBox* FindBox() const { return cboFindings; }
    TListView* CompletionBox() const { return Popupbox; }

    void ColorMemoKeyPress(char16_t& Key);
    void ColorMemoKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void HTMLBtnClick();
    // Saves the text as a standalone HTML page, coloured as the language
    // colouring shows it; FileName is the document's (empty for a new one).
    void ExportHtmlBtnClick(const std::string& FileName);
    void PopupboxClick();

  private:
    std::u16string GetLineIndent() const;

    TEditControl& Text;
    TUiServices& Ui;
    QComboBox* cboFindings = nullptr;
    TListView* Popupbox = nullptr;
};
