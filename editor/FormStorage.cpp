#include "FormStorage.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <exception>

#include "SettingsStore.h"
#include "StrToInt.h"
#include "TextUtil.h"
#include "UiServices.h"

namespace {

// The placement flag saying a minimized window comes back maximized.
constexpr int RestoreToMaximized = 2;

enum TShowCmd { ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };

std::string Join(std::initializer_list<int> Values) {
    std::string Out;
    for (const int Value : Values) {
        if (!Out.empty()) Out += ',';
        Out += std::to_string(Value);
    }
    return Out;
}

QMargins FrameOf(const QWidget& Form) {
    const QWindow* Window = Form.windowHandle();
    return Window ? Window->frameMargins() : QMargins();
}

int FlagsOf(const QWidget& Form) {
    const Qt::WindowStates State = Form.windowState();
    return State.testFlag(Qt::WindowMinimized) && State.testFlag(Qt::WindowMaximized)
               ? RestoreToMaximized
               : 0;
}

int ShowCmdOf(const QWidget& Form) {
    if (Form.isMinimized()) return ShowMinimized;
    if (Form.isMaximized()) return ShowMaximized;
    return ShowNormal;
}

// Minimized position, then maximized position; -1 where the window system
// keeps none (X11 has no icon positions).
std::string MinMaxPosOf(const QWidget& Form) {
    const QPoint Max = Form.isMaximized() ? Form.frameGeometry().topLeft() : QPoint(-1, -1);
    return Join({-1, -1, Max.x(), Max.y()});
}

// Left, top, right and bottom of the normal (restored) outer rectangle.
std::string NormPosOf(const QWidget& Form) {
    QRect Normal = Form.normalGeometry();
    if (Normal.isEmpty()) Normal = Form.geometry();
    const QRect Outer = Normal.marginsAdded(FrameOf(Form));
    return Join(
        {Outer.left(), Outer.top(), Outer.left() + Outer.width(), Outer.top() + Outer.height()});
}

std::string ScreenSuffixOf(const QWidget& Form) {
    const QScreen* Screen = Form.screen();
    const QSize Size = Screen ? Screen->geometry().size() : QSize();
    return "(" + std::to_string(Size.width()) + "x" + std::to_string(Size.height()) + ")";
}

}  // namespace

TFormStorage::TFormStorage(QWidget& Form, TSettingsStore& Store, TUiServices& Ui,
                           std::string Section)
    : Form(Form), Store(Store), Ui(Ui), Section(std::move(Section)) {}

void TFormStorage::AddStoredProp(TStoredProp Prop) { Props.push_back(std::move(Prop)); }

void TFormStorage::SetStoreHooks(TStoreHook Restore, TStoreHook Save) {
    RestoreHook = std::move(Restore);
    SaveHook = std::move(Save);
}

void TFormStorage::FormShow() {
    if (Shown) return;
    Shown = true;
    Restore();
}

void TFormStorage::FormCloseQuery() {
    if (IsRestored) Save(false);
}

void TFormStorage::FormDestroy() {
    if (IsRestored && !SavedSinceRestore) Save(true);
}

bool TFormStorage::Restored() const { return IsRestored; }

void TFormStorage::Restore() {
    Store.Open();
    try {
        if (RestoreHook) RestoreHook(Store);
    } catch (const std::exception& Error) {
        // Nothing more is restored, and so nothing is saved in this run.
        Ui.ShowError(Error.what());
        return;
    }
    for (const TStoredProp& Prop : Props) {
        try {
            const std::string Text =
                Store.ReadString(Section, Prop.Name).value_or(std::to_string(Prop.Get()));
            Prop.Set(StrToIntDef(TrimBlanks(Text), 0));
        } catch (const std::exception&) {
            // A value of another type leaves the size as it is.
        }
    }
    IsRestored = true;
    SavedSinceRestore = false;
}

void TFormStorage::Save(bool Destroying) {
    try {
        Store.Open();
        WritePlacement(Destroying);
        if (SaveHook) SaveHook(Store);
        for (const TStoredProp& Prop : Props) WriteValue(Prop.Name, std::to_string(Prop.Get()));
        Store.Flush();
    } catch (const std::exception& Error) {
        // The rest of this save is skipped; the close goes on.
        Ui.ShowError(Error.what());
    }
    // Noted also after a failure, so that the destruction does not try again.
    SavedSinceRestore = true;
}

void TFormStorage::WritePlacement(bool Destroying) {
    const std::string Suffix = ScreenSuffixOf(Form);
    const std::string MinMaxPos = MinMaxPosOf(Form);
    const std::string NormPos = NormPosOf(Form);
    WriteValue("Flags", std::to_string(FlagsOf(Form)));
    WriteValue("ShowCmd", std::to_string(ShowCmdOf(Form)));
    WriteValue("MinMaxPos" + Suffix, MinMaxPos);
    WriteValue("MinMaxPos", MinMaxPos);
    WriteValue("NormPos" + Suffix, NormPos);
    WriteValue("NormPos", NormPos);
    WriteValue("Visible", Destroying ? "1" : "0");
}

void TFormStorage::WriteValue(const std::string& Name, const std::string& Value) {
    Store.WriteString(Section, Name, Value);
}
