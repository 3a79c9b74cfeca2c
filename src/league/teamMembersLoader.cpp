/*
 * Sends the "getPlayer" request in two forms, for a whole club or for one player, and turns either
 * reply into Player records. Both forms share the same reply handling, so the delegate gets a list
 * in each case and cannot tell from the callback which request it answers.
 */
#include "league/teamMembersLoader.h"

#include "league/Player.h"
#include "league/teamMembersLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

void teamMembersLoader::loadTeamPlayers(const QString &team_id)
{
    loadTask(taskBody(QStringLiteral("getPlayer"), { { QStringLiteral("tid"), team_id } }));
}

void teamMembersLoader::loadPlayer(const QString &player_id, const QString &team_id)
{
    // "bio" and "stats" are sent only here; the club request carries "tid" alone.
    loadTask(taskBody(QStringLiteral("getPlayer"),
        { { QStringLiteral("pid"), player_id }, { QStringLiteral("bio"), QStringLiteral("1") }, { QStringLiteral("stats"), QStringLiteral("1") },
            { QStringLiteral("tid"), team_id } }));
}

void teamMembersLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    // A refused query returns early, so "player" is never read from it and only the failure is
    // reported.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (auto *delegate = delegateAs<teamMembersLoaderDelegate>())
            delegate->teamMembersLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    // An element that is not an object is skipped; the others are delivered.
    const auto players = buildRecords<Player>(
        reply.value(QStringLiteral("player")), [](const QVariant &entry) { return VMModelObject::withFieldsDictionary<Player>(entry); });
    if (auto *delegate = delegateAs<teamMembersLoaderDelegate>())
        delegate->teamMembersDidLoad(players);
}

void teamMembersLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<teamMembersLoaderDelegate>())
        delegate->teamMembersLoadingFail(LoaderFailureCode::Transport);
}
