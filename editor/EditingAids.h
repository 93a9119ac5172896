#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <Qt>

class QComboBox;
class QWidget;
class TEditControl;
class TLanguageColouring;
class TListView;
class TUiServices;

// The editing aids: the indentation Enter keeps and the brackets change,
// comments toggled on lines (Ctrl+/), the jump to a bracket's partner
// (Ctrl+M), the find box with its history (cboFindings; the finding is the
// find bar's), the script copied as an HTML block and the completion box
// (Popupbox).
class TEditingAids {
  public:
    // The find box is a child of Toolbar, the completion box of TextPanel.
    TEditingAids(QWidget& Toolbar, QWidget& TextPanel, TEditControl& Text, TUiServices& Ui);

    QComboBox* FindBox() const { return cboFindings; }
    TListView* CompletionBox() const { return Popupbox; }

    // The lexer that tells code brackets from text; without one, Enter keeps
    // the line's indentation alone.
    void SetLexer(TLanguageColouring* Value) { Lexer = Value; }

    void ColorMemoKeyPress(char16_t& Key);
    void ColorMemoKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void HTMLBtnClick();
    // Saves the text as a standalone HTML page, coloured as the language
    // colouring shows it; FileName is the document's (empty for a new one).
    void ExportHtmlBtnClick(const std::string& FileName);
    void PopupboxClick();

  private:
    std::u16string GetLineIndent() const;
    void BreakLine();
    // Types Key, a closing bracket, one level further out when it is the
    // first thing on its line; false when it is not.
    bool TypeOutdented(char16_t Key);
    // Ctrl+/: the selected lines, or the caret's, commented out or back in.
    void ToggleComments();
    std::u16string IndentUnit() const;
    // Ctrl+M: the caret to the partner of the bracket beside it.
    void JumpToPartner();

    TEditControl& Text;
    TUiServices& Ui;
    TLanguageColouring* Lexer = nullptr;
    QComboBox* cboFindings = nullptr;
    TListView* Popupbox = nullptr;
};
