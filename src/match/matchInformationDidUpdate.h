#pragma once
// "NSNotificationMatchInformationDidUpdate": posted by the live-events,
// statistics and commentary screens once their refresh has reloaded the
// match, for the match card that opened them.
//
// Its object is the freshly loaded match, and nothing else: a QVariant
// holding a std::shared_ptr<Match> (made with QVariant::fromValue). Posters
// send it through postMatchInformationDidUpdate() and observers read it
// through matchFromNotification(), which gives no match for any other
// object, so every side agrees on that one form.
#include <kit/foundation/NotificationCenter.h>

#include <QMetaType>
#include <QString>
#include <memory>

class Match;

Q_DECLARE_METATYPE(std::shared_ptr<Match>)

inline const QString NSNotificationMatchInformationDidUpdate = QStringLiteral("NSNotificationMatchInformationDidUpdate");

// Posts on the main thread and returns once every observer has run.
void postMatchInformationDidUpdate(const std::shared_ptr<Match> &match, const void *sender);
// The notification's match; none when its object is not a match.
std::shared_ptr<Match> matchFromNotification(const kit::Notification &notification);
