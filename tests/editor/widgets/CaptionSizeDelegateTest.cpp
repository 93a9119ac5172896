/*
 * Lays out the same items in two lists, one with the style's own delegate and one with
 * TCaptionSizeDelegate, and expects equal rectangles row by row. The plain list is the reference,
 * so no pixel sizes are written down and the tests hold for whatever font and style the machine
 * has. Items, fonts and icon sizes must therefore be changed in both lists alike.
 */
#include "CaptionSizeDelegate.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <functional>

namespace {

// Two lists alike in all but the delegate: the style's own, and the one that
// measures each caption once.
class CaptionSizeDelegateTest : public testing::Test {
  protected:
    CaptionSizeDelegateTest() {
        // The view doesn't take ownership of a delegate, so the list is made its parent to have it
        // deleted.
        Measured.setItemDelegate(new TCaptionSizeDelegate(&Measured));
        for (QListWidget* List : {&Plain, &Measured}) {
            List->setFlow(QListView::TopToBottom);
            // With wrapping, a row's place depends on the sizes of the rows before it, so one
            // wrong size shows in later rectangles too.
            List->setWrapping(true);
            List->setIconSize(QSize(16, 16));
            List->resize(300, 120);
            List->show();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Measured));
    }

    void Add(const QString& Caption, const QIcon& Icon,
             const std::function<void(QListWidgetItem&)>& Change = {}) {
        for (QListWidget* List : {&Plain, &Measured}) {
            // An item belongs to one list, hence a new one for each; the constructor appends it.
            auto* Item = new QListWidgetItem(Icon, Caption, List);
            if (Change) Change(*Item);
        }
    }

    // Every row's rectangle, as the list lays them out now.
    static std::vector<QRect> Rows(QListWidget& List) {
        // Lays out at once, as the view may otherwise put it off until events are processed.
        List.doItemsLayout();
        std::vector<QRect> Out;
        for (int Row = 0; Row < List.count(); ++Row)
            Out.push_back(List.visualItemRect(List.item(Row)));
        return Out;
    }

    static QIcon Picture(int Side) {
        QPixmap Pixmap(Side, Side);
        Pixmap.fill(Qt::darkCyan);
        return QIcon(Pixmap);
    }

    QListWidget Plain;
    QListWidget Measured;
};

TEST_F(CaptionSizeDelegateTest, EveryRowHasTheRectangleTheStyleGivesIt) {
    const QIcon Icon = Picture(16);
    for (const QString& Caption :
         {QStringLiteral("i"), QStringLiteral("node"), QStringLiteral("i"), QStringLiteral("f"),
          QStringLiteral("AVAVAV_"), QString(), QStringLiteral("ångström"),
          QStringLiteral("日本語"), QStringLiteral("node"),
          QStringLiteral("a_rather_long_declaration_name_that_sets_its_column_width")})
        Add(Caption, Icon);
    // From here "node" comes back with no icon, a smaller one, a bold font, a check box and a
    // fixed size hint. A size remembered by caption alone would be wrong for these rows.
    Add(QStringLiteral("node"), QIcon());
    Add(QStringLiteral("node"), Picture(8));
    Add(QStringLiteral("node"), Icon, [](QListWidgetItem& Item) {
        QFont Bold = Item.font();
        Bold.setBold(true);
        Item.setFont(Bold);
    });
    Add(QStringLiteral("node"), Icon,
        [](QListWidgetItem& Item) { Item.setCheckState(Qt::Checked); });
    Add(QStringLiteral("node"), Icon,
        [](QListWidgetItem& Item) { Item.setSizeHint(QSize(77, 31)); });
    Add(QStringLiteral("i"), Icon);
    EXPECT_EQ(Rows(Measured), Rows(Plain));
}

TEST_F(CaptionSizeDelegateTest, RowsFollowTheListsFontAndPictureSize) {
    // Twenty rows share seven captions, name0 to name6, so sizes are reused before the font and
    // then the icon size change. Sizes kept from before either change would break the comparison.
    for (int Row = 0; Row < 20; ++Row) Add(QStringLiteral("name%1").arg(Row % 7), Picture(16));
    ASSERT_EQ(Rows(Measured), Rows(Plain));
    QFont Large = Plain.font();
    Large.setPointSize(Large.pointSize() * 2);
    for (QListWidget* List : {&Plain, &Measured}) List->setFont(Large);
    EXPECT_EQ(Rows(Measured), Rows(Plain));
    for (QListWidget* List : {&Plain, &Measured}) List->setIconSize(QSize(32, 32));
    EXPECT_EQ(Rows(Measured), Rows(Plain));
}

}  // namespace
