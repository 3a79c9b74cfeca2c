/*
 * Reads the fixed time once, so a change from another thread cannot fall between test and answer;
 * negative means the system clock.
 */
#include "ServerClock.h"

qint64 ServerClock::nowSecs() const
{
    const qint64 fixed = m_fixed.load();
    return fixed >= 0 ? fixed : QDateTime::currentSecsSinceEpoch();
}
