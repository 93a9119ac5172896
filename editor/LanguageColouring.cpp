#include "LanguageColouring.h"

#include <QTimer>
#include <chrono>

#include "ColorMemo.h"
#include "DrawRules.h"
#include "JSEditorRules.h"
#include "JsLexer.h"
#include "JsPalette.h"
#include "ScanText.h"
#include "SchemeWatch.h"

namespace {

// The slice of idle time the index takes at once: short enough that a key
// pressed meanwhile waits no longer than a frame.
constexpr auto IdleSlice = std::chrono::milliseconds(4);
// Lines read one after the other before the rest come from a copy of the text.
constexpr int LongRun = 512;

// Whether Scanned begins with line Text (in the scanner's byte form).
bool StartsWithLine(std::string_view Scanned, std::u16string_view Text) {
    if (Scanned.size() < Text.size()) return false;
    for (std::size_t i = 0; i < Text.size(); ++i)
        if (Scanned[i] != ScanByte(Text[i])) return false;
    return Scanned.size() == Text.size() || Scanned[Text.size()] == '\r';
}

// The lines the index keeps: an empty text has one, empty.
std::int32_t ViewLineCount(const TEditControl& Text) { return std::max(Text.LineCount(), 1); }

}  // namespace

TLanguageColouring::TLanguageColouring(TColorMemoBase& Memo)
    : Memo(Memo),
      Index([this](std::int32_t Line, std::u16string& Out) { ReadLine(Line, Out); }),
      FOutline([this](std::int32_t Line, std::u16string& Out) { ReadLine(Line, Out); }) {
    IdleLexer = new QTimer(this);
    IdleLexer->setInterval(0);
    connect(IdleLexer, &QTimer::timeout, this, [this] {
        if (!Index.Extend(IdleSlice)) return;
        IdleLexer->stop();
        DropSnapshot();
    });
    TTextAreaEvents& Events = Memo.Events();
    connect(&Events, &TTextAreaEvents::ContentsChanged, this,
            [this](int Offset, int Removed, int Added) { TextChanged(Offset, Removed, Added); });
    Index.Reset(ViewLineCount(Memo));
    FOutline.Reset(ViewLineCount(Memo));
    // A text lexed from the top is outlined on the way, not lexed again.
    Index.SetOnLexed(
        [this](std::int32_t Line, std::u16string_view Text, const std::vector<TJsClass>& Classes,
               const TJsLineState& Start,
               const TJsLineState& End) { FOutline.Take(Line, Text, Classes, Start, End); });
    Marks = std::make_unique<TBracketMarks>(Memo, [this](std::int32_t Line) {
        // A caret moving along a long line lexes it once.
        if (Line != MatchLine && Line < Index.LineCount()) {
            MatchText = Index.LexLine(Line, MatchClasses);
            MatchLine = Line;
        }
        return Line == MatchLine ? TClassedLine{MatchText, MatchClasses} : TClassedLine{};
    });
    connect(&Events, &TTextAreaEvents::CaretMoved, this, [this] { UpdateBracketMarks(); });
    connect(&Events, &TTextAreaEvents::TextChanged, this, [this] { UpdateBracketMarks(); });
    SchemeWatch = std::make_unique<TSchemeWatch>(
        Memo.Widget(), [this](TColorScheme Scheme) { SetScheme(Scheme); });
    CurrentScheme = SchemeWatch->Scheme();
    Marks->SetScheme(CurrentScheme);
    UseLanguageRules();
}

TLanguageColouring::~TLanguageColouring() {
    Memo.SetOnDraw(nullptr);
    Memo.SetOnCaretLineOnly(nullptr);
}

void TLanguageColouring::SetMode(TMode Mode) {
    if (Mode == Current) return;
    Current = Mode;
    if (Mode == TMode::Language)
        UseLanguageRules();
    else
        UseClassicRules();
}

void TLanguageColouring::SetScheme(TColorScheme Scheme) {
    if (Scheme == CurrentScheme) return;
    CurrentScheme = Scheme;
    Marks->SetScheme(Scheme);
    // The language keys take their colours at every pass; the classic rules
    // hold theirs.
    if (Current == TMode::Classic)
        UseClassicRules();
    else
        Memo.DrawColors(false);
}

void TLanguageColouring::UpdateBracketMarks() {
    using TRedraw = TBracketMarks::TRedraw;
    const TRedraw Redraw = Current == TMode::Language ? Marks->Update() : Marks->Clear();
    if (Redraw != TRedraw::None) Memo.DrawColors(Redraw == TRedraw::CaretLine);
}

void TLanguageColouring::UseLanguageRules() {
    TDrawRules Rules;
    TColorRule& Rule = Rules.Add();
    Rule.SetKeyDrawingType(dtEventDraw);
    Memo.SetColorLimMax(RunLimit);
    Memo.SetOnDraw([this](TColorRule&, std::string_view Scanned, std::span<TKeyDescr> Keys,
                          int& Count) { DrawKeys(Scanned, Keys, Count); });
    // The lexer tells whether an edit changed the start of the next line.
    Memo.SetOnCaretLineOnly([this](TColorMemoBase&) { return Index.ChangeKeptToItsLine(); });
    Memo.SetColorRules(&Rules);
    if (!Index.Complete()) IdleLexer->start();
    UpdateBracketMarks();
}

