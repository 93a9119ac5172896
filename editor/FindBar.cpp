/*
 * Builds a two-row find and replace bar and runs its searches over the text control, for the text
 * in the toolbar's find box. Each command first makes a matcher from that text and the option
 * boxes and gives up when it gets none; it then works on a fresh copy of the whole text. Pos
 * carries the place from one search to the next, counted in UTF-16 units. ShowMiss puts the
 * outcome into the box's colour and hint, and Note passes a short message to the handler, if one
 * is set.
 */
#include "FindBar.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QStringView>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "EditControl.h"
#include "FindHistory.h"
#include "FormParts.h"
#include "HandlerEdge.h"
#include "JumpInView.h"
#include "QtText.h"
#include "RegexMatcher.h"
#include "TextSearch.h"

namespace {

const QColor MissColour(255, 200, 200);

// Folds one UTF-16 unit at a time, so the length never changes: ß stays ß rather than becoming ss,
// and the halves of a surrogate pair stay as they are.
char16_t FoldCase(char16_t C) {
    return static_cast<char16_t>(QChar::toCaseFolded(static_cast<char32_t>(C)));
}

// Half of a surrogate pair is no letter here, so a letter outside the basic plane does not count
// as a name character.
bool IsNameChar(char16_t C) {
    return C == u'_' || C == u'$' || QChar::isLetterOrNumber(static_cast<char32_t>(C));
}

bool SameTextIgnoringCase(std::u16string_view A, std::u16string_view B) {
    return QStringView(A.data(), static_cast<qsizetype>(A.size()))
               .compare(QStringView(B.data(), static_cast<qsizetype>(B.size())),
                        Qt::CaseInsensitive) == 0;
}

}  // namespace

// Qt's parents own the widgets, so the raw pointers kept here are never deleted by this class. The
// connections end with FindBar, but their lambdas hold this object, so it must live as long as the
// bar can still send signals.
TFindBar::TFindBar(QMainWindow& Window, QComboBox& FindBox, TEditControl& Text, TUiServices& Ui)
    : FindBox(FindBox), Text(Text), Ui(Ui) {
    FindBar = Named(new QToolBar(QStringLiteral("Find and replace"), &Window), "FindBar");
    FindBar->setMovable(false);
    FindBar->setFloatable(false);
    Window.addToolBar(Qt::BottomToolBarArea, FindBar);
    // Two rows, so that the window's narrow design width shows every part.
    auto* Panel = new QWidget(FindBar);
    Panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* Rows = new QVBoxLayout(Panel);
    Rows->setContentsMargins(0, 0, 0, 0);
    Rows->setSpacing(2);
    auto* Options = new QHBoxLayout;
    auto* Replacing = new QHBoxLayout;
    Rows->addLayout(Options);
    Rows->addLayout(Replacing);
    MatchCase = AddOption(*Options, "MatchCaseBox", QStringLiteral("Match &case"));
    WholeWord = AddOption(*Options, "WholeWordBox", QStringLiteral("&Whole word"));
    RegularExpression =
        AddOption(*Options, "RegularExpressionBox", QStringLiteral("Regular e&xpression"));
    AddButton(*Options, "FindPreviousBtn", QStringLiteral("Find pre&vious"),
              &TFindBar::FindPrevious);
    Options->addStretch();
    ReplaceBox = Named(new QLineEdit(Panel), "ReplaceBox");
    ReplaceBox->setPlaceholderText(QStringLiteral("Replace with"));
    Replacing->addWidget(ReplaceBox, 1);
    // Enter in the field does what the Replace button does. Inside the lambda the member must be
    // written this->Ui, because the constructor's parameter of the same name hides it.
    QObject::connect(ReplaceBox, &QLineEdit::returnPressed, FindBar,
                     [this] { RunHandler(this->Ui, [this] { Replace(); }); });
    AddButton(*Replacing, "ReplaceBtn", QStringLiteral("&Replace"), &TFindBar::Replace);
    AddButton(*Replacing, "ReplaceAllBtn", QStringLiteral("Replace &all"), &TFindBar::ReplaceAll);
    FindBar->addWidget(Panel);
    // Escape in the bar puts it away, as it came, and goes back to the text.
    auto* Back = new QAction(Panel);
    Back->setShortcut(Qt::Key_Escape);
    // Escape acts only while the focus is in Panel or one of its children; in the text it keeps
    // its other uses.
    Back->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Panel->addAction(Back);
    QObject::connect(Back, &QAction::triggered, FindBar, [this] {
        FindBar->hide();
        this->Text.SetFocus();
    });
    FindBar->hide();

    // Hint and colour are taken before any miss can change them, since ShowMiss goes back to these
    // two values.
    FindBoxHint = FindBox.toolTip();
    if (const QLineEdit* Edit = FindBox.lineEdit())
        NormalBase = Edit->palette().color(QPalette::Base);
    // A changed text or option is a new search: the box forgets the last miss.
    QObject::connect(&FindBox, &QComboBox::editTextChanged, FindBar, [this] { ShowMiss(false); });
}

