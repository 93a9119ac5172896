#pragma once

#include <QCursor>
#include <QGuiApplication>

// Shows the busy cursor over the whole application while work a person waits
// for runs (reading or writing a file); restored however the work ends.
class TBusyCursor {
  public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};
