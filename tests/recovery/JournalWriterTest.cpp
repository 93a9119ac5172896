/*
 * Checks a writer that carries out posted tasks on a thread of its own, against fake files. Tests
 * post tasks that change a TJournalState, call Flush to wait for them, and then look at what the
 * files hold. Files is declared before the writer in each test, so that it is still there while
 * the writer finishes.
 */
#include "JournalWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "FakeJournalFiles.h"
#include "JournalState.h"

namespace {

using namespace std::chrono_literals;

TJournalBase SnapshotOf(std::u16string Text) {
    // The lambda owns its copy of the text, so it can be called after this function has returned.
    return {TJournalBase::TKind::Snapshot, {}, {}, 0, [Text] { return Text; }};
}

TJournalWriter::TTask Type(std::int64_t At, std::u16string Text) {
    return [At, Text](TJournalState& State) { State.Add({{At, 0, Text}}); };
}

TEST(JournalWriter, TasksAreDoneInOrderAndFlushWaitsForTheirWrite) {
    TFakeJournalFiles Files;
    TJournalWriter Writer(std::make_unique<TJournalState>(Files), nullptr);
    Writer.Post([](TJournalState& State) { State.Begin({}); });
    // Each key goes in at the end of what the earlier ones typed: key 3 needs three units before
    // it, so its position fits only if order is kept.
    for (int Key = 0; Key < 20; ++Key) Writer.Post(Type(Key, u"k"));
    Writer.Flush();
    EXPECT_EQ(Files.Read().Text, std::u16string(20, u'k'));
    Writer.Post([](TJournalState& State) { State.Clear(); });
    Writer.Flush();
    EXPECT_FALSE(Files.HasJournal());
}

TEST(JournalWriter, TheCallerNeverWaitsForTheDisk) {
    TFakeJournalFiles Files;
    std::promise<void> Release;
    std::shared_future<void> Released = Release.get_future().share();
    std::atomic<bool> Started = false;
    TJournalWriter Writer(std::make_unique<TJournalState>(Files), nullptr);
    Writer.Post([&](TJournalState& State) {
        Started = true;
        Released.wait();  // a disk that takes its time
        State.Begin({});
    });
    while (!Started) std::this_thread::yield();
    for (int Key = 0; Key < 3; ++Key) Writer.Post(Type(Key, u"k"));
    Release.set_value();
    Writer.Flush();
    EXPECT_EQ(Files.Read().Text, u"kkk");
}

TEST(JournalWriter, AFailedWriteIsTriedAgainLater) {
    TFakeJournalFiles Files;
    Files.SetFull(true);
    TJournalWriter Writer(std::make_unique<TJournalState>(Files), nullptr, 1ms);
    Writer.Post([](TJournalState& State) { State.Begin(SnapshotOf(u"kept")); });
    // Flush has to return even though the write failed.
    Writer.Flush();
    EXPECT_TRUE(Writer.Failing());
    while (Files.Attempts() < 3) std::this_thread::yield();
    // Nothing is posted from here on, so the journal can appear only by the writer's own retry.
    Files.SetFull(false);
    while (!Files.HasJournal()) std::this_thread::yield();
    EXPECT_EQ(Files.Read().Text, u"kept");
}

TEST(JournalWriter, ABaseThatCannotBeHadIsReported) {
    TFakeJournalFiles Files;
    // Atomic because the callback may run on the writer's thread.
    std::atomic<int> Reported = 0;
    TJournalWriter Writer(std::make_unique<TJournalState>(Files), [&] { ++Reported; });
    Writer.Post([](TJournalState& State) {
        State.Begin({TJournalBase::TKind::File, "/nonexistent/app.js", {}, 3, nullptr});
    });
    Writer.Flush();
    EXPECT_EQ(Reported, 1);
    EXPECT_FALSE(Files.HasJournal());
}

TEST(JournalWriter, WhatWasPostedIsWrittenBeforeItGoes) {
    TFakeJournalFiles Files;
    {
        TJournalWriter Writer(std::make_unique<TJournalState>(Files), nullptr);
        // No Flush here: the writer's destructor must finish the task before the scope ends.
        Writer.Post([](TJournalState& State) { State.Begin(SnapshotOf(u"last words")); });
    }
    EXPECT_EQ(Files.Read().Text, u"last words");
}

}  // namespace
