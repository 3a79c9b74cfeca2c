/*
 * Checks how observers are registered, called and removed, each test on a centre of its own so
 * that no registration carries over to the next. An observer is identified by a plain address,
 * which is also the key for removing it, and the function registered with it does the work. A
 * plain post has run the observers by the time it returns. The last two tests cover posting for
 * the main thread, where a worker is held until delivery is done.
 */
#include "kit/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

namespace {

const QString kName = QStringLiteral("NSNotificationSaveVideoInGallery");

struct Recorder {
    QStringList seen;
    // The recorder's own address is the key, so one recorder can be registered under several
    // names. A null sender means any sender. The function captures this, so the recorder has to
    // stay alive while the centre can still post to it.
    void observe(kit::NotificationCenter &center, const QString &name, const void *sender = nullptr)
    {
        center.addObserver(this, name, [this](const kit::Notification &n) { seen.append(n.object.toString()); }, sender);
    }
};

} // namespace

TEST(NotificationCenter, DeliversToObserversOfAnySenderAndOnlyTheMatchingOneSender)
{
    kit::NotificationCenter center;
    // These integers only provide two distinct addresses to act as senders; their values are not
    // used.
    int playerA = 0, playerB = 0;
    Recorder any, onlyA, otherName;
    any.observe(center, kName);
    onlyA.observe(center, kName, &playerA);
    otherName.observe(center, QStringLiteral("NSNotificationMessageDidSent"));

    center.post(kName, QStringLiteral("from A"), &playerA);
    center.post(kName, QStringLiteral("from B"), &playerB);
    // With no sender given, the post reaches the observer of any sender but not the one bound to
    // the first player.
    center.post(kName, QStringLiteral("from nobody"));

    EXPECT_EQ(any.seen, (QStringList { QStringLiteral("from A"), QStringLiteral("from B"), QStringLiteral("from nobody") }));
    EXPECT_EQ(onlyA.seen, QStringList { QStringLiteral("from A") });
    EXPECT_TRUE(otherName.seen.isEmpty());
}

TEST(NotificationCenter, PassesNameObjectAndSender)
{
    kit::NotificationCenter center;
    int sender = 0;
    kit::Notification received;
    // The same variable serves as the key, through its address, and as the place where the
    // function stores its copy of the notification.
    center.addObserver(&received, kName, [&](const kit::Notification &n) { received = n; });
    const QVariantMap object { { QStringLiteral("video_url"), QStringLiteral("http://h/v.mp4") } };
    center.post(kName, object, &sender);
    EXPECT_EQ(received.name, kName);
    EXPECT_EQ(received.object.toMap(), object);
    EXPECT_EQ(received.sender, &sender);
}

TEST(NotificationCenter, RemovedObserversHearNothingMore)
{
    kit::NotificationCenter center;
    Recorder removedAll, removedByName, kept;
    removedAll.observe(center, kName);
    removedAll.observe(center, QStringLiteral("Other"));
    removedByName.observe(center, kName);
    removedByName.observe(center, QStringLiteral("Other"));
    kept.observe(center, kName);

    // Without a name both registrations go. With a name only that one goes, so the second recorder
    // still hears the post to Other and records 2.
    center.removeObserver(&removedAll);
    center.removeObserver(&removedByName, kName);
    center.post(kName, QStringLiteral("1"));
    center.post(QStringLiteral("Other"), QStringLiteral("2"));

    EXPECT_TRUE(removedAll.seen.isEmpty());
    EXPECT_EQ(removedByName.seen, QStringList { QStringLiteral("2") });
    EXPECT_EQ(kept.seen, QStringList { QStringLiteral("1") });
}

TEST(NotificationCenter, AnObserverRemovedDuringADeliveryIsNotCalledAfterwards)
{
    kit::NotificationCenter center;
    Recorder second;
    int first = 0;
    // Registered first, this observer runs first and removes the second in the middle of the
    // delivery. The centre must therefore check that an observer is still registered right before
    // calling it, and not simply run through a list copied at the start.
    center.addObserver(&first, kName, [&](const kit::Notification &) {
        ++first;
        center.removeObserver(&second);
    });
    second.observe(center, kName);
    center.post(kName, QStringLiteral("x"));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(second.seen.isEmpty());
}

TEST(NotificationCenter, PostAndWaitFromAWorkerRunsObserversOnTheMainThreadBeforeReturning)
{
    kit::NotificationCenter center;
    QThread *observedOn = nullptr;
    // The main thread writes this flag and the worker reads it, hence the atomic.
    std::atomic<bool> delivered { false };
    center.addObserver(&observedOn, kName, [&](const kit::Notification &) {
        observedOn = QThread::currentThread();
        delivered = true;
    });

    std::atomic<bool> deliveredBeforeReturn { false };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        center.postOnMainThreadAndWait(kName, QStringLiteral("x"));
        // The flag is copied right after the call returns; had the call not waited for delivery,
        // false could be stored here.
        deliveredBeforeReturn = delivered.load();
    }));
    worker->start();
    // The main loop must run for the worker's post to be delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return worker->isFinished(); }, 5000));
    // Makes sure the thread has ended before its QThread object is destroyed.
    worker->wait();

    EXPECT_TRUE(deliveredBeforeReturn);
    EXPECT_EQ(observedOn, QCoreApplication::instance()->thread());
}

TEST(NotificationCenter, PostAndWaitOnTheMainThreadIsADirectCall)
{
    kit::NotificationCenter center;
    bool delivered = false;
    center.addObserver(&delivered, kName, [&](const kit::Notification &) { delivered = true; });
    // No event loop is running in this test, so queueing the delivery to the main thread and
    // waiting for it would never finish.
    center.postOnMainThreadAndWait(kName);
    EXPECT_TRUE(delivered);
}
