#pragma once

#include <QDateTime>
#include <atomic>

// The server's notion of now. It follows the system clock until a time is
// set (the --now option, or a test moving time on); then it stays there.
// Read from the HTTP threads, so it is atomic.
class ServerClock
{
public:
    qint64 nowSecs() const;
    QDateTime now() const { return QDateTime::fromSecsSinceEpoch(nowSecs(), Qt::UTC); }
    void setNow(const QDateTime &when) { m_fixed = when.toSecsSinceEpoch(); }
    void setNowSecs(qint64 secs) { m_fixed = secs; }
    void advance(qint64 secs) { m_fixed = nowSecs() + secs; }
    void followSystemClock() { m_fixed = -1; }

private:
    std::atomic<qint64> m_fixed { -1 };
};
