/*
 * Runs work on the thread the application object lives in, directly or through its event loop.
 */
#include "kit/foundation/MainThread.h"

#include <QCoreApplication>
#include <QThread>

namespace kit {

bool MainThread::isCurrent()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void MainThread::performAndWait(const std::function<void()> &work)
{
    // A blocking queued call to the current thread would deadlock, so the work runs in place. It
    // also does without an application object, where there is no loop to post to.
    if (isCurrent() || !QCoreApplication::instance()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&work] { work(); }, Qt::BlockingQueuedConnection);
}

void MainThread::perform(std::function<void()> work)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
}

} // namespace kit
