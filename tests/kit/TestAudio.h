#pragma once
// A short tone as WAV bytes, for tests that play something.
#include <QByteArray>
#include <QtEndian>
#include <cmath>

// A mono 16-bit PCM WAV file holding a tone of the given length.
inline QByteArray makeWav(double seconds, int sampleRate = 8000)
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

