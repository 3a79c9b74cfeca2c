/*
 * Wraps a match in a QVariant for posting and unwraps it for observers, both with the same
 * shared_ptr type, since the conversion test depends on that exact type.
 */
#include "match/matchInformationDidUpdate.h"

#include "league/Match.h"

void postMatchInformationDidUpdate(const std::shared_ptr<Match> &match, const void *sender)
{
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(NSNotificationMatchInformationDidUpdate, QVariant::fromValue(match), sender);
}

std::shared_ptr<Match> matchFromNotification(const kit::Notification &notification)
{
    if (!notification.object.canConvert<std::shared_ptr<Match>>())
        return nullptr;
    return notification.object.value<std::shared_ptr<Match>>();
}
