/*
 * Moves plain text between the memo and the system's clipboard or X selection. Copy, Cut and
 * OfferSelection share PutText; both pastes insert through ReplaceSelection. The memo is held by
 * reference and must outlive this object.
 */
#include "OwnMemoClipboard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

#include "OwnMemo.h"

void TOwnMemoClipboard::PutText(QClipboard::Mode Mode) const {
    const std::int32_t From = Memo.SelectionStart();
    const std::u16string Selected = Memo.Store().Range(From, Memo.SelectionEnd() - From);
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(Selected), Mode);
}

void TOwnMemoClipboard::Copy() {
    // Without a selection the clipboard keeps what it had.
    if (Memo.StoreAnchor() != Memo.StoreCaret()) PutText(QClipboard::Clipboard);
}

void TOwnMemoClipboard::Cut() {
    if (Memo.isReadOnly() || Memo.StoreAnchor() == Memo.StoreCaret()) return;
    // The text must be copied out before the replacement removes it.
    PutText(QClipboard::Clipboard);
    Memo.ReplaceSelection(u"");
}

void TOwnMemoClipboard::Paste() {
    if (Memo.isReadOnly()) return;
    const QString Pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!Pasted.isEmpty()) Memo.ReplaceSelection(Pasted.toStdU16String());
}

bool TOwnMemoClipboard::CanPaste() const {
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return !Memo.isReadOnly() && Data && Data->hasText() && !Data->text().isEmpty();
}

bool TOwnMemoClipboard::Binds(const QKeyEvent& Event) {
    return Event.matches(QKeySequence::Cut) || Event.matches(QKeySequence::Copy) ||
           Event.matches(QKeySequence::Paste);
}

bool TOwnMemoClipboard::Command(const QKeyEvent& Event) {
    if (Event.matches(QKeySequence::Cut)) {
        Cut();
    } else if (Event.matches(QKeySequence::Copy)) {
        Copy();
    } else if (Event.matches(QKeySequence::Paste)) {
        Paste();
    } else {
        return false;
    }
    // True even if nothing changed, as for a cut in a read-only memo, so the key is not handled
    // further.
    return true;
}

void TOwnMemoClipboard::OfferSelection() {
    if (Memo.StoreAnchor() != Memo.StoreCaret() &&
        QGuiApplication::clipboard()->supportsSelection())
        PutText(QClipboard::Selection);
}

bool TOwnMemoClipboard::PasteSelectionAt(QPointF Point) {
    QClipboard* Clipboard = QGuiApplication::clipboard();
    if (!Clipboard->supportsSelection()) return false;
    // A read-only memo still takes the click, but neither caret nor text changes.
    if (Memo.isReadOnly()) return true;
    const QString Pasted = Clipboard->text(QClipboard::Selection);
    const std::int32_t At = Memo.StorePosAt(Point);
    // Collapsing the selection first makes the paste insert at the click instead of replacing the
    // selected text; the caret moves even when there is nothing to paste.
    Memo.SelectStorePositions(At, At);
    if (!Pasted.isEmpty()) Memo.ReplaceSelection(Pasted.toStdU16String());
    return true;
}
