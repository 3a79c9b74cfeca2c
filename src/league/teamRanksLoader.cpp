/*
 * Requests the clubs with their standings and builds one table row from each usable entry.
 * loadRanks starts the request; the overrides pass on either the rows or a failure code, and only
 * to a delegate that answers the ranks interface.
 */
#include "league/teamRanksLoader.h"

#include "league/teamRanksLoaderDelegate.h"
#include "league/teamsRankPosition.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Log.h>

void teamRanksLoader::loadRanks()
{
    loadTask(taskBody(QStringLiteral("getTeam"), { { QStringLiteral("rank"), QStringLiteral("1") } }));
}

void teamRanksLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (auto *delegate = delegateAs<teamRanksLoaderDelegate>())
            delegate->teamRanksLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    // An entry for the null club builds no row and is skipped; the rows
    // after it are still shown.
    const auto positions = buildRecords<teamsRankPosition>(reply.value(QStringLiteral("team")), [](const QVariant &entry) {
        // The null is logged and still returned, which leaves the skipping to buildRecords. The
        // list may therefore be shorter than the reply, and a row's index is not its index in
        // "team".
        auto position = VMModelObject::withFieldsDictionary<teamsRankPosition>(entry);
        if (!position)
            kit::log("%s %s %s", "NullTeam", "entry for no club skipped", "-[teamRanksLoader dataSuccesfullyLoaded:]");
        return position;
    });
    if (auto *delegate = delegateAs<teamRanksLoaderDelegate>())
        delegate->teamRanksDidLoad(positions);
}

void teamRanksLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<teamRanksLoaderDelegate>())
        delegate->teamRanksLoadingFail(LoaderFailureCode::Transport);
}
