/*
 * Turns the app's callback-based loaders into blocking calls: a local delegate stores the reply
 * and raises a flag, and the event loop runs until the flag is set or five seconds pass. A failure
 * raises the flag too, which ends the wait early with an empty result.
 */
#include "support/SeasonRecords.h"

#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"
#include "league/calendarLoader.h"
#include "league/calendarLoaderDelegate.h"
#include "league/teamsLoader.h"
#include "league/teamsLoaderDelegate.h"

#include "support/UIDriver.h"

QList<std::shared_ptr<Team>> SeasonRecords::clubs(const QString &teamId)
{
    struct Receiver : teamsLoaderDelegate {
        QList<std::shared_ptr<Team>> teams;
        bool done { false };
        void teamsDidLoad(const QList<std::shared_ptr<Team>> &loaded) override
        {
            teams = loaded;
            done = true;
        }
        void teamsLoadingFail(int) override { done = true; }
    } receiver;
    // Declared after the receiver it points to, so it is destroyed first.
    teamsLoader loader(&receiver);
    if (teamId.isEmpty())
        loader.loadTeams();
    else
        loader.loadTeam(teamId);
    UIDriver::runUntil([&] { return receiver.done; }, 5000);
    return receiver.teams;
}

std::shared_ptr<Match> SeasonRecords::match(const QString &matchId)
{
    struct Receiver : calendarLoaderDelegate {
        std::shared_ptr<Match> match;
        bool done { false };
        void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override
        {
            // A reply without days still counts as done, with a null match.
            match = days.isEmpty() ? nullptr : days.first()->matchWithNumber(0);
            done = true;
        }
        void calendarLoadingFail(int) override { done = true; }
    } receiver;
    calendarLoader loader(&receiver);
    loader.loadMatch(matchId);
    UIDriver::runUntil([&] { return receiver.done; }, 5000);
    return receiver.match;
}
