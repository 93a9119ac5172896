// A window that starts a drag of one file when pressed, as a file manager
// does, so that the real-window tests can drop a file on the editor over the
// X drag-and-drop protocol. It prints the outcome of the drag and ends.
// Usage: e2e_drag_source FILE

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {

class TDragSource : public QWidget {
  public:
    explicit TDragSource(QString Path) : Path(std::move(Path)) {
        setWindowTitle("Drag source");
        resize(100, 100);
    }

  protected:
    void mousePressEvent(QMouseEvent* Event) override {
        if (Event->button() != Qt::LeftButton) return;
        auto* Data = new QMimeData;
        Data->setUrls({QUrl::fromLocalFile(Path)});
        Data->setText(Path);
        auto* Drag = new QDrag(this);
        Drag->setMimeData(Data);
        const Qt::DropAction Done = Drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        std::printf("%s\n", Done == Qt::CopyAction   ? "copied"
                            : Done == Qt::MoveAction ? "moved"
                                                     : "refused");
        std::fflush(stdout);
        QApplication::quit();
    }

  private:
    QString Path;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: e2e_drag_source FILE\n");
        return 2;
    }
    TDragSource Source(QString::fromLocal8Bit(argv[1]));
    Source.show();
    return App.exec();
}
