/*
 * Fills one list from an INI catalogue, a row per section with the section's lines stored on the
 * row, and a second list from those lines when an object is clicked. A member's number then serves
 * twice, as the index of its picture and as an input to the reference text. Double-clicking a
 * member inserts a reference built with the object's name, Shift-clicking one built without it.
 * The lists' events reach these methods through RunHandler.
 */
#include "ObjectBrowser.h"

#include <QListWidgetItem>
#include <QPainter>
#include <QSplitter>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>

#include "EditControl.h"
#include "FormParts.h"
#include "HandlerEdge.h"
#include "IniFile.h"
#include "ListBox.h"
#include "ListView.h"
#include "MemberReference.h"
#include "OwnerDrawDelegate.h"
#include "QtText.h"
#include "StrToInt.h"

namespace {

// An object row carries its members as "name=value" lines, a member its kind.
constexpr int MemberLinesRole = Qt::UserRole;
// The same number as MemberLinesRole, without a clash: one is set on rows of Objects, the other on
// rows of Members.
constexpr int KindRole = Qt::UserRole;
constexpr int ObjectImage = 0;
constexpr int ObjectRowHeight = 18;

// An index outside the pictures gives an empty icon: with five pictures, 0 to 4 have one, while -1
// and 5 have none.
QIcon ImageOf(const std::vector<QIcon>& Images, int Index) {
    return Index >= 0 && Index < static_cast<int>(Images.size()) ? Images[Index] : QIcon();
}

int KindOf(const QListWidgetItem& Member) { return Member.data(KindRole).toInt(); }

// Text goes in front of the old selection, which stays in the document but is
// no longer selected; the caret ends after it, or between the parentheses of
// an inserted call, where its arguments go.
void InsertBeforeSelection(TEditControl& Memo, const std::string& Text) {
    constexpr std::u16string_view CallEnd = u"();";
    const std::u16string Inserted = ToU16(ToQString(Text));
    // Read before the text is replaced, because the caret's place below is counted from the old
    // start.
    const std::int32_t Start = Memo.SelStart();
    Memo.SetSelText(Inserted + Memo.SelText());
    // For "foo();" inserted at 10 the caret goes to 10 + (6 - 3) + 1 = 14, just after the opening
    // parenthesis.
    if (Inserted.ends_with(CallEnd))
        Memo.SetSelStart(Start + static_cast<std::int32_t>(Inserted.size() - CallEnd.size()) + 1);
    Memo.SetSelLength(0);
}

}  // namespace

// Splitter becomes the parent of both lists and so owns them, while their handlers capture this
// object and Ui: both must live as long as the lists can raise events. Text and Images are kept by
// reference and must outlive the browser too.
TObjectBrowser::TObjectBrowser(QSplitter& Splitter, TEditControl& Text, TUiServices& Ui,
                               const std::vector<QIcon>& Images, std::string ObjectsPath)
    : Text(Text), Images(Images), ObjectsPath(std::move(ObjectsPath)) {
    Objects = Named(new TListBox(&Splitter), "Objects");
    Objects->setFont(PixelFont("Arial", 11));
    Objects->setUniformItemSizes(true);
    Objects->setItemDelegate(new TOwnerDrawDelegate(
        ObjectRowHeight,
        [this, &Ui](QPainter& Canvas, int Index, const QRect& Rect, QStyle::State State) {
            RunHandler(Ui, [&] { ObjectsDrawItem(Canvas, Index, Rect, State); });
        },
        Objects));

    Members = Named(new TListView(&Splitter), "Members");
    Members->SetRowSelect(true);

    Objects->SetOnClick([this, &Ui] { RunHandler(Ui, [this] { ObjectsClick(); }); });
    Members->SetOnDblClick([this, &Ui] { RunHandler(Ui, [this] { MembersDblClick(); }); });
    Members->SetOnMouseDown(
        [this, &Ui](Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
            RunHandler(Ui, [&] { MembersMouseDown(Button, Shift, X, Y); });
        });
}

void TObjectBrowser::LoadObjects() {
    Objects->clear();
    const TIniFile File = TIniFile::FromFile(ObjectsPath);
    for (const std::string& Section : File.ReadSections()) {
        QStringList Lines;
        for (const std::string& Line : File.ReadSectionValues(Section))
            Lines.append(ToQString(Line));
        auto Row = std::make_unique<QListWidgetItem>(ToQString(Section));
        Row->setData(MemberLinesRole, Lines);
        // The list takes ownership here; until then the unique_ptr frees the row if a step before
        // fails.
        Objects->addItem(Row.release());
    }
    // Chosen by the program, not the user: the members wait for a choice.
    if (Objects->count() > 0) Objects->setCurrentRow(0);
}

void TObjectBrowser::ObjectsDrawItem(QPainter& Canvas, int Index, const QRect& Rect,
                                     QStyle::State) {
    Canvas.fillRect(Rect, Canvas.brush());
    // In a row 18 pixels high the picture of 16 has one pixel free above and below. It covers 2 to
    // 17 from the left edge, and the text starts at 24.
    Images[ObjectImage].paint(&Canvas, QRect(Rect.left() + 2, Rect.top() + 1, 16, 16));
    const QRect TextCell(QPoint(Rect.left() + 24, Rect.top() + 2), Rect.bottomRight());
    Canvas.drawText(TextCell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    Objects->item(Index)->text());
}

void TObjectBrowser::ObjectsClick() {
    Members->clear();
    const QListWidgetItem* Object = Objects->currentItem();
    if (!Object) return;
    for (const QString& Line : Object->data(MemberLinesRole).toStringList()) {
        // The first "=" divides the line: "Name=3" gives the member Name of kind 3. Without one
        // the index is -1, and both the name and the text read as the kind are the whole line.
        const qsizetype Equals = Line.indexOf(u'=');
        // Listed before its kind is read: a kind that is no number leaves the
        // member with the object's image, and the listing stops there.
        auto* Member = new QListWidgetItem(Images[ObjectImage], Line.left(Equals), Members);
        const int Kind = StrToInt(ToUtf8(Line.mid(Equals + 1)));
        Member->setData(KindRole, Kind);
        Member->setIcon(ImageOf(Images, Kind));
    }
}

// The members' items hold icons of their own, which have to be set again. The object rows take
// their picture from Images at each painting, so a repaint is enough for them.
void TObjectBrowser::ImagesChanged() {
    for (int Row = 0; Row < Members->count(); ++Row) {
        QListWidgetItem& Member = *Members->item(Row);
        // A member whose kind was never stored reads as 0, the same as ObjectImage, and so keeps
        // the object's picture.
        Member.setIcon(ImageOf(Images, Member.data(KindRole).toInt()));
    }
    Objects->viewport()->update();
}

void TObjectBrowser::MembersDblClick() {
    const QListWidgetItem* Member = Members->Selected();
    if (!Member) return;
    const QListWidgetItem* Object = Objects->currentItem();
    const std::string ObjectName = Object ? ToUtf8(Object->text()) : std::string();
    InsertBeforeSelection(Text,
                          MemberReference(ObjectName, ToUtf8(Member->text()), KindOf(*Member)));
}

void TObjectBrowser::MembersMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int,
                                      int) {
    // A plain double-click raises this handler as well; without Shift it ends here, and only
    // MembersDblClick inserts.
    if (Button != Qt::LeftButton || !(Shift & Qt::ShiftModifier)) return;
    // The press has already chosen the member under the pointer, if any.
    const QListWidgetItem* Member = Members->Selected();
    if (!Member) return;
    InsertBeforeSelection(Text, BareMemberReference(ToUtf8(Member->text()), KindOf(*Member)));
}
