#pragma once

#include <QObject>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BracketMarks.h"
#include "ColorScheme.h"
#include "JsClass.h"
#include "JsLineIndex.h"
#include "JsOutline.h"
#include "KeyDescr.h"
#include "SpanningKeys.h"

class QTimer;
class TColorMemoBase;
class TColorRule;
class TSchemeWatch;

// How the text area colours the script: as the JavaScript lexer reads it,
// through one event rule whose keys come from the lexer's line index, or by
// the six classic colour rules. Either is drawn in the light or the dark
// colour set, whichever suits the text area's ground; a change of palette
// switches the set and colours the view again.
class TLanguageColouring : public QObject {
  public:
    enum class TMode { Language, Classic };

    // Sets Memo to the language colouring.
    explicit TLanguageColouring(TColorMemoBase& Memo);
    ~TLanguageColouring() override;

    TMode Mode() const { return Current; }
    // Nothing is left for idle time: every line's start state is known.
    bool Idle() const { return Index.Complete(); }
    // The script's declarations, kept from the same lines as the colours.
    TJsOutline& Outline() { return FOutline; }
    // The classes of line Line's units, as the language colouring shows them.
    std::vector<TJsClass> LineClasses(std::int32_t Line);
    // The marks on the bracket beside the caret and its partner.
    TBracketMarks& Brackets() { return *Marks; }
    // The lexer's state at the start of line Line.
    TJsLineState LineStartState(std::int32_t Line) { return Index.StateAt(Line); }
    void SetMode(TMode Mode);
    TColorScheme Scheme() const { return CurrentScheme; }
    // Colours the view in Scheme's set (the palette sets it by itself).
    void SetScheme(TColorScheme Scheme);

    // The records a pass may take at most: a view of long lines holds many runs.
    static constexpr int RunLimit = 32768;

  private:
    void UseLanguageRules();
    void UseClassicRules();
    void TextChanged(int Offset, int Removed, int Added);
    // Whether the edits since the last call changed the classic colours of
    // their own line alone: each typed one character on the caret's line
    // that no key spanning lines can take in.
    void NoteClassicEdit(int Offset, int Removed, int Added);
    bool ClassicEditsKeptToTheirLine();
    void ReadLine(std::int32_t Line, std::u16string& Out);
    void DropSnapshot();
    // The keys of the scanned text, which starts at the start of a line.
    void DrawKeys(std::string_view Scanned, std::span<TKeyDescr> Keys, int& Count);
    std::int32_t ScanStartLine(std::string_view Scanned) const;
    // Matches the brackets at the caret again and redraws when the marks moved.
    void UpdateBracketMarks();

    TColorMemoBase& Memo;
    TMode Current = TMode::Language;
    TColorScheme CurrentScheme = TColorScheme::Light;
    TJsLineIndex Index;
    TJsOutline FOutline;
    // Idle time extends the index to the end of the text, a slice at a time.
    QTimer* IdleLexer = nullptr;
    // The line last read: the index reads lines in order.
    std::int32_t LastLine = -1;
    // A long run of lines is read from one copy of the whole text, taken
    // once the run is long (a line's text costs more than its lexing), and
    // dropped at the next change: where the next line starts in it, -1
    // while the lines come from the memo one by one.
    std::u16string Snapshot;
    std::int64_t SnapshotAt = -1;
    int Sequential = 0;
    std::vector<TJsClass> Classes;
    // The line the bracket marks read last, lexed: valid until the next change.
    std::int32_t MatchLine = -1;
    std::u16string MatchText;
    std::vector<TJsClass> MatchClasses;
    std::unique_ptr<TBracketMarks> Marks;
    std::unique_ptr<TSchemeWatch> SchemeWatch;
    std::unique_ptr<TSpanningKeys> Spanning;  // the classic rules', while they colour
    int ClassicEdits = 0;
    bool ClassicKept = true;
};
