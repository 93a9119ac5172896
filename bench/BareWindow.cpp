// The bare control in a window of its own, titled as Quillet's main window
// is ("NAME - Quillet"), holding the file given on the command line: the
// baseline of the real-window figures. It reads the file as a plain program
// would (QFile, UTF-8) and shows it with the editor's font, no line wrap and
// both scroll bars; "+LINE FILE" puts the caret at the start of LINE
// (1-based), as Quillet's command line does.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    const bool WithLine = argc == 3 && argv[1][0] == '+';
    if (argc != 2 && !WithLine) {
        std::fprintf(stderr, "Usage: %s [+LINE] FILE\n", argv[0]);
        return 2;
    }
    const int Line = WithLine ? std::atoi(argv[1] + 1) : 1;
    const QString Path = QString::fromLocal8Bit(argv[argc - 1]);
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Cannot open file %s\n", argv[1]);
        return 1;
    }
    QPlainTextEdit Editor;
    QFont Font("Courier New");
    Font.setPixelSize(12);
    Editor.setFont(Font);
    Editor.setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor.setPlainText(QString::fromUtf8(File.readAll()));
    Editor.setWindowTitle(QFileInfo(Path).fileName() + QStringLiteral(" - Quillet"));
    Editor.resize(518, 428);
    Editor.show();
    QTextCursor Caret(Editor.document()->findBlockByNumber(std::max(Line - 1, 0)));
    Editor.setTextCursor(Caret);
    Editor.centerCursor();
    return QApplication::exec();
}
