#include "player/thinker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "tests/player/thinking_fixture.h"

namespace {

constexpr int PATIENCE_MILLIS = 60000;

// The owner's thread in small: reports wait in a queue until the test runs them.
struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;

    Thinker::Poster Poster() {
        return [this](std::function<void()> call) {
            std::lock_guard lock(mutex);
            calls.push_back(std::move(call));
        };
    }
    size_t Waiting() {
        std::lock_guard lock(mutex);
        return calls.size();
    }
    void Deliver() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex);
            now.swap(calls);
        }
        for (auto& call : now)
            call();
    }
};

// A job that reports `value` once, then thinks until it is stopped.
Thinker::Body ReportThenWait(int value, std::vector<int>* received) {
    return [value, received](const std::atomic<int32_t>& stop, const Thinker::Report& report) {
        report([value, received] { received->push_back(value); });
        while (stop.load() == 0)
            SleepMillis(1);
    };
}

// A job that thinks until it is stopped, then reports what it found.
Thinker::Body WaitThenReport(int value, std::vector<int>* received) {
    return [value, received](const std::atomic<int32_t>& stop, const Thinker::Report& report) {
        while (stop.load() == 0)
            SleepMillis(1);
        report([value, received] { received->push_back(value); });
    };
}

}  // namespace

// A report reaches the owner only while its job is still the one in charge: a job replaced or
// stopped before its report arrives is not heard from, whatever it sent.
TEST(ThinkerTest, ReportsOfAReplacedOrStoppedJobAreDropped) {
    Mailbox mail;
    std::vector<int> received;
    Thinker thinker(mail.Poster());

    thinker.Start(Thinker::Kind::HINT, ReportThenWait(1, &received));
    ASSERT_TRUE(WaitUntil([&] { return mail.Waiting() == 1; }, PATIENCE_MILLIS));
    thinker.Start(Thinker::Kind::MOVE, ReportThenWait(2, &received));  // replaces the first
    ASSERT_TRUE(WaitUntil([&] { return mail.Waiting() == 2; }, PATIENCE_MILLIS));
    EXPECT_EQ(thinker.Current(), Thinker::Kind::MOVE);
    mail.Deliver();
    EXPECT_EQ(received, std::vector<int>{2});

    thinker.Start(Thinker::Kind::PONDER, WaitThenReport(3, &received));
    thinker.Stop();
    EXPECT_FALSE(thinker.Busy());
    mail.Deliver();  // what it sent on its way out
    EXPECT_EQ(received, std::vector<int>{2});
}

// A job hurried past its time still gives its result; each job's stop is its own, so a job
// stopped before does not stop the next one.
TEST(ThinkerTest, HurriedJobReportsAndTheNextJobRunsOnItsOwnFlag) {
    Mailbox mail;
    std::vector<int> received;
    Thinker thinker(mail.Poster());

    thinker.Start(Thinker::Kind::MOVE, WaitThenReport(7, &received));
    thinker.Hurry();
    ASSERT_TRUE(WaitUntil([&] { return mail.Waiting() == 1; }, PATIENCE_MILLIS));
    mail.Deliver();
    EXPECT_EQ(received, std::vector<int>{7});

    std::atomic<int32_t> sawStop{-1};
    thinker.Start(Thinker::Kind::PONDER, WaitThenReport(8, &received));
    thinker.Stop();  // returns only once the job has seen its stop
    mail.Deliver();  // its report on the way out is dropped
    EXPECT_EQ(received, std::vector<int>{7});
    thinker.Start(Thinker::Kind::HINT, [&](const std::atomic<int32_t>& stop, const Thinker::Report& report) {
        sawStop = stop.load();
        report([] {});
    });
    ASSERT_TRUE(WaitUntil([&] { return mail.Waiting() == 1; }, PATIENCE_MILLIS));
    EXPECT_EQ(sawStop.load(), 0) << "the stop of the job before is not this one's";
    EXPECT_TRUE(thinker.Busy());
    mail.Deliver();
    thinker.Done();  // as its last report would say
    EXPECT_FALSE(thinker.Busy());
}
