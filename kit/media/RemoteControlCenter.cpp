/*
 * Watches key presses across the whole application through an event filter and passes media keys
 * on to one registered responder. The filter is installed only between the begin and end calls.
 * The responder is held as a plain pointer that this class does not own, so it must be
 * unregistered before it is destroyed.
 */
#include "kit/media/RemoteControlCenter.h"

#include "kit/media/RemoteControlResponder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kit {

RemoteControlCenter &RemoteControlCenter::shared()
{
    static RemoteControlCenter center;
    return center;
}

void RemoteControlCenter::beginReceivingRemoteControlEvents()
{
    // Begin calls are not counted: a single end undoes any number of them.
    if (m_receiving)
        return;
    m_receiving = true;
    qApp->installEventFilter(this);
}

void RemoteControlCenter::endReceivingRemoteControlEvents()
{
    if (!m_receiving)
        return;
    m_receiving = false;
    qApp->removeEventFilter(this);
}

// True means a responder was called, not that it acted on the event.
bool RemoteControlCenter::deliver(RemoteControlEvent event)
{
    if (!m_receiving || !m_firstResponder)
        return false;
    m_firstResponder->remoteControlReceivedWithEvent(event);
    return true;
}

std::optional<RemoteControlEvent> RemoteControlCenter::eventForKey(int key)
{
    switch (key) {
    case Qt::Key_MediaTogglePlayPause:
        return RemoteControlEvent::TogglePlayPause;
    case Qt::Key_MediaPlay:
        return RemoteControlEvent::Play;
    case Qt::Key_MediaPause:
        return RemoteControlEvent::Pause;
    case Qt::Key_MediaStop:
        return RemoteControlEvent::Stop;
    case Qt::Key_MediaNext:
        return RemoteControlEvent::NextTrack;
    case Qt::Key_MediaPrevious:
        return RemoteControlEvent::PreviousTrack;
    default:
        return std::nullopt;
    }
}

bool RemoteControlCenter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const std::optional<RemoteControlEvent> remote = eventForKey(key->key());
    // A key held down counts once; its repeats go on to the widget as ordinary keys.
    if (!remote || key->isAutoRepeat())
        return false;
    // Only keys meant for one of our focused windows count.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isActiveWindow())
        return false;
    // True swallows the key press; without a first responder it continues to the widget.
    return deliver(*remote);
}

} // namespace kit
