/*
 * Asks for one match's statistics and turns the reply into a pair of team records for the
 * delegate. A query value other than 1 is reported as a failure, and a reply without a readable
 * first fixture is delivered as a null result. Otherwise each side is read by itself and may be
 * null.
 */
#include "match/matchStatisticsLoader.h"

#include "net/LoaderFailureCode.h"

#include <kit/foundation/Log.h>

namespace {

// Anything but a map gives null for this club alone, so the other club's figures are still
// delivered.
std::shared_ptr<MatchTeamStat> teamStat(const QVariant &object)
{
    if (object.typeId() != QMetaType::QVariantMap)
        return nullptr;
    return VMModelObject::withFieldsDictionary<MatchTeamStat>(object);
}

} // namespace

void matchStatisticsLoader::loadStatistics(const QString &matchId)
{
    loadTask(taskBody(QStringLiteral("getFixtures"), { { QStringLiteral("stats"), QStringLiteral("1") }, { QStringLiteral("id"), matchId } }));
}

void matchStatisticsLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<matchStatisticsLoaderDelegate>();
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (delegate)
            delegate->matchStatisticsLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    std::shared_ptr<MatchStat> matchStat;
    const QVariantList fixtures = reply.value(QStringLiteral("fixtures")).toList();
    // The empty test comes first because first() needs an element; a reply without "fixtures"
    // gives an empty list and stops there.
    if (fixtures.isEmpty() || fixtures.first().typeId() != QMetaType::QVariantMap) {
        // No fixture record to read: the statistics are delivered as none.
        kit::log(QStringLiteral("NSRangeException no fixture record in the reply %1").arg(QStringLiteral("-[matchStatisticsLoader dataSuccesfullyLoaded:]")));
    } else {
        const QVariantMap fixture = fixtures.first().toMap();
        matchStat = std::make_shared<MatchStat>();
        matchStat->team1stat = teamStat(fixture.value(QStringLiteral("stats_h")));
        matchStat->team2stat = teamStat(fixture.value(QStringLiteral("stats_v")));
    }
    if (delegate)
        delegate->matchStatisticsDidLoad(matchStat);
}

void matchStatisticsLoader::connectionFailed()
{
    // The statistics screen shows an alert for this code, while QueryFailed only makes it redraw
    // its table.
    if (auto *delegate = delegateAs<matchStatisticsLoaderDelegate>())
        delegate->matchStatisticsLoadingFail(LoaderFailureCode::Transport);
}
