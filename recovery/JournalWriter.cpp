#include "JournalWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

TJournalWriter::TJournalWriter(TWrite Write, TRemove Remove, std::chrono::milliseconds RetryAfter)
    : WriteFile(std::move(Write)),
      RemoveFile(std::move(Remove)),
      RetryAfter(RetryAfter),
      Worker([this] { Run(); }) {}

TJournalWriter::~TJournalWriter() {
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        Stopping = true;
    }
    Changed.notify_all();
    Worker.join();
}

void TJournalWriter::Write(TProduce Produce) { Ask(TAction::Write, std::move(Produce)); }

void TJournalWriter::Remove() { Ask(TAction::Remove, nullptr); }

void TJournalWriter::Ask(TAction Action, TProduce Produce) {
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        Pending = Action;
        PendingProduce = std::move(Produce);
        ++Asked;
    }
    Changed.notify_all();
}

void TJournalWriter::Flush() {
    std::unique_lock<std::mutex> Guard(Lock);
    const unsigned long Wanted = Asked;
    Changed.wait(Guard, [&] { return Tried >= Wanted; });
}

bool TJournalWriter::Failing() const {
    const std::lock_guard<std::mutex> Guard(Lock);
    return LastFailed;
}

bool TJournalWriter::Attempt(TAction Action, TProduce& Produce, std::string& Bytes) {
    try {
        if (Action == TAction::Remove) {
            RemoveFile();
            return true;
        }
        // Made once: a retry writes the same bytes.
        if (Produce) Bytes = std::exchange(Produce, nullptr)();
        WriteFile(Bytes);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TJournalWriter::Run() {
    std::unique_lock<std::mutex> Guard(Lock);
    TAction Retrying = TAction::None;
    std::string RetryBytes;
    for (;;) {
        if (Retrying != TAction::None && Pending == TAction::None && !Stopping)
            Changed.wait_for(Guard, RetryAfter);
        else
            Changed.wait(Guard, [this] { return Pending != TAction::None || Stopping; });
        TAction Action = Pending;
        TProduce Produce = std::move(PendingProduce);
        Pending = TAction::None;
        const unsigned long Request = Asked;
        std::string Bytes;
        if (Action == TAction::None) {
            if (Retrying == TAction::None || Stopping) break;
            // Nothing newer came: the failed request once more.
            Action = Retrying;
            Bytes = std::move(RetryBytes);
        }
        Guard.unlock();
        const bool Done = Attempt(Action, Produce, Bytes);
        Guard.lock();
        LastFailed = !Done;
        Retrying = Done ? TAction::None : Action;
        RetryBytes = Done ? std::string() : std::move(Bytes);
        Tried = std::max(Tried, Request);
        Changed.notify_all();
        if (Stopping && Pending == TAction::None) break;
    }
}
