#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (a logout, a closed terminal, Ctrl+C) as events
// of the window's thread, where the handler may do anything a handler
// entered from Qt does. One at a time; the system's own handling comes back
// when it goes.
class TTerminationSignals : public QObject {
  public:
    using THandler = std::function<void(int Signal)>;

    explicit TTerminationSignals(THandler Handler);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  private:
    void Read();

    THandler Handler;
    int Pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> Notifier;
};
