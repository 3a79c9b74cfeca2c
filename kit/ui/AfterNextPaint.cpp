#include "kit/ui/AfterNextPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kit {

AfterNextPaint::AfterNextPaint(QWidget *widget, std::function<void()> done) : QObject(widget), m_done(std::move(done))
{
    widget->installEventFilter(this);
}

void AfterNextPaint::watch(QWidget *widget, std::function<void()> done)
{
    new AfterNextPaint(widget, std::move(done));
}

bool AfterNextPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        watched->removeEventFilter(this);
        // The paint is still to come, and the frame is flushed after it: the
        // next turn of the loop is after both.
        QTimer::singleShot(0, this, [this] {
            m_done();
            deleteLater();
        });
    }
    return false;
}

} // namespace kit
