#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMainWindow;
class QToolBar;
class QToolButton;
class TEditControl;
class TTextMatcher;
class TUiServices;

// Find and replace around the toolbar's find box (which keeps its history of
// found texts): a bar at the foot of the window with Match case, Whole word,
// Regular expression, Find previous and a Replace field with Replace and
// Replace all. Find next and Find previous go round the end of the text and
// say so; a search that finds nothing turns the box red and says "Not
// found"; a regular expression that does not compile turns it red with the
// fault as its hint. Replace all is one undo step.
class TFindBar {
  public:
    // The bar is Window's; FindBox the toolbar's find box.
    TFindBar(QMainWindow& Window, QComboBox& FindBox, TEditControl& Text, TUiServices& Ui);
    ~TFindBar();

    QToolBar* Bar() const { return FindBar; }
    // Where the next search starts: one past the last match's first
    // character, 0 for the top.
    std::int32_t FindPos() const { return Pos; }
    void SetFindPos(std::int32_t Value) { Pos = Value; }
    // A short note for the user: a miss, a wrap, a count.
    void SetOnNote(std::function<void(const std::string&)> Handler) { OnNote = std::move(Handler); }
    // Whether the box shows the last search as a miss or a bad pattern.
    bool ShowsMiss() const { return Missed; }

    // The bar shown; the find box (ShowFind) or the replace field
    // (ShowReplace, once there is something to find) focused with its text
    // selected.
    void ShowFind();
    void ShowReplace();
    void FindNext();
    void FindPrevious();
    // The selected match replaced, then the next one found.
    void Replace();
    void ReplaceAll();

  private:
    QCheckBox* AddOption(QBoxLayout& Row, const char* Name, const QString& Caption);
    QToolButton* AddButton(QBoxLayout& Row, const char* Name, const QString& Caption,
                           void (TFindBar::*Handler)());
    // The matcher for the box's text and the options; none (the box shows why)
    // when there is nothing to search for or the pattern is bad.
    std::unique_ptr<TTextMatcher> Matcher();
    void Find(bool Forward, bool FocusText);
    void ShowMiss(bool Miss, const QString& Why = {});
    void Note(const std::string& Text) const;
    void KeepInHistory();

    QComboBox& FindBox;
    TEditControl& Text;
    TUiServices& Ui;
    QToolBar* FindBar = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWord = nullptr;
    QCheckBox* RegularExpression = nullptr;
    QLineEdit* ReplaceBox = nullptr;
    std::int32_t Pos = 0;
    bool Missed = false;
    QString FindBoxHint;
    QColor NormalBase;
    std::function<void(const std::string&)> OnNote;
};
