/*
 * Moves journal writes onto one worker thread fed by a queue. Post appends a task and wakes Run,
 * which takes the whole queue at once, applies it to the state without holding the lock, then
 * calls WriteState. The queue, the counters and the flags are shared under Lock; the state is
 * touched by the worker alone. One condition variable serves both directions: new tasks wake the
 * worker, finished rounds wake Flush.
 */
#include "JournalWriter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "JournalState.h"

// Worker is the last member, so the lock, the queue and the flags exist before Run starts using
// them.
TJournalWriter::TJournalWriter(std::unique_ptr<TJournalState> State, TNotify OnBaseUnavailable,
                               std::chrono::milliseconds RetryAfter)
    : State(std::move(State)),
      OnBaseUnavailable(std::move(OnBaseUnavailable)),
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

void TJournalWriter::Post(TTask Task) {
    {
        const std::lock_guard<std::mutex> Guard(Lock);
        Tasks.push_back(std::move(Task));
        ++Posted;
    }
    Changed.notify_all();
}

void TJournalWriter::Flush() {
    std::unique_lock<std::mutex> Guard(Lock);
    const unsigned long Wanted = Posted;
    Changed.wait(Guard, [&] { return Written >= Wanted; });
}

bool TJournalWriter::Failing() const {
    const std::lock_guard<std::mutex> Guard(Lock);
    return LastFailed;
}

TJournalWriter::TOutcome TJournalWriter::WriteState() {
    try {
        State->Write();
        return TOutcome::Written;
    } catch (const EBaseUnavailable&) {
        return TOutcome::BaseUnavailable;
    } catch (const std::exception&) {
        return TOutcome::Failed;
    }
}

void TJournalWriter::Run() {
    std::unique_lock<std::mutex> Guard(Lock);
    bool Retrying = false;
    // A disk that stays full is tried less and less often, at most every
    // few minutes, so that a program left alone stays idle.
    std::chrono::milliseconds Wait = RetryAfter;
    for (;;) {
        if (Retrying && !Stopping)
            Changed.wait_for(Guard, Wait, [this] { return !Tasks.empty() || Stopping; });
        else
            Changed.wait(Guard, [this] { return !Tasks.empty() || Stopping; });
        if (Tasks.empty() && !Retrying) break;  // stopping, nothing left to do
        std::vector<TTask> Taken = std::exchange(Tasks, {});
        // Read under the same lock as the queue, so it covers exactly the tasks taken; later posts
        // wait for another round.
        const unsigned long Request = Posted;
        Guard.unlock();
        for (TTask& Task : Taken) Task(*State);
        const TOutcome Outcome = WriteState();
        if (Outcome == TOutcome::BaseUnavailable && OnBaseUnavailable) OnBaseUnavailable();
        Guard.lock();
        LastFailed = Outcome != TOutcome::Written;
        const bool WasRetrying = Retrying;
        Retrying = Outcome == TOutcome::Failed;
        // With the default of 5 s, failures in a row wait 5, 10, 20 s and so on up to 320 s;
        // another outcome resets the wait.
        Wait = Retrying && WasRetrying ? std::min(Wait * 2, RetryAfter * 64) : RetryAfter;
        Written = std::max(Written, Request);
        Changed.notify_all();
        if (Stopping && Tasks.empty()) break;
    }
}
