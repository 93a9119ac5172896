#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillet");
    QApplication::setApplicationDisplayName("Quillet");

    QMainWindow window;
    window.setWindowTitle("Quillet");
    window.setCentralWidget(new QPlainTextEdit(&window));
    window.resize(518, 428);
    window.show();
    return QApplication::exec();
}
