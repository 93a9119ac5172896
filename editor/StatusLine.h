#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;
class TTextArea;
struct TTextFormat;

// The line below the text area: the caret's line and column, the encoding
// and line breaks the document will be saved with, and room for a passing
// note. The caret's place is read from its own line only, so a large
// document costs nothing more per keystroke than a small one.
class TStatusLine : public QObject {
    Q_OBJECT

  public:
    // The line is Window's status bar; TabWidth is the text area's tab stop
    // in characters.
    TStatusLine(QMainWindow& Window, TTextArea& Text, int TabWidth);

    // After a new document, an open or a save: the format it is saved in.
    void ShowFormat(const TTextFormat& Format);
    // A note that goes away after Milliseconds.
    void ShowNote(const QString& Note, int Milliseconds);

    QString CaretText() const;
    QString FormatText() const;

  private:
    void ShowCaret();
    void KeepCaretFieldFixed();

    TTextArea& Text;
    int TabWidth;
    QStatusBar* Bar = nullptr;
    QLabel* Caret = nullptr;
    int CaretWidth = 0;
    qsizetype CaretLength = 0;
    QLabel* Encoding = nullptr;
    QLabel* LineBreak = nullptr;
};
