#include "comms/ALM_Commands.h"
#include "comms/LinkLock.h"
#include "support/FakeComms.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A link that notices a frame written while another request still waits for its reply.
class InterleaveDetector : public I_Comms
{
public:
    bool Open(QString) override { return true; }
    bool Write(QByteArray) override
    {
        if (outstanding.fetch_add(1) != 0)
            interleaved = true;
        ++writes;
        return true;
    }
    bool Read(QByteArray *reply, int) override
    {
        QThread::msleep(2);
        *reply = FakeComms::MowerFrame(0x03, 0x01);
        outstanding.fetch_sub(1);
        if (onRead)
            onRead();
        return true;
    }
    void Close() override {}

    std::atomic<int> outstanding{0};
    std::atomic<bool> interleaved{false};
    std::atomic<int> writes{0};
    std::function<void()> onRead;
};

TEST(LinkLock, TwoThreadsNeverMixTheirRequestsOnTheLink)
{
    InterleaveDetector detector;
    I_Comms *link = &detector;
    ALM_Commands commands(&link);
    constexpr int kRequests = 40;
    std::atomic<int> succeeded{0};
    // The battery poll's path (a send and a receive) against a test's requests through
    // TransactFrame and the plain pair.
    std::thread poll([&] {
        for (int i = 0; i < kRequests; ++i)
            succeeded += commands.SetDevelopmentMode(1) ? 1 : 0;
    });
    for (int i = 0; i < kRequests; ++i) {
        succeeded += commands.WriteFeatureMask(1) ? 1 : 0;
        succeeded += commands.SetRegion(0) ? 1 : 0;
    }
    poll.join();
    EXPECT_FALSE(detector.interleaved);
    EXPECT_EQ(succeeded, 3 * kRequests) << "a waiting request was refused instead of taking its turn";
    EXPECT_FALSE(LinkLock::IsBusy());
}

TEST(LinkLock, ARequestFromInsideTheHoldersOwnWaitIsRefusedUnsent)
{
    // The waits process the caller's events, so a slot may run inside a request and try
    // to send; it must neither deadlock nor slip its frame into the exchange.
    InterleaveDetector detector;
    I_Comms *link = &detector;
    ALM_Commands commands(&link);
    int nestedResult = -1;
    bool nested = false;
    detector.onRead = [&] {
        if (nested)
            return;
        nested = true;
        nestedResult = commands.SetLeds(1, 1);
    };
    EXPECT_TRUE(commands.SetRegion(1));
    EXPECT_EQ(nestedResult, 0);
    EXPECT_EQ(detector.writes, 1);
    EXPECT_FALSE(detector.interleaved);
}

// Waits without a fixed sleep for another thread to reach a point.
template <typename Condition>
bool spinUntil(Condition condition, int timeoutMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QThread::msleep(1);
    }
    return true;
}

TEST(LinkLock, WaitingRequestsAreServedInTheOrderTheyCame)
{
    // The holder asks again the moment it lets go, as a test sending its requests back
    // to back does; the two that were already waiting go first, or the battery poll
    // would starve behind the test.
    constexpr int kWaitMs = 20000;
    std::mutex orderMutex;
    std::vector<int> order;
    auto served = [&](int who) {
        std::lock_guard<std::mutex> lock(orderMutex);
        order.push_back(who);
    };
    std::atomic<bool> held{false};
    std::thread holder([&] {
        {
            LinkLock first(kWaitMs);
            held = first.Acquired();
            EXPECT_TRUE(spinUntil([] { return LinkLock::WaitingCount() == 2; }));
        }
        LinkLock again(kWaitMs);
        if (again)
            served(0);
    });
    EXPECT_TRUE(spinUntil([&] { return held.load(); }));
    std::thread firstWaiter([&] {
        LinkLock lock(kWaitMs);
        if (lock)
            served(1);
    });
    EXPECT_TRUE(spinUntil([] { return LinkLock::WaitingCount() == 1; }));
    std::thread secondWaiter([&] {
        LinkLock lock(kWaitMs);
        if (lock)
            served(2);
    });
    holder.join();
    firstWaiter.join();
    secondWaiter.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(LinkLock::WaitingCount(), 0);
    EXPECT_FALSE(LinkLock::IsBusy());
}

TEST(LinkLock, GivesUpAfterItsWait)
{
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        LinkLock lock(1000);
        held = lock.Acquired();
        while (!release)
            QThread::msleep(1);
    });
    while (!held)
        QThread::msleep(1);
    {
        LinkLock waiting(50);
        EXPECT_FALSE(waiting.Acquired());
    }
    EXPECT_EQ(LinkLock::WaitingCount(), 0) << "a caller that gave up leaves the queue";
    release = true;
    holder.join();
    LinkLock after(50);
    EXPECT_TRUE(after.Acquired());
}

} // namespace