TFindBar::~TFindBar() = default;

// The new box has no parent until Row takes it in; Row already belongs to Panel's layout, so Panel
// becomes its owner.
QCheckBox* TFindBar::AddOption(QBoxLayout& Row, const char* Name, const QString& Caption) {
    auto* Option = Named(new QCheckBox(Caption), Name);
    Row.addWidget(Option);
    QObject::connect(Option, &QCheckBox::toggled, FindBar, [this] { ShowMiss(false); });
    return Option;
}

QToolButton* TFindBar::AddButton(QBoxLayout& Row, const char* Name, const QString& Caption,
                                 void (TFindBar::*Handler)()) {
    auto* Button = Named(new QToolButton, Name);
    Button->setText(Caption);
    Row.addWidget(Button);
    QObject::connect(Button, &QToolButton::clicked, FindBar,
                     [this, Handler] { RunHandler(Ui, [this, Handler] { (this->*Handler)(); }); });
    return Button;
}

void TFindBar::ShowFind() {
    FindBar->show();
    FindBox.setFocus(Qt::ShortcutFocusReason);
    if (QLineEdit* Edit = FindBox.lineEdit()) Edit->selectAll();
}

void TFindBar::ShowReplace() {
    // Nothing to find yet: what to find comes first.
    if (FindBox.currentText().isEmpty()) {
        ShowFind();
        return;
    }
    // The bar comes first: a field that is still hidden cannot take the keyboard at once.
    FindBar->show();
    ReplaceBox->setFocus(Qt::ShortcutFocusReason);
    ReplaceBox->selectAll();
}

// Made anew for every command, so it cannot lag behind the box or the options. An empty text gives
// none silently; a bad pattern gives none after showing its fault as hint and note. Callers just
// return.
std::unique_ptr<TTextMatcher> TFindBar::Matcher() {
    const QString Pattern = FindBox.currentText();
    if (Pattern.isEmpty()) return nullptr;
    const TFindOptions Options{MatchCase->isChecked(), WholeWord->isChecked()};
    if (!RegularExpression->isChecked())
        return std::make_unique<TPlainMatcher>(ToU16(Pattern), Options, FoldCase, IsNameChar);
    auto Regex = std::make_unique<TRegexMatcher>(Pattern, Options);
    if (Regex->Error().isEmpty()) return Regex;
    ShowMiss(true, Regex->Error());
    Note(ToUtf8(Regex->Error()));
    return nullptr;
}

void TFindBar::FindNext() { Find(true, true); }

void TFindBar::FindPrevious() { Find(false, true); }

// Pos is one past the start of the last match. After a match at 10 it is 11: forwards starts from
// 11, backwards looks before 10. With Pos 0 in a text of 50, backwards starts from 51, so that a
// match at the very end, 50, still lies before it.
void TFindBar::Find(bool Forward, bool FocusText) {
    const std::unique_ptr<TTextMatcher> Searched = Matcher();
    if (!Searched) return;
    const std::u16string Whole = Text.GetTextStr();
    // Backwards from before the last match, or from the end when there is none.
    const std::int32_t From =
        Forward ? Pos : (Pos > 0 ? Pos - 1 : static_cast<std::int32_t>(Whole.size()) + 1);
    const std::optional<TFoundMatch> Found = FindStep(*Searched, Whole, From, Forward);
    // A miss leaves Pos, the selection and the history as they were.
    if (!Found) {
        ShowMiss(true);
        Note("Not found");
        return;
    }
    ShowMiss(false);
    if (Found->Wrapped) Note(Forward ? "Wrapped to the top" : "Wrapped to the bottom");
    if (FocusText) Text.SetFocus();
    JumpTo(Text, Found->Match.Start, Found->Match.Length);
    // One past the start, not past the whole match, so overlapping matches are found too: "aa" in
    // "aaa" matches at 0 and then at 1.
    Pos = Found->Match.Start + 1;
    KeepInHistory();
}

