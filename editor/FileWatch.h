#pragma once

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <string>

class QWidget;
class TUiServices;

// Tells the document when another program may have changed its file: the
// file and its folder are watched (a save by renaming a new file over the old
// one ends the file's own watch, the folder sees it), and so is the window
// coming back to the front. Changes come in bursts; the look is taken once
// they have settled, never while a dialog is open (the window's return to the
// front after it brings one), and never within one already under way. A
// question waits until the window is in front: it would take the keyboard
// from the program the user is typing in.
class TFileWatch : public QObject {
  public:
    // MayAsk: the window is in front, where a question may come up.
    using TLook = std::function<void(bool MayAsk)>;

    // Look is called, within RunHandler, when the file may have changed; it
    // and Ui outlive the watch, Window as well.
    TFileWatch(QWidget& Window, TUiServices& Ui, TLook Look);

    // Watches the file at Path from now on; none for an empty Path.
    void Follow(const std::string& Path);

  protected:
    bool eventFilter(QObject* Object, QEvent* Event) override;

  private:
    void Settle();
    void TakeLook();
    // The file's own watch again, on the file now at its name.
    void RewatchFile();

    QWidget& Window;
    TUiServices& Ui;
    TLook Look;
    QFileSystemWatcher Watcher;
    QTimer Quiet;
    // Since the first change the coming look is for.
    QElapsedTimer BurstStart;
    QString Watched;
    QStringList Folders;
    bool Looking = false;
    bool LookAgain = false;
};
