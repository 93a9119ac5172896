#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

// Writes one journal file on a thread of its own, so that the thread that
// asks never waits for the disk. Only the latest request counts: a write
// asked for before the previous one began replaces it. A failed write (disk
// full, a read-only folder) is tried again later with the same bytes, unless
// a newer request came; nothing of it reaches the caller.
class TJournalWriter {
  public:
    // The journal's bytes, made on the writer's thread from a snapshot.
    using TProduce = std::function<std::string()>;
    // Writes the bytes to the file, whole or not at all; throws on failure.
    using TWrite = std::function<void(std::string_view Bytes)>;
    // Removes the file; throws on failure.
    using TRemove = std::function<void()>;

    TJournalWriter(TWrite Write, TRemove Remove,
                   std::chrono::milliseconds RetryAfter = std::chrono::seconds(5));
    // Finishes what was asked (one attempt), then stops.
    ~TJournalWriter();
    TJournalWriter(const TJournalWriter&) = delete;
    TJournalWriter& operator=(const TJournalWriter&) = delete;

    void Write(TProduce Produce);
    void Remove();
    // Waits until what was asked so far has been tried once.
    void Flush();
    // The last attempt failed, and is to be tried again.
    bool Failing() const;

  private:
    enum class TAction { None, Write, Remove };
    void Ask(TAction Action, TProduce Produce);
    void Run();
    // Outside the lock; true when the action is done.
    bool Attempt(TAction Action, TProduce& Produce, std::string& Bytes);

    TWrite WriteFile;
    TRemove RemoveFile;
    std::chrono::milliseconds RetryAfter;

    mutable std::mutex Lock;
    std::condition_variable Changed;
    TAction Pending = TAction::None;
    TProduce PendingProduce;
    // Requests asked and tried, counted, so that Flush knows when its own
    // request has had its attempt.
    unsigned long Asked = 0;
    unsigned long Tried = 0;
    bool LastFailed = false;
    bool Stopping = false;
    std::thread Worker;
};
