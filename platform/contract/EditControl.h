#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The multi-line edit control as the memo and the editor window use it, free
// of any toolkit.
//
// Text model: a position is a 0-based offset into the whole text, one per
// UTF-16 code unit, in which every line break counts as the two characters
// CR LF; lines count from 0. Text crosses this interface as UTF-16 with CR LF
// breaks, so nothing the user typed is lost on the way.

struct TPointF {
    double X = 0;
    double Y = 0;
};

struct TRectF {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};

struct TCharFromPos {
    std::int32_t Pos = 0;
    std::int32_t Line = 0;
};

using TNotifyEvent = std::function<void()>;

// Word-break procedure: Text is the control's text, Index a 0-based position,
// Length the number of characters, Action 0 (start of the word to the left),
// 1 (break to the right) or 2 (is the character a delimiter).
using TWordBreakProc = int (*)(const char16_t* Text, int Index, int Length, int Action);

class TEditControl {
  public:
    virtual ~TEditControl() = default;

    // Lines.GetTextStr: the whole text, CR LF between lines.
    virtual std::u16string GetTextStr() const = 0;
    // Lines.Get: line Line without its break; empty for no such line.
    virtual std::u16string GetLine(std::int32_t Line) const = 0;
    // Lines.Count: an empty text has no lines; a text ending in a break ends with
    // an empty line.
    virtual std::int32_t LineCount() const = 0;
    // GetTextLen: the length of the whole text.
    virtual std::int32_t GetTextLen() const = 0;
    // Count characters from Start (clipped to the text): what WM_GETTEXT copies.
    virtual std::u16string GetTextRange(std::int32_t Start, std::int32_t Count) const = 0;

    // Lines.LoadFromFile once the file is decoded: Text (CR LF breaks) becomes the
    // whole text unless it equals it; raises the change notification when it
    // replaced the text; Modified is false afterwards.
    virtual void LoadText(std::u16string_view Text) = 0;
    // Lines.Clear: the text emptied, no change notification, Modified false.
    virtual void Clear() = 0;

    // Selection start (the caret). Writing puts the caret there, nothing selected.
    virtual std::int32_t SelStart() const = 0;
    virtual void SetSelStart(std::int32_t Pos) = 0;
    // Characters selected from SelStart. Writing scrolls the caret into view.
    virtual std::int32_t SelLength() const = 0;
    virtual void SetSelLength(std::int32_t Count) = 0;
    // Writing replaces the selection (inserts at the caret), leaves the caret
    // after it, sets Modified and raises the change notification.
    virtual std::u16string SelText() const = 0;
    virtual void SetSelText(std::u16string_view Text) = 0;

    virtual bool Modified() const = 0;
    virtual void SetModified(bool Value) = 0;
    virtual void SetFocus() = 0;

    // EM_LINEFROMCHAR: the line holding Pos.
    virtual std::int32_t LineFromChar(std::int32_t Pos) const = 0;
    // EM_LINEINDEX: the position of the line's first character; -1 for no such
    // line. Line 0 exists also in an empty text (it starts at 0).
    virtual std::int32_t LineIndex(std::int32_t Line) const = 0;
    // EM_LINELENGTH: the length of the line holding Pos, break excluded.
    virtual std::int32_t LineLength(std::int32_t Pos) const = 0;
    // EM_POSFROMCHAR: client coordinates of the character's cell (top left);
    // Y is negative above the view, and both are negative for a position at or
    // past the end of the text (there is no character there).
    virtual TPointF PosFromChar(std::int32_t Pos) const = 0;
    // EM_CHARFROMPOS: the character nearest to a client point, and its line.
    virtual TCharFromPos CharFromPos(TPointF Point) const = 0;
    // EM_GETFIRSTVISIBLELINE.
    virtual std::int32_t FirstVisibleLine() const = 0;
    // The client rectangle of the text area.
    virtual TRectF ClientRect() const = 0;

    // EM_SETTABSTOPS with one value, in quarters of the average character width.
    virtual void SetTabStops(int Quarters) = 0;
    // EM_SETWORDBREAKPROC.
    virtual void SetWordBreakProc(TWordBreakProc Proc) = 0;
    virtual TWordBreakProc WordBreakProc() const = 0;

    // The change notification, raised after every change of the text.
    virtual void SetOnChange(TNotifyEvent Handler) = 0;
};
