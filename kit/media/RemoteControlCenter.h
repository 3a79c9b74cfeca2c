#pragma once
// Turns the media keys pressed while one of the app's windows has focus into
// remote-control events for the first responder, while the app has asked to
// receive them.
#include "kit/media/RemoteControlEvent.h"

#include <QObject>
#include <optional>

namespace kit {

class RemoteControlResponder;

class RemoteControlCenter : public QObject {
    Q_OBJECT
public:
    static RemoteControlCenter &shared();

    // The desktop always runs the app alongside others, so remote-control
    // events can always be asked for.
    static bool isMultitaskingSupported() { return true; }

    void beginReceivingRemoteControlEvents();
    void endReceivingRemoteControlEvents();
    bool isReceiving() const { return m_receiving; }

    RemoteControlResponder *firstResponder() const { return m_firstResponder; }
    void setFirstResponder(RemoteControlResponder *responder) { m_firstResponder = responder; }

    // Hands an event to the first responder; false when nobody takes it.
    bool deliver(RemoteControlEvent event);
    static std::optional<RemoteControlEvent> eventForKey(int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RemoteControlCenter() = default;
    RemoteControlResponder *m_firstResponder { nullptr };
    bool m_receiving { false };
};

} // namespace kit
