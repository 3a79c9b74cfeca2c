#pragma once

#include <QString>
#include <cstdint>

// A small deterministic generator (splitmix64): the season's generated parts
// (scores, events, comments) must come out the same on every run and every
// machine, which rules out std::rand and Qt's per-process hash seed.
class SeededRandom
{
public:
    explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}
    explicit SeededRandom(const QString &key) : m_state(hash(key)) {}

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // A number from lo to hi, both included.
    int range(int lo, int hi) { return hi <= lo ? lo : lo + int(next() % std::uint64_t(hi - lo + 1)); }
    bool chance(int percent) { return range(1, 100) <= percent; }

    static std::uint64_t hash(const QString &key)
    {
        std::uint64_t h = 1469598103934665603ULL;
        for (const QChar c : key) {
            h ^= c.unicode();
            h *= 1099511628211ULL;
        }
        return h;
    }

private:
    std::uint64_t m_state = 0;
};
