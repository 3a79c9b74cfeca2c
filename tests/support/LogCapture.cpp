/*
 * Hooks into Qt's logging and keeps each message text in one process-wide list under a mutex.
 * Captures must not overlap: a second one would save collect as its own previous handler, and
 * forwarding would then never end.
 */
#include "support/LogCapture.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex mutex;
QStringList collected;
QtMessageHandler previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&mutex);
        collected.append(text);
    }
    // Runs after the lock is released.
    if (previous)
        previous(type, context, text);
}
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&mutex);
    collected.clear();
    previous = qInstallMessageHandler(collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    QMutexLocker lock(&mutex);
    previous = nullptr;
    collected.clear();
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&mutex);
    return collected;
}

QStringList LogCapture::linesContaining(const QString &text) const
{
    return lines().filter(text);
}
