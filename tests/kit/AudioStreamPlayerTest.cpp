/*
 * Plays short WAV streams from a loopback server through AudioStreamPlayer and checks the states
 * it passes through, including pause, stop and failure. Each test scripts the server's reply with
 * streamUrl(), builds a player on the returned address, and waits with UIDriver::runUntil()
 * because most state changes arrive later than the call that asks for them. A player serves for
 * one run: once stopped or failed, it stays idle when started again.
 */
#include "kit/foundation/NotificationCenter.h"
#include "kit/media/AudioStreamPlayer.h"
#include "TestAudio.h"
#include "support/ServerFixture.h"

#include <QApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTest>
#include "support/UIDriver.h"

#include <gtest/gtest.h>

namespace {

class AudioStreamPlayerTest : public ::testing::Test {
protected:
    // The stream as the loopback server sends it.
    QUrl streamUrl(const QByteArray &body, int status = 200)
    {
        // The reply is scripted before the address is handed out, so a player built on it cannot
        // ask for the stream too early. A later call in the same test would replace the reply for
        // this path.
        server->setReply("/anthem.wav", ScriptedReply::withBody(status, body, "audio/wav"));
        return QUrl(server.directUrl(QStringLiteral("/anthem.wav")));
    }
    ServerFixture server;
};

TEST_F(AudioStreamPlayerTest, PlaysAShortStreamThroughItsStates)
{
    kit::AudioStreamPlayer player(streamUrl(makeWav(0.6)));
    QList<kit::AudioStreamPlayer::State> seen;
    bool onMainThread = true;
    // Its value is never read. Its address is the key under which the observer is added and later
    // removed.
    int observer = 0;
    kit::NotificationCenter::defaultCenter().addObserver(&observer, kit::AudioStreamPlayer::stateChangedNotification(), [&](const kit::Notification &n) {
        EXPECT_EQ(n.object.value<QObject *>(), &player);
        // Once one notification arrives on another thread the flag stays false, so a later one on
        // the main thread cannot hide it.
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        seen << player.state();
    }, &player);
    // Idle is true both before the start and after the end, which is why the test also records the
    // states in between.
    EXPECT_TRUE(player.isIdle());
    EXPECT_EQ(player.bitRate(), 0u);

    player.start();
    // Waiting is entered inside start() itself, so this needs no event loop.
    EXPECT_TRUE(player.isWaiting());
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isPlaying(); }, 5000));
    // Bit rate and duration may become known later than the playing state, so they get a wait of
    // their own.
    EXPECT_TRUE(UIDriver::runUntil([&] { return player.bitRate() > 0 && player.duration() > 0; }, 5000));
    EXPECT_NEAR(player.duration(), 0.6, 0.05);
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isIdle(); }, 5000));
    EXPECT_FALSE(player.failed());
    EXPECT_EQ(seen.first(), kit::AudioStreamPlayer::State::Waiting);
    EXPECT_TRUE(seen.contains(kit::AudioStreamPlayer::State::Playing));
    EXPECT_EQ(seen.last(), kit::AudioStreamPlayer::State::Stopped);
    EXPECT_TRUE(onMainThread);
    kit::NotificationCenter::defaultCenter().removeObserver(&observer);
    EXPECT_EQ(server->requests().first().path, QByteArrayLiteral("/anthem.wav"));
}

TEST_F(AudioStreamPlayerTest, PauseResumesAndStartResumesAPausedStream)
{
    // Three seconds of sound leave room for the pauses and resumes before the stream would end by
    // itself.
    kit::AudioStreamPlayer player(streamUrl(makeWav(3)));
    player.start();
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isPlaying(); }, 5000));
    player.pause();
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isPaused(); }, 5000));
    const double pausedAt = player.progress();
    // pause() is a toggle: called on a paused player it resumes, and progress must not fall behind
    // the point where it paused.
    player.pause();
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isPlaying(); }, 5000));
    EXPECT_GE(player.progress(), pausedAt);
    player.pause();
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isPaused(); }, 5000));
    // On a paused player start() resumes as well, whereas on a stopped one it does nothing.
    player.start();
    EXPECT_TRUE(UIDriver::runUntil([&] { return player.isPlaying(); }, 5000));
    player.stop();
    EXPECT_TRUE(player.isIdle());
}

TEST_F(AudioStreamPlayerTest, AStoppedStreamDoesNotStartAgain)
{
    kit::AudioStreamPlayer player(streamUrl(makeWav(3)));
    player.start();
    ASSERT_TRUE(UIDriver::runUntil([&] { return player.isPlaying(); }, 5000));
    player.stop();
    ASSERT_TRUE(player.isIdle());
    player.start();
    EXPECT_TRUE(player.isIdle());
}

struct FailingStream {
    const char *what;
    int status;
    QByteArray body;
};

// Takes the loopback server from the player fixture and adds one FailingStream as the parameter.
class AudioStreamFailureTest : public AudioStreamPlayerTest, public ::testing::WithParamInterface<FailingStream> { };

TEST_P(AudioStreamFailureTest, AFailingStreamEndsIdle)
{
    kit::AudioStreamPlayer player(streamUrl(GetParam().body, GetParam().status));
    QSignalSpy changes(&player, &kit::AudioStreamPlayer::stateChanged);
    player.start();
    // Two changes are needed, into waiting and out of it, so that a player which never left its
    // first idle state cannot pass.
    ASSERT_TRUE(UIDriver::runUntil([&] { return changes.count() >= 2 && player.isIdle(); }, 5000));
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(player.bitRate(), 0u);
    // A failed stream stays over: starting it again plays nothing.
    player.start();
    EXPECT_TRUE(player.isIdle());
}

// The test name is chosen by status alone, 404 or anything else. A further entry with status 200
// would also be called NotAudio, and GoogleTest requires the names in a suite to be unique.
INSTANTIATE_TEST_SUITE_P(Streams, AudioStreamFailureTest,
    ::testing::Values(FailingStream { "not audio", 200, QByteArrayLiteral("this is not audio at all") },
        FailingStream { "missing", 404, QByteArrayLiteral("no such stream") }),
    [](const auto &info) { return std::string(info.param.status == 404 ? "NotFound" : "NotAudio"); });

} // namespace
