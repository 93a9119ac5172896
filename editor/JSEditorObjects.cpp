// The object browser: the catalogue's objects, their members, and the member
// references a double-click or a Shift-click puts into the text.
#include <QListWidgetItem>
#include <QPainter>
#include <QStringList>
#include <memory>

#include "ColorMemo.h"
#include "IniFile.h"
#include "JSEditor.h"
#include "ListBox.h"
#include "ListView.h"
#include "MemberReference.h"
#include "StrToInt.h"

namespace {

// An object row carries its members as "name=value" lines, a member its kind.
constexpr int MemberLinesRole = Qt::UserRole;
constexpr int KindRole = Qt::UserRole;
constexpr int ObjectImage = 0;

QIcon ImageOf(const std::vector<QIcon>& Images, int Index) {
    return Index >= 0 && Index < static_cast<int>(Images.size()) ? Images[Index] : QIcon();
}

int KindOf(const QListWidgetItem& Member) { return Member.data(KindRole).toInt(); }

// Text goes in front of the old selection, which stays in the document but is
// no longer selected; the caret ends after it.
void InsertBeforeSelection(TEditControl& Memo, const std::string& Text) {
    const std::u16string Old = Memo.SelText();
    Memo.SetSelText(QString::fromStdString(Text).toStdU16String() + Old);
    Memo.SetSelLength(0);
}

}  // namespace

void TJSEditor::LoadObjects() {
    Objects->clear();
    const TIniFile File = TIniFile::FromFile(ObjectsPath);
    for (const std::string& Section : File.ReadSections()) {
        QStringList Lines;
        for (const std::string& Line : File.ReadSectionValues(Section))
            Lines.append(QString::fromStdString(Line));
        auto Row = std::make_unique<QListWidgetItem>(QString::fromStdString(Section));
        Row->setData(MemberLinesRole, Lines);
        Objects->addItem(Row.release());
    }
    // Chosen by the program, not the user: the members wait for a choice.
    if (Objects->count() > 0) Objects->setCurrentRow(0);
}

void TJSEditor::ObjectsDrawItem(QPainter& Canvas, int Index, const QRect& Rect, QStyle::State) {
    Canvas.fillRect(Rect, Canvas.brush());
    ImageList1[ObjectImage].paint(&Canvas, QRect(Rect.left() + 2, Rect.top() + 1, 16, 16));
    const QRect TextCell(QPoint(Rect.left() + 24, Rect.top() + 2), Rect.bottomRight());
    Canvas.drawText(TextCell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    Objects->item(Index)->text());
}

void TJSEditor::ObjectsClick() {
    Members->clear();
    const QListWidgetItem* Object = Objects->currentItem();
    if (!Object) return;
    for (const QString& Line : Object->data(MemberLinesRole).toStringList()) {
        const qsizetype Equals = Line.indexOf(u'=');
        // Listed before its kind is read: a kind that is no number leaves the
        // member with the object's image, and the listing stops there.
        auto* Member = new QListWidgetItem(ImageList1[ObjectImage], Line.left(Equals), Members);
        const int Kind = StrToInt(Line.mid(Equals + 1).toStdString());
        Member->setData(KindRole, Kind);
        Member->setIcon(ImageOf(ImageList1, Kind));
    }
}

void TJSEditor::MembersDblClick() {
    const QListWidgetItem* Member = Members->Selected();
    if (!Member) return;
    const QListWidgetItem* Object = Objects->currentItem();
    const std::string ObjectName = Object ? Object->text().toStdString() : std::string();
    InsertBeforeSelection(
        *ColorMemo, MemberReference(ObjectName, Member->text().toStdString(), KindOf(*Member)));
}

void TJSEditor::MembersMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int, int) {
    if (Button != Qt::LeftButton || !(Shift & Qt::ShiftModifier)) return;
    // The press has already chosen the member under the pointer, if any.
    const QListWidgetItem* Member = Members->Selected();
    if (!Member) return;
    InsertBeforeSelection(*ColorMemo,
                          BareMemberReference(Member->text().toStdString(), KindOf(*Member)));
}
