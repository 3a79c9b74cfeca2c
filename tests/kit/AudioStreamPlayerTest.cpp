#include "kit/media/AudioStreamPlayer.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A mono 16-bit PCM WAV file holding a tone of the given length.
QByteArray makeWav(double seconds, int sampleRate = 8000)
{
    const int samples = int(seconds * sampleRate);
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(6000 * std::sin(i * 0.2)), pcm.data() + 2 * i);
    QByteArray wav;
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); wav.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); wav.append(b, 2); };
    wav.append("RIFF");
    u32(36 + pcm.size());
    wav.append("WAVEfmt ");
    u32(16); u16(1); u16(1); u32(sampleRate); u32(sampleRate * 2); u16(2); u16(16);
    wav.append("data");
    u32(pcm.size());
    return wav + pcm;
}

class AudioStreamPlayerTest : public ::testing::Test {
protected:
    QUrl streamUrl(const QByteArray &body)
    {
        const QString path = dir.filePath(QStringLiteral("tone.wav"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        return QUrl::fromLocalFile(path);
    }
    QTemporaryDir dir;
};

TEST_F(AudioStreamPlayerTest, PlaysAShortStreamThroughItsStates)
{
    kit::AudioStreamPlayer player(streamUrl(makeWav(0.6)));
    QList<kit::AudioStreamPlayer::State> seen;
    QObject::connect(&player, &kit::AudioStreamPlayer::stateChanged, [&] { seen << player.state(); });
    EXPECT_TRUE(player.isIdle());
    EXPECT_EQ(player.bitRate(), 0u);

    player.start();
    EXPECT_TRUE(player.isWaiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.bitRate() > 0 && player.duration() > 0; }, 5000));
    EXPECT_NEAR(player.duration(), 0.6, 0.05);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isIdle(); }, 5000));
    EXPECT_FALSE(player.failed());
    EXPECT_EQ(seen.first(), kit::AudioStreamPlayer::State::Waiting);
    EXPECT_TRUE(seen.contains(kit::AudioStreamPlayer::State::Playing));
}

TEST_F(AudioStreamPlayerTest, PauseResumesAndStartResumesAPausedStream)
{
    kit::AudioStreamPlayer player(streamUrl(makeWav(3)));
    player.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));
    player.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPaused(); }, 5000));
    const double pausedAt = player.progress();
    player.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));
    EXPECT_GE(player.progress(), pausedAt);
    player.pause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPaused(); }, 5000));
    player.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));
    player.stop();
    EXPECT_TRUE(player.isIdle());
}

TEST_F(AudioStreamPlayerTest, AStoppedStreamDoesNotStartAgain)
{
    kit::AudioStreamPlayer player(streamUrl(makeWav(3)));
    player.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 5000));
    player.stop();
    ASSERT_TRUE(player.isIdle());
    player.start();
    EXPECT_TRUE(player.isIdle());
}

TEST_F(AudioStreamPlayerTest, AFailingStreamEndsIdle)
{
    kit::AudioStreamPlayer player(streamUrl(QByteArrayLiteral("this is not audio at all")));
    QSignalSpy changes(&player, &kit::AudioStreamPlayer::stateChanged);
    player.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.isIdle(); }, 5000));
    EXPECT_TRUE(player.failed());
    EXPECT_EQ(player.bitRate(), 0u);
    EXPECT_GE(changes.count(), 2);
}

} // namespace
