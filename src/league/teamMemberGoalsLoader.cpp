/*
 * Requests one player's goals and turns the reply into event records, each with its opponent club
 * attached. loadGoals starts the request, and the outcome comes back through one of the two
 * overrides. Both report through delegateAs, so a delegate that does not answer the goals
 * interface is passed over.
 */
#include "league/teamMemberGoalsLoader.h"

#include "league/Team.h"
#include "league/teamMemberGoalEvent.h"
#include "league/teamMemberGoalsLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void teamMemberGoalsLoader::loadGoals(const QString &player_id)
{
    loadTask(taskBody(QStringLiteral("getPlayerGoals"), { { QStringLiteral("id"), player_id } }));
}

void teamMemberGoalsLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    // A "query" other than 1 ends here with a failure, so "goals" is read only from an accepted
    // reply and the delegate hears one outcome.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (auto *delegate = delegateAs<teamMemberGoalsLoaderDelegate>())
            delegate->teamMemberGoalsLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    // An element that is not an object is skipped; the others are delivered.
    const auto events = buildRecords<teamMemberGoalEvent>(reply.value(QStringLiteral("goals")), [](const QVariant &entry) {
        std::shared_ptr<teamMemberGoalEvent> event = teamMemberGoalEvent::withFieldsDictionary(entry);
        // The null club, or no "team" at all, gives no opponent.
        if (event)
            event->opponentsTeam = VMModelObject::withFieldsDictionary<Team>(entry.toMap().value(QStringLiteral("team")));
        return event;
    });
    if (auto *delegate = delegateAs<teamMemberGoalsLoaderDelegate>())
        delegate->teamMemberGoalsDidLoad(events);
}

void teamMemberGoalsLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<teamMemberGoalsLoaderDelegate>())
        delegate->teamMemberGoalsLoadingFail(LoaderFailureCode::Transport);
}
