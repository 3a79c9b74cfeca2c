#pragma once
#include "kit/media/RemoteControlEvent.h"

namespace kit {

// Something that can receive remote-control events. The first responder gets
// each event first; what it does not handle it passes on to the next one.
class RemoteControlResponder {
public:
    virtual ~RemoteControlResponder();

    virtual bool canBecomeFirstResponder() const { return false; }
    // False when this responder cannot take the role.
    bool becomeFirstResponder();
    void resignFirstResponder();
    bool isFirstResponder() const;

    virtual RemoteControlResponder *nextResponder() const { return nullptr; }
    // The default passes the event on along the chain.
    virtual void remoteControlReceivedWithEvent(RemoteControlEvent event);
};

} // namespace kit
