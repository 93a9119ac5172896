/*
 * Keeps a journal and its bases in memory in place of files, so that tests can count writes and
 * make them fail. Bases are keyed by their check string and the journal is a single byte string;
 * Read decodes the journal and looks its base up in the same map. One mutex guards the methods, so
 * a test can ask from one thread while another writes.
 */
#pragma once

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "Journal.h"
#include "JournalState.h"

// A journal's files in memory, on a disk that can be made to fail.
class TFakeJournalFiles : public TJournalFiles {
  public:
    void WriteBase(const std::string& Check, std::string_view Bytes) override {
        const std::lock_guard<std::mutex> Guard(Lock);
        // Throws before anything is stored, so a full disk leaves the earlier bases and the
        // counter as they were.
        Fail();
        Bases[Check] = std::string(Bytes);
        ++BasesWritten;
    }
    void WriteJournal(std::string_view Bytes) override {
        const std::lock_guard<std::mutex> Guard(Lock);
        Fail();
        Journal = std::string(Bytes);
        ++JournalsWritten;
    }
    // Does not call Fail, so old bases can go even while the disk is full.
    void RemoveBasesBut(const std::string& Check) override {
        const std::lock_guard<std::mutex> Guard(Lock);
        std::erase_if(Bases, [&](const auto& Entry) { return Entry.first != Check; });
    }
    void RemoveAll() override {
        const std::lock_guard<std::mutex> Guard(Lock);
        Fail();
        Journal.clear();
        Bases.clear();
    }

    void SetFull(bool Value) {
        const std::lock_guard<std::mutex> Guard(Lock);
        Full = Value;
    }
    bool HasJournal() {
        const std::lock_guard<std::mutex> Guard(Lock);
        return !Journal.empty();
    }
    // What recovery would read; throws EJournalError.
    TJournal Read() {
        const std::lock_guard<std::mutex> Guard(Lock);
        // The lookup runs with Lock already held and so reads Bases directly; a method that locks
        // would take the mutex twice.
        return DecodeJournal(Journal, [this](const std::string& Check) {
            const auto Found = Bases.find(Check);
            if (Found == Bases.end()) throw EJournalError("no such base");
            return Found->second;
        });
    }
    // The bases whose bytes hold Bytes.
    std::size_t BaseBytesHolding(std::string_view Bytes) {
        const std::lock_guard<std::mutex> Guard(Lock);
        return static_cast<std::size_t>(std::count_if(
            Bases.begin(), Bases.end(),
            [&](const auto& Entry) { return Entry.second.find(Bytes) != std::string::npos; }));
    }
    std::size_t BaseCount() {
        const std::lock_guard<std::mutex> Guard(Lock);
        return Bases.size();
    }
    // Counts each call that Fail stopped, base writes and RemoveAll included, but of the
    // successful calls just the journal writes.
    int Attempts() {
        const std::lock_guard<std::mutex> Guard(Lock);
        return FailedAttempts + JournalsWritten;
    }
    // Public and read without the lock, so look at the two counters only while no other thread is
    // writing.
    int BasesWritten = 0;
    int JournalsWritten = 0;

  private:
    // Expects the caller to hold Lock, since it reads Full and changes FailedAttempts.
    void Fail() {
        if (!Full) return;
        ++FailedAttempts;
        throw std::runtime_error("disk full");
    }

    std::mutex Lock;
    bool Full = false;
    int FailedAttempts = 0;
    std::string Journal;
    std::map<std::string, std::string> Bases;
};
