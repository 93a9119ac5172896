#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The multi-line edit control as the memo and the editor window use it, free
// of any toolkit; on Qt it is TMemo, a QPlainTextEdit, one line a block.
//
// Text model: a position is a 0-based offset into the whole text, one per
// UTF-16 code unit, in which every line break counts as the two characters
// CR LF (QTextDocument holds one block separator there, so line b starts at
// its block's position() + b); lines count from 0. Text crosses this
// interface as UTF-16 with CR LF breaks, so nothing the user typed is lost on
// the way.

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

// The whole text as it was when the snapshot was taken, made when called, on
// any thread.
using TTextSnapshot = std::function<std::u16string()>;

// Word-break procedure: Text holds Length characters (on Qt the caret's line
// alone: a word never spans lines), Index is a 0-based position in it, Action
// 0 (start of the word to the left), 1 (break to the right) or 2 (is the
// character a delimiter).
using TWordBreakProc = int (*)(const char16_t* Text, int Index, int Length, int Action);

class TEditControl {
  public:
    virtual ~TEditControl() = default;

    // QTextDocument::toRawText() with every block separator as CR LF: the
    // whole text.
    virtual std::u16string GetTextStr() const = 0;
    // The text of block Line (findBlockByNumber): line Line without its break;
    // empty for no such line.
    virtual std::u16string GetLine(std::int32_t Line) const = 0;
    // blockCount(), but 0 for an empty document: an empty text has no lines; a
    // text ending in a break ends with an empty line.
    virtual std::int32_t LineCount() const = 0;
    // GetTextStr() later: taking it copies the text in the control's own form,
    // the least it can; the conversion waits for the call.
    virtual TTextSnapshot SnapshotText() const = 0;
    // The document's characters with every block separator counted as two:
    // the length of the whole text.
    virtual std::int32_t GetTextLen() const = 0;
    // Count characters from Start, both clipped to the text, read block by
    // block with CR LF between the blocks.
    virtual std::u16string GetTextRange(std::int32_t Start, std::int32_t Count) const = 0;

    // setPlainText with every CR LF, lone CR and lone LF as one block break,
    // unless the text already equals it: Text becomes the whole text; the
    // change notification is raised once when the text was replaced, and
    // Modified is false afterwards.
    virtual void LoadText(std::u16string_view Text) = 0;
    // QPlainTextEdit::clear(): the text emptied, no change notification,
    // Modified false.
    virtual void Clear() = 0;

    // The QTextCursor's selectionStart() in contract positions: the start of
    // the selection, the caret when nothing is selected. Writing moves the
    // cursor there with nothing selected and keeps the view where it was.
    virtual std::int32_t SelStart() const = 0;
    virtual void SetSelStart(std::int32_t Pos) = 0;
    // selectionEnd() - selectionStart() in contract positions (a line break
    // inside counts two). Writing anchors the cursor at SelStart and moves it
    // Count characters on (clipped to the text), then scrolls it into view
    // (ensureCursorVisible).
    virtual std::int32_t SelLength() const = 0;
    virtual void SetSelLength(std::int32_t Count) = 0;
    // The QTextCursor's selectedText() with CR LF breaks. Writing is
    // QTextCursor::insertText: it replaces the selection (inserts at the
    // caret), leaves the caret after it, sets Modified and raises the change
    // notification once.
    virtual std::u16string SelText() const = 0;
    virtual void SetSelText(std::u16string_view Text) = 0;

    // QTextDocument::isModified() / setModified().
    virtual bool Modified() const = 0;
    virtual void SetModified(bool Value) = 0;
    // QWidget::setFocus().
    virtual void SetFocus() = 0;

    // The number of the block holding Pos (clipped to the text); both break
    // characters of a line belong to it.
    virtual std::int32_t LineFromChar(std::int32_t Pos) const = 0;
    // The block's position() + its number: the position of the line's first
    // character; -1 for no such line. Line 0 exists also in an empty text (it
    // starts at 0).
    virtual std::int32_t LineIndex(std::int32_t Line) const = 0;
    // The length of the block holding Pos, without its separator: the line's
    // length, break excluded.
    virtual std::int32_t LineLength(std::int32_t Pos) const = 0;
    // The character's cell in viewport coordinates (top left), from its
    // block's geometry and QTextLine::cursorToX; Y is -1 for a line above the
    // first visible one, and both are -1 for a position at or past the end of
    // the text (there is no character there).
    virtual TPointF PosFromChar(std::int32_t Pos) const = 0;
    // PosFromChar(LineIndex(Line)).Y, without measuring along the line.
    virtual double LineTop(std::int32_t Line) const { return PosFromChar(LineIndex(Line)).Y; }
    // The cursor position QTextLine::xToCursor finds nearest to a viewport
    // point on the visible line under it (above the view: the first visible
    // line; below it: the last), and that line.
    virtual TCharFromPos CharFromPos(TPointF Point) const = 0;
    // CharFromPos(…).Line of a point at height Y, without measuring along the line.
    virtual std::int32_t LineAt(double Y) const { return CharFromPos({0, Y}).Line; }
    // firstVisibleBlock()'s number. Setting scrolls line Line (clipped to the
    // text) to the top of the view, as far as the scroll bar reaches.
    virtual std::int32_t FirstVisibleLine() const = 0;
    virtual void SetFirstVisibleLine(std::int32_t Line) = 0;
    // The viewport's rectangle: the client area of the text.
    virtual TRectF ClientRect() const = 0;

    // setTabStopDistance of Quarters quarters of the font's average character
    // width, kept across font changes; 0 or less sets the default of 32.
    virtual void SetTabStops(int Quarters) = 0;
    // With a procedure set, Ctrl+Left and Ctrl+Right (Shift extending the
    // selection), Ctrl+Backspace, Ctrl+Delete and the word a double-click
    // selects follow its answers; without one, Qt's own word handling acts.
    virtual void SetWordBreakProc(TWordBreakProc Proc) = 0;
    virtual TWordBreakProc WordBreakProc() const = 0;

    // QPlainTextEdit::textChanged: raised after every change of the text,
    // except where a call above says otherwise.
    virtual void SetOnChange(TNotifyEvent Handler) = 0;
};
