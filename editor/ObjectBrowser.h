#pragma once

#include <QIcon>
#include <QRect>
#include <QStyle>
#include <string>
#include <vector>

#include <Qt>

class QPainter;
class QSplitter;
class TEditControl;
class TListBox;
class TListView;
class TUiServices;

// The object browser: the catalogue's objects (Objects), the members of the
// one chosen (Members), and the member references a double-click or a
// Shift-click puts into the text.
class TObjectBrowser {
  public:
    // The two lists go side by side into Splitter; Images are the kinds'
    // pictures, the catalogue is read from ObjectsPath.
    TObjectBrowser(QSplitter& Splitter, TEditControl& Text, TUiServices& Ui,
                   const std::vector<QIcon>& Images, std::string ObjectsPath);

    TListBox* ObjectList() const { return Objects; }
    TListView* MemberList() const { return Members; }

    // Reads the catalogue into the object list.
    void LoadObjects();

    void ObjectsClick();
    void ObjectsDrawItem(QPainter& Canvas, int Index, const QRect& Rect, QStyle::State State);
    void MembersDblClick();
    void MembersMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The pictures were drawn again: the lists show the new ones.
    void ImagesChanged();

  private:
    TEditControl& Text;
    const std::vector<QIcon>& Images;
    const std::string ObjectsPath;
    TListBox* Objects = nullptr;
    TListView* Members = nullptr;
};
