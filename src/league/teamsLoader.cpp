/*
 * Sends the club query and turns its reply into Team records. Both requests share one reply path:
 * dataSuccesfullyLoaded checks the status, builds the clubs and hands them to the delegate, while
 * connectionFailed reports a transport failure.
 */
#include "league/teamsLoader.h"

#include "league/Team.h"
#include "league/teamsLoaderDelegate.h"
#include "model/VMFieldTable.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Log.h>

namespace {

// The value starts at 0, which stands if the conversion writes nothing.
double coordinate(const QVariantMap &coordinates, const QString &key)
{
    double value = 0;
    VMFields::toDouble(coordinates.value(key), value);
    return value;
}

} // namespace

void teamsLoader::loadTeams()
{
    loadTask(taskBody(QStringLiteral("getTeam")));
}

void teamsLoader::loadTeam(const QString &team_id)
{
    // The same query as loadTeams, narrowed by an "id" parameter, so the reply handler needs no
    // separate case.
    loadTask(taskBody(QStringLiteral("getTeam"), { { QStringLiteral("id"), team_id } }));
}

void teamsLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    // The reply counts as a success only when "query" is 1; otherwise the delegate hears of the
    // failure and no clubs are built.
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (auto *delegate = delegateAs<teamsLoaderDelegate>())
            delegate->teamsLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    // An entry for the null club builds no club and is skipped; the clubs
    // after it are still delivered.
    const auto teams = buildRecords<Team>(reply.value(QStringLiteral("team")), [](const QVariant &entry) {
        auto team = VMModelObject::withFieldsDictionary<Team>(entry);
        if (!team) {
            kit::log("%s %s %s", "NullTeam", "entry for no club skipped", "-[teamsLoader dataSuccesfullyLoaded:]");
            return team;
        }
        // A missing or differently shaped "coordinates" entry becomes an empty map, so both
        // lookups below still run, with an invalid value to convert.
        const QVariantMap coordinates = entry.toMap().value(QStringLiteral("coordinates")).toMap();
        team->stadium_coordinates = { coordinate(coordinates, QStringLiteral("stadium_latitude")),
            coordinate(coordinates, QStringLiteral("stadium_longitude")) };
        return team;
    });
    // The outcome is dropped quietly when no delegate answers teamsLoaderDelegate.
    if (auto *delegate = delegateAs<teamsLoaderDelegate>())
        delegate->teamsDidLoad(teams);
}

void teamsLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<teamsLoaderDelegate>())
        delegate->teamsLoadingFail(LoaderFailureCode::Transport);
}
