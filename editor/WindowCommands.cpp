/*
 * Makes each command a QAction of the window, so that a shortcut, a toolbar button and the event
 * filter all end in the same trigger and the same handler. The filter watches the text area and
 * the find box for key presses that reach them instead of firing a shortcut, and looks them up
 * among the registered commands. In the find box, Enter and Escape are tried before that lookup.
 */
#include "WindowCommands.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <optional>
#include <string>

#include "FormParts.h"
#include "GoToLine.h"
#include "HandlerEdge.h"
#include "JumpInView.h"
#include "TextArea.h"
#include "UiServices.h"

namespace {

QKeySequence KeyOf(const QKeyEvent& Key) {
    // A key of the keypad is the same command as its twin.
    return QKeySequence(
        QKeyCombination(Key.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(Key.key())));
}

bool IsEnter(const QKeyEvent& Key) {
    return Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter;
}

std::string LinePrompt(std::int32_t LineCount) {
    // An empty text may count no lines; the prompt then still offers the range 1-1.
    return "Line (1-" + std::to_string(std::max(LineCount, 1)) + "), or line:column:";
}

}  // namespace

TWindowCommands::TWindowCommands(QWidget& Window, TTextArea& Text, QComboBox& FindBox,
                                 TUiServices& Ui)
    : QObject(&Window), Window(Window), Text(Text), FindBox(FindBox), Ui(Ui) {
    Add("FindCommand", "Find", {QKeySequence::Find}, [this] { Find(); });
    Add("GoToLineCommand", "Go to line", {QKeySequence(Qt::CTRL | Qt::Key_G)},
        [this] { GoToLine(); });
    // Exactly the way the window closes, unsaved-changes prompt and all.
    Add("QuitCommand", "Quit", {QKeySequence(Qt::CTRL | Qt::Key_Q)},
        [this] { this->Window.close(); });
    Add("RedoCommand", "Redo", {QKeySequence(Qt::CTRL | Qt::Key_Y)}, [this] { this->Text.Redo(); });
    Text.Widget().installEventFilter(this);
    FindBox.installEventFilter(this);
    // An event filter sees only the object it is installed on, and the line edit of an editable
    // combo box is a widget of its own. A box that is not editable has none.
    if (QLineEdit* Edit = FindBox.lineEdit()) Edit->installEventFilter(this);
}

// Handler is kept by value in the connection, so it may outlive the caller's copy, but whatever it
// captures must live as long as the command can be triggered.
QAction* TWindowCommands::Add(const char* Name, const QString& Caption,
                              const QList<QKeySequence>& Keys, THandler Handler,
                              QToolButton* Button) {
    auto* Command = Named(new QAction(Caption, &Window), Name);
    Command->setShortcuts(Keys);
    Command->setShortcutContext(Qt::WindowShortcut);
    connect(Command, &QAction::triggered, this,
            [this, Handler = std::move(Handler)] { RunHandler(Ui, Handler); });
    // A shortcut works only while its action belongs to a widget; adding it to the window makes
    // the whole window its scope.
    Window.addAction(Command);
    // The order of adding counts: where two enabled commands share a key, CommandOn gives the one
    // added first.
    Commands.push_back(Command);
    if (Button) {
        // The click goes through the action, so a disabled command does not run from its button
        // either.
        connect(Button, &QToolButton::clicked, Command, &QAction::trigger);
        if (!Keys.isEmpty())
            Button->setToolTip(Button->toolTip() + " (" +
                               Keys.first().toString(QKeySequence::NativeText) + ")");
    }
    return Command;
}

// Until this is called both pointers are null, and Enter in the find box is handled as an ordinary
// key.
void TWindowCommands::SetFindBoxCommands(QAction* Next, QAction* Previous) {
    FindNext = Next;
    FindPrevious = Previous;
}

bool TWindowCommands::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress) return QObject::eventFilter(Watched, Event);
    const auto& Key = static_cast<const QKeyEvent&>(*Event);
    if (Watched != &Text.Widget() && RunFindBoxKey(Key)) return true;
    // A key the control claimed for itself before the window's keys were
    // looked at, that is a command all the same.
    if (QAction* Command = CommandOn(Key)) {
        Command->trigger();
        // True stops the event here, so the control does not also act on the key.
        return true;
    }
    return QObject::eventFilter(Watched, Event);
}

bool TWindowCommands::RunFindBoxKey(const QKeyEvent& Key) {
    // The Enter key of the keypad arrives with the keypad modifier set; without this mask it would
    // match neither case below.
    const Qt::KeyboardModifiers Modifiers = Key.modifiers() & ~Qt::KeypadModifier;
    if (Key.key() == Qt::Key_Escape && Modifiers == Qt::NoModifier) {
        Text.Widget().setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    if (!IsEnter(Key)) return false;
    QAction* Command = Modifiers == Qt::NoModifier      ? FindNext
                       : Modifiers == Qt::ShiftModifier ? FindPrevious
                                                        : nullptr;
    // Enter with other modifiers, such as Ctrl+Enter, is not taken here and goes on to the command
    // lookup.
    if (!Command) return false;
    Command->trigger();
    return true;
}

QAction* TWindowCommands::CommandOn(const QKeyEvent& Key) const {
    const QKeySequence Pressed = KeyOf(Key);
    // The whole sequence must match, so Ctrl+Shift+G does not run a command on Ctrl+G. The key of
    // a disabled command is left to the control.
    for (QAction* Command : Commands)
        if (Command->isEnabled() && Command->shortcuts().contains(Pressed)) return Command;
    return nullptr;
}

void TWindowCommands::Find() {
    if (OnFind) return OnFind();
    FindBox.setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it.
    if (QLineEdit* Edit = FindBox.lineEdit()) Edit->selectAll();
}

void TWindowCommands::GoToLine() {
    const std::optional<std::string> Typed = Ui.AskLine(LinePrompt(Text.LineCount()));
    if (!Typed) return;
    // Anything that is no line number is ignored, as a cancel is.
    const std::optional<TTypedPlace> Place = ParseTypedPlace(*Typed);
    if (!Place) return;
    // LineLength takes a position in the text rather than a line number, hence the LineIndex call
    // inside. The clamped column is then an offset from the start of its line, and the sum below
    // is the position to jump to.
    const TTextPlace At = ClampToText(*Place, Text.LineCount(), [this](std::int32_t Line) {
        return Text.LineLength(Text.LineIndex(Line));
    });
    JumpTo(Text, Text.LineIndex(At.Line) + At.Column, 0);
    Text.SetFocus();
}
