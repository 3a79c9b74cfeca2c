/*
 * Keeps the first-responder role in the shared RemoteControlCenter and forwards unhandled events
 * along nextResponder until the chain ends, where they are dropped.
 */
#include "kit/media/RemoteControlResponder.h"

#include "kit/media/RemoteControlCenter.h"

namespace kit {

RemoteControlResponder::~RemoteControlResponder()
{
    // The center holds a plain pointer, which would dangle if the role were kept past destruction.
    resignFirstResponder();
}

bool RemoteControlResponder::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    RemoteControlCenter::shared().setFirstResponder(this);
    return true;
}

void RemoteControlResponder::resignFirstResponder()
{
    // A late resignation must not take the role from a responder that has since claimed it.
    if (isFirstResponder())
        RemoteControlCenter::shared().setFirstResponder(nullptr);
}

bool RemoteControlResponder::isFirstResponder() const
{
    return RemoteControlCenter::shared().firstResponder() == this;
}

void RemoteControlResponder::remoteControlReceivedWithEvent(RemoteControlEvent event)
{
    if (RemoteControlResponder *next = nextResponder())
        next->remoteControlReceivedWithEvent(event);
}

} // namespace kit
