#pragma once

#include <QClipboard>
#include <QPointF>
#include <cstdint>

class QKeyEvent;
class TOwnMemo;

// The own text area's clipboard: cut, copy and paste of plain text, and the
// X selection (the text a user selected, offered to other programs, which a
// middle click pastes).
//
// Text leaves with '\n' breaks, as Linux programs expect; pasted text's CR LF,
// lone CR and lone LF all become the store's one break. A cut and a paste are
// one undo step each. A read-only memo copies and offers its selection, and
// takes nothing in.
class TOwnMemoClipboard {
  public:
    explicit TOwnMemoClipboard(TOwnMemo& Memo) : Memo(Memo) {}

    void Cut();
    void Copy();
    void Paste();
    // Whether the clipboard holds text a paste would insert.
    bool CanPaste() const;

    // Ctrl+X, Shift+Delete, Ctrl+C, Ctrl+Insert, Ctrl+V, Shift+Insert (as the
    // platform binds cut, copy and paste); true when Event was one of them.
    bool Command(const QKeyEvent& Event);
    static bool Binds(const QKeyEvent& Event);

    // The selection, when there is one, becomes the X selection's text.
    void OfferSelection();
    // A middle click at Point of the viewport: the caret goes there and the X
    // selection's text is inserted, the caret after it; false where the
    // platform has no X selection.
    bool PasteSelectionAt(QPointF Point);

  private:
    void PutText(QClipboard::Mode Mode) const;

    TOwnMemo& Memo;
};
