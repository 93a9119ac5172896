#include "FormStorage.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <exception>
#include <optional>
#include <vector>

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

// Left, top, right and bottom of the normal (restored) outer rectangle: the
// one last seen in the normal state while the window is maximized or
// minimized.
std::string NormPosOf(const QWidget& Form, const QRect& NormalPlace) {
    QRect Outer = NormalPlace;
    if (Outer.isEmpty() || (!Form.isMaximized() && !Form.isMinimized())) {
        QRect Normal = Form.normalGeometry();
        if (Normal.isEmpty()) Normal = Form.geometry();
        Outer = Normal.marginsAdded(FrameOf(Form));
    }
    return Join(
        {Outer.left(), Outer.top(), Outer.left() + Outer.width(), Outer.top() + Outer.height()});
}

// Four whole numbers separated by commas, as Join writes them.
std::optional<std::vector<int>> SplitFour(const std::string& Text) {
    std::vector<int> Values;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t Comma = Text.find(',', Start);
        const std::string Part =
            Text.substr(Start, Comma == std::string::npos ? std::string::npos : Comma - Start);
        try {
            Values.push_back(StrToInt(TrimBlanks(Part)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (Comma == std::string::npos) break;
        Start = Comma + 1;
    }
    if (Values.size() != 4) return std::nullopt;
    return Values;
}

// Left, top, right and bottom as NormPosOf writes them; none for a text
// that holds no rectangle.
std::optional<QRect> ParseNormPos(const std::string& Text) {
    const std::optional<std::vector<int>> Values = SplitFour(Text);
    if (!Values) return std::nullopt;
    const QRect Rect(QPoint((*Values)[0], (*Values)[1]),
                     QSize((*Values)[2] - (*Values)[0], (*Values)[3] - (*Values)[1]));
    if (Rect.width() <= 0 || Rect.height() <= 0) return std::nullopt;
    return Rect;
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

void TFormStorage::SetPlacementHook(TPlacementHook Hook) { PlacementHook = std::move(Hook); }

void TFormStorage::AddStoredText(TStoredText Text) { Texts.push_back(std::move(Text)); }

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

void TFormStorage::NoteNormalPlace(const QRect& Outer) { NormalPlace = Outer; }

void TFormStorage::Restore() {
    Store.Open();
    try {
        if (RestoreHook) RestoreHook(Store);
    } catch (const std::exception& Error) {
        // Nothing more is restored, and so nothing is saved in this run.
        Ui.ShowError(Error.what());
        return;
    }
    RestorePlacement();
    for (const TStoredProp& Prop : Props) {
        try {
            const std::optional<std::string> Text = Store.ReadString(Section, Prop.Name);
            // A size that is no whole number leaves the size as it is.
            if (Text) Prop.Set(StrToInt(TrimBlanks(*Text)));
        } catch (const std::exception&) {
            // So does a value of another type.
        }
    }
    for (const TStoredText& Text : Texts) {
        try {
            if (const std::optional<std::string> Value = Store.ReadString(Section, Text.Name))
                Text.Set(*Value);
        } catch (const std::exception&) {
            // A value of another type leaves the option as it is.
        }
    }
    IsRestored = true;
    SavedSinceRestore = false;
}

void TFormStorage::RestorePlacement() {
    if (!PlacementHook) return;
    try {
        // The rectangle stored for this screen's size first, then the last one.
        std::optional<QRect> Normal;
        for (const std::string& Name : {"NormPos" + ScreenSuffixOf(Form), std::string("NormPos")})
            if (!Normal)
                if (const std::optional<std::string> Text = Store.ReadString(Section, Name))
                    Normal = ParseNormPos(*Text);
        if (!Normal) return;
        const std::string ShowCmd = Store.ReadString(Section, "ShowCmd").value_or("");
        PlacementHook({*Normal, StrToIntDef(TrimBlanks(ShowCmd), ShowNormal) == ShowMaximized});
    } catch (const std::exception&) {
        // A value of another type: the window keeps its design placement.
    }
}

void TFormStorage::Save(bool Destroying) {
    try {
        Store.Open();
        WritePlacement(Destroying);
        if (SaveHook) SaveHook(Store);
        for (const TStoredProp& Prop : Props) WriteValue(Prop.Name, std::to_string(Prop.Get()));
        for (const TStoredText& Text : Texts) WriteValue(Text.Name, Text.Get());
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
    const std::string NormPos = NormPosOf(Form, NormalPlace);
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