void TFindBar::Replace() {
    const std::unique_ptr<TTextMatcher> Searched = Matcher();
    if (!Searched) return;
    const std::u16string Whole = Text.GetTextStr();
    // Start and length must both agree with the first match from the selection's start. For the
    // pattern "cat", a selection of "cat" is replaced, while one of "cats" only gives way to the
    // next match.
    const TTextMatch Selected{Text.SelStart(), Text.SelLength()};
    // Only a selection that is a match is replaced; any other is just searched from.
    if (Searched->First(Whole, Selected.Start) == Selected) {
        // Worked out before the edit, because Selected counts in the old text.
        const std::u16string With =
            Searched->ReplacementFor(Whole, Selected, ToU16(ReplaceBox->text()));
        Text.SetSelText(With);
        // Past the inserted text, so that it is not searched again: "a" at 5 replaced by "aaa"
        // gives 8. The Find below reads the text afresh and so sees the edit.
        Pos = Selected.Start + static_cast<std::int32_t>(With.size());
    }
    // The focus stays in the bar, for the next Replace.
    Find(true, false);
}

// The new text is worked out whole in memory first; the control is touched only when there was a
// match.
void TFindBar::ReplaceAll() {
    const std::unique_ptr<TTextMatcher> Searched = Matcher();
    if (!Searched) return;
    const TReplacedText Replaced =
        ReplaceAllMatches(*Searched, Text.GetTextStr(), ToU16(ReplaceBox->text()));
    if (Replaced.Count == 0) {
        ShowMiss(true);
        Note("Not found");
        return;
    }
    ShowMiss(false);
    // One edit from the first match to the last: one step to undo.
    Text.SetSelStart(Replaced.Span.Start);
    // The old span is selected and the new one put in its place. With "a" replaced by "bb" in
    // "xaya z", the start is 1, the old length 3 ("aya") and the new length 5 ("bbybb"). The start
    // holds for both texts, as nothing before the first match changes.
    Text.SetSelLength(Replaced.OldSpanLength);
    Text.SetSelText(std::u16string_view(Replaced.Text)
                        .substr(static_cast<std::size_t>(Replaced.Span.Start),
                                static_cast<std::size_t>(Replaced.Span.Length)));
    Pos = 0;
    KeepInHistory();
    Note("Replaced " + std::to_string(Replaced.Count) +
         (Replaced.Count == 1 ? " match" : " matches"));
}

// Without a reason the box gets its first hint back, even for a miss, so the fault of an earlier
// bad pattern does not linger.
void TFindBar::ShowMiss(bool Miss, const QString& Why) {
    Missed = Miss;
    if (QLineEdit* Edit = FindBox.lineEdit()) {
        QPalette Colours = Edit->palette();
        Colours.setColor(QPalette::Base, Miss ? MissColour : NormalBase);
        Edit->setPalette(Colours);
    }
    FindBox.setToolTip(Why.isEmpty() ? FindBoxHint : Why);
}

void TFindBar::Note(const std::string& Text) const {
    if (OnNote) OnNote(Text);
}

// The box's own list is the history and the vector only a copy for the comparison, so a text is
// kept only through addItem. Case is ignored: "Foo" counts as the same text as "foo".
void TFindBar::KeepInHistory() {
    const QString S = FindBox.currentText();
    std::vector<std::u16string> History;
    for (int Index = 0; Index < FindBox.count(); ++Index)
        History.push_back(ToU16(FindBox.itemText(Index)));
    if (AddToFindHistory(History, ToU16(S), SameTextIgnoringCase)) FindBox.addItem(S);
}
