/*
 * Drives kit::Timer through a real Qt event loop and checks when callbacks run, when they must
 * not, and when the timer object goes away. Callbacks change locals captured by reference, and
 * runUntil spins the loop until such a change shows. That a call never came is shown by a witness:
 * a later call on another object, whose arrival means the unwanted one has had its chance. The
 * last test steps hour-long timers by hand instead.
 */
#include "kit/foundation/Timer.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the main loop until `done` or two seconds have passed.
bool runUntil(const std::function<bool()> &done)
{
    // Timers fire during this wait because it processes events. It returns false on timeout, hence
    // the ASSERT_TRUE around the calls.
    return QTest::qWaitFor(done, 2000);
}

} // namespace

TEST(Timer, DelayedCallRunsOnceAfterItsDelay)
{
    QObject owner;
    int calls = 0;
    QElapsedTimer clock;
    clock.start();
    kit::Timer::performAfterDelay(&owner, 0.05, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    // The bound sits 5 ms under the 50 ms delay, so a timer firing slightly early still passes.
    EXPECT_GE(clock.elapsed(), 45);
    // A one-shot timer is gone once it fired.
    ASSERT_TRUE(runUntil([&] { return owner.findChildren<kit::Timer *>().isEmpty(); }));
    EXPECT_EQ(calls, 1);
}

TEST(Timer, DelayedCallWhoseOwnerDiedNeverRuns)
{
    QObject witness;
    bool ranForDeadOwner = false;
    bool witnessRan = false;
    auto owner = std::make_unique<QObject>();
    kit::Timer::performAfterDelay(owner.get(), 0.01, [&] { ranForDeadOwner = true; });
    kit::Timer::scheduled(owner.get(), 0.01, true, [&] { ranForDeadOwner = true; });
    owner.reset();
    // The witness is due after the dead owner's calls would have been.
    kit::Timer::performAfterDelay(&witness, 0.05, [&] { witnessRan = true; });
    ASSERT_TRUE(runUntil([&] { return witnessRan; }));
    EXPECT_FALSE(ranForDeadOwner);
}

TEST(Timer, CancelledPerformsNeverRunButOtherOwnersDo)
{
    QObject owner, other;
    bool cancelledRan = false, otherRan = false;
    kit::Timer::performAfterDelay(&owner, 0.01, [&] { cancelledRan = true; });
    kit::Timer::performAfterDelay(&other, 0.03, [&] { otherRan = true; });
    kit::Timer::cancelPerforms(&owner);
    ASSERT_TRUE(runUntil([&] { return otherRan; }));
    EXPECT_FALSE(cancelledRan);
}

TEST(Timer, RepeatingTimerFiresUntilInvalidatedFromItsOwnCallback)
{
    QObject owner;
    int ticks = 0;
    QPointer<kit::Timer> timer;
    // The callback reads `timer` by reference, so it sees the pointer assigned after scheduled()
    // returns.
    timer = kit::Timer::scheduled(&owner, 0.01, true, [&] {
        if (++ticks == 3)
            timer->invalidate();
    });
    EXPECT_TRUE(timer->isValid());
    ASSERT_TRUE(runUntil([&] { return timer.isNull(); }));
    EXPECT_EQ(ticks, 3);
}

TEST(Timer, CallbackMayDestroyItsOwner)
{
    auto *owner = new QObject;
    QPointer<QObject> watch(owner);
    int ticks = 0;
    // A repeating timer, because a survivor would tick again during the 50 ms witness wait and
    // push ticks past 1.
    kit::Timer::scheduled(owner, 0.01, true, [&] {
        ++ticks;
        delete owner;
    });
    ASSERT_TRUE(runUntil([&] { return watch.isNull(); }));
    QObject witness;
    bool witnessRan = false;
    kit::Timer::performAfterDelay(&witness, 0.05, [&] { witnessRan = true; });
    ASSERT_TRUE(runUntil([&] { return witnessRan; }));
    EXPECT_EQ(ticks, 1);
}

TEST(Timer, MemberTimerStopsWhenItsHolderGoes)
{
    struct Holder {
        kit::Timer timer;
    };
    bool ran = false, witnessRan = false;
    auto holder = std::make_unique<Holder>();
    // No owner object is passed here; destroying the member itself has to stop the timer.
    holder->timer.start(0.01, false, [&] { ran = true; });
    holder.reset();
    QObject witness;
    kit::Timer::performAfterDelay(&witness, 0.05, [&] { witnessRan = true; });
    ASSERT_TRUE(runUntil([&] { return witnessRan; }));
    EXPECT_FALSE(ran);
}

// Stepping a timer by hand: a repeating one ticks once per step and goes on,
// a one-shot runs once and is done, and an invalidated one does nothing.
TEST(Timer, FireNowStepsATimerWithoutItsInterval)
{
    QObject owner;
    int ticks = 0, once = 0;
    QPointer<kit::Timer> repeating = kit::Timer::scheduled(&owner, 3600, true, [&] { ++ticks; });
    QPointer<kit::Timer> oneShot = kit::Timer::performAfterDelay(&owner, 3600, [&] { ++once; });
    for (int step = 0; step < 3; ++step)
        repeating->fireNow();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(repeating->isValid());
    oneShot->fireNow();
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(oneShot->isValid());
    oneShot->fireNow();
    EXPECT_EQ(once, 1);
    // The second fireNow() above still needs the object, so a spent one-shot stays until the loop
    // runs again.
    ASSERT_TRUE(runUntil([&] { return oneShot.isNull(); }));
    repeating->invalidate();
    repeating->fireNow();
    EXPECT_EQ(ticks, 3);
}