void TLanguageColouring::UseClassicRules() {
    IdleLexer->stop();
    Memo.SetOnDraw(nullptr);
    Memo.SetColorLimMax(0);
    TDrawRules Rules;
    LoadJSEditorRules(Rules, CurrentScheme);
    Spanning = std::make_unique<TSpanningKeys>(Rules);
    ClassicEdits = 0;
    Memo.SetOnCaretLineOnly([this](TColorMemoBase&) { return ClassicEditsKeptToTheirLine(); });
    Memo.SetColorRules(&Rules);
    UpdateBracketMarks();
}

void TLanguageColouring::TextChanged(int Offset, int Removed, int Added) {
    if (Current == TMode::Classic) NoteClassicEdit(Offset, Removed, Added);
    LastLine = -1;
    MatchLine = -1;
    DropSnapshot();
    const std::int32_t First = Memo.LineOfOffset(Offset);
    const std::int32_t Last = Memo.LineOfOffset(Offset + Added);
    const std::int32_t Count = ViewLineCount(Memo);
    Index.Changed(First, Last, Count);
    FOutline.Changed(First, Last, Count);
    if (Current == TMode::Language && !Index.Complete()) IdleLexer->start();
}

void TLanguageColouring::DropSnapshot() {
    Snapshot = std::u16string();
    SnapshotAt = -1;
    Sequential = 0;
}

void TLanguageColouring::NoteClassicEdit(int Offset, int Removed, int Added) {
    ++ClassicEdits;
    if (Removed != 0 || Added != 1 || Memo.LineOfOffset(Offset) != Memo.CursorLine()) {
        ClassicKept = false;
        return;
    }
    // The typed character and its neighbours; a line break beside it is no
    // character of a key.
    const std::int32_t At = Memo.PosOfOffset(Offset);
    const std::int32_t From = std::max(At - 1, 0);
    const std::u16string Around = Memo.GetTextRange(From, At + 2 - From);
    const auto CharAt = [&](std::int32_t Pos) -> char16_t {
        if (Pos < From || Pos - From >= std::int32_t(Around.size())) return 0;
        const char16_t C = Around[std::size_t(Pos - From)];
        return C == u'\r' || C == u'\n' ? 0 : C;
    };
    if (!Spanning || At - From >= std::int32_t(Around.size()) ||
        !Spanning->KeepsToItsLine(Around[std::size_t(At - From)], CharAt(At - 1), CharAt(At + 1)))
        ClassicKept = false;
}

bool TLanguageColouring::ClassicEditsKeptToTheirLine() {
    const bool Kept = ClassicEdits > 0 && ClassicKept;
    ClassicEdits = 0;
    ClassicKept = true;
    return Kept;
}

void TLanguageColouring::ReadLine(std::int32_t Line, std::u16string& Out) {
    const bool Next = Line == LastLine + 1;
    Sequential = Next ? Sequential + 1 : 0;
    if (Next && SnapshotAt < 0 && Sequential >= LongRun) {
        // From here on the lines come from one copy of the text.
        if (Snapshot.empty()) Snapshot = Memo.SnapshotText()();
        SnapshotAt = Memo.LineIndex(Line);
    }
    if (!Next) SnapshotAt = -1;
    LastLine = Line;
    if (SnapshotAt >= 0 && SnapshotAt <= static_cast<std::int64_t>(Snapshot.size())) {
        const auto At = static_cast<std::size_t>(SnapshotAt);
        std::size_t End = std::u16string_view(Snapshot).find(u"\r\n", At);
        if (End == std::u16string_view::npos) End = Snapshot.size();
        Out.assign(Snapshot, At, End - At);
        SnapshotAt = static_cast<std::int64_t>(End) + 2;
        return;
    }
    Out = Memo.GetLine(Line);
}

std::vector<TJsClass> TLanguageColouring::LineClasses(std::int32_t Line) {
    std::vector<TJsClass> Result;
    Index.LexLine(Line, Result);
    return Result;
}

std::int32_t TLanguageColouring::ScanStartLine(std::string_view Scanned) const {
    // A pass scans from the first visible line, or only the caret's line.
    const std::int32_t Top = Memo.FirstVisibleLine();
    const std::int32_t Caret = Memo.LineFromChar(Memo.SelStart());
    if (Top == Caret || Scanned.find('\r') != std::string_view::npos) return Top;
    return StartsWithLine(Scanned, Memo.GetLine(Caret)) ? Caret : Top;
}

void TLanguageColouring::DrawKeys(std::string_view Scanned, std::span<TKeyDescr> Keys, int& Count) {
    Count = 0;
    const auto Size = static_cast<std::int32_t>(Scanned.size());
    const std::int32_t StartLine = ScanStartLine(Scanned);
    // The marks first, so that a view full of runs leaves room for them.
    Marks->AddKeys(Memo.LineIndex(StartLine), Size, Keys, Count);
    std::int32_t Offset = 0;
    for (std::int32_t Line = StartLine; Offset < Size && Line < Index.LineCount(); ++Line) {
        const std::u16string& Text = Index.LexLine(Line, Classes);
        const auto Length = static_cast<std::int32_t>(Text.size());
        for (std::int32_t i = 0; i < Length && Offset + i < Size;) {
            const TJsClass Class = Classes[static_cast<std::size_t>(i)];
            std::int32_t End = i + 1;
            while (End < Length && Classes[static_cast<std::size_t>(End)] == Class) ++End;
            if (Class != TJsClass::Plain) {
                if (Count == static_cast<int>(Keys.size())) return;
                Keys[static_cast<std::size_t>(Count++)] =
                    TKeyDescr{Offset + i, std::min(Offset + End, Size) - 1,
                              JsClassColor(Class, CurrentScheme), 0, false};
            }
            i = End;
        }
        Offset += Length + 2;  // the line and its CR LF
    }
}
