#pragma once

#include <QAccessibleWidget>
#include <cstdint>
#include <string>

class TOwnMemo;

// What a screen reader sees of the own text area: an editable text whose name
// and description are the widget's accessible ones, read and edited through
// the text interfaces. Offsets count the store's characters: a line break is
// one character, '\n', as the text reads.
class TOwnMemoAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit TOwnMemoAccessible(TOwnMemo& Memo);

    // Makes TOwnMemo's interfaces from this class; once per program.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType Type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text Kind) const override;

    // --- text
    void selection(int Index, int* Start, int* End) const override;
    int selectionCount() const override;
    void addSelection(int Start, int End) override;
    void removeSelection(int Index) override;
    void setSelection(int Index, int Start, int End) override;
    int cursorPosition() const override;
    void setCursorPosition(int Position) override;
    QString text(int Start, int End) const override;
    int characterCount() const override;
    QRect characterRect(int Offset) const override;
    int offsetAtPoint(const QPoint& Point) const override;
    void scrollToSubstring(int Start, int End) override;
    QString attributes(int Offset, int* Start, int* End) const override;

    // --- editing
    void deleteText(int Start, int End) override;
    void insertText(int Offset, const QString& Text) override;
    void replaceText(int Start, int End, const QString& Text) override;

    // The notices a screen reader follows the memo by; nothing is sent while
    // no reader listens.
    static void NoteEdit(TOwnMemo& Memo, std::int32_t Pos, const std::u16string& Removed,
                         std::u16string_view Inserted);
    static void NoteSelection(TOwnMemo& Memo);

  private:
    TOwnMemo& Memo() const;
    std::int32_t Clamped(int Offset) const;
};
