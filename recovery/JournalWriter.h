#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TJournalState;

// Keeps a journal on a thread of its own, so that the thread that asks never
// waits for the disk. Tasks change the journal's state in the order posted;
// once the posted ones are done, the files are brought up to date. A failed
// write (disk full, a read-only folder) is tried again later; nothing of it
// reaches the caller. A base that cannot be had from its file is reported
// (on the writer's thread), and waits for a task that gives a new one.
class TJournalWriter {
  public:
    using TTask = std::function<void(TJournalState& State)>;
    using TNotify = std::function<void()>;

    TJournalWriter(std::unique_ptr<TJournalState> State, TNotify OnBaseUnavailable,
                   std::chrono::milliseconds RetryAfter = std::chrono::seconds(5));
    // Finishes the tasks posted and writes once more, then stops.
    ~TJournalWriter();
    TJournalWriter(const TJournalWriter&) = delete;
    TJournalWriter& operator=(const TJournalWriter&) = delete;

    void Post(TTask Task);
    // Waits until the tasks posted so far are done and written once.
    void Flush();
    // The last write failed, and is to be tried again.
    bool Failing() const;

  private:
    enum class TOutcome { Written, Failed, BaseUnavailable };
    TOutcome WriteState();
    void Run();

    std::unique_ptr<TJournalState> State;
    TNotify OnBaseUnavailable;
    std::chrono::milliseconds RetryAfter;

    mutable std::mutex Lock;
    std::condition_variable Changed;
    std::vector<TTask> Tasks;
    // Tasks posted and written, counted, so that Flush knows when its own
    // have had their write.
    unsigned long Posted = 0;
    unsigned long Written = 0;
    bool LastFailed = false;
    bool Stopping = false;
    std::thread Worker;
};
