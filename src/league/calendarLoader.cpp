#include "league/calendarLoader.h"

#include "league/Match.h"
#include "league/NumberValue.h"
#include "league/PlayDay.h"
#include "league/Team.h"
#include "league/calendarLoaderDelegate.h"
#include "net/LoaderFailureCode.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Log.h>

#include <QDate>
#include <QHash>
#include <QTimeZone>

#include <algorithm>

namespace {

const char *const replyMethod = "-[calendarLoader dataSuccesfullyLoaded:]";

void logSkipped(const QString &reason)
{
    kit::log("%s %s %s", "MalformedFixture", qPrintable(reason), replyMethod);
}

// A club object or nothing; false for a value of another kind.
bool readClub(const QVariant &value, std::shared_ptr<Team> &out)
{
    // An absent key gives an invalid value, which counts as success and leaves the output as it
    // was, so a fixture without a club is kept.
    if (!value.isValid())
        return true;
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    out = VMModelObject::withFieldsDictionary<Team>(value);
    return true;
}

bool readSquad(const QVariant &value, QVariantMap &out)
{
    // Follows the same rule as the club: a missing line-up is accepted, another kind of value is
    // refused.
    if (!value.isValid())
        return true;
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    out = value.toMap();
    return true;
}

std::optional<QDate> calendarDay(const std::optional<qint64> &kickoff, const QTimeZone &zone)
{
    if (!kickoff)
        return std::nullopt;
    return kit::Dates::dateTime(*kickoff, zone).date();
}

// The day of the fixtures without a kick-off time goes after the dated
// days, whose order stays as grouped: undated fixtures are not "the day"
// of the fixtures listed before them.
QList<std::shared_ptr<PlayDay>> undatedDayLast(QList<std::shared_ptr<PlayDay>> days)
{
    const auto undated = std::find_if(days.cbegin(), days.cend(), [](const auto &day) { return !day->date; });
    if (undated != days.cend()) {
        const std::shared_ptr<PlayDay> day = *undated;
        days.erase(undated);
        days.append(day);
    }
    return days;
}

} // namespace

void calendarLoader::loadCalendar(int week)
{
    loadTask(taskBody(QStringLiteral("getFixtures"), { { QStringLiteral("week"), QString::number(week) } }));
}

void calendarLoader::loadCalendarForTeam(const QString &team_id)
{
    loadTask(taskBody(QStringLiteral("getFixtures"), { { QStringLiteral("tid"), team_id } }));
}

void calendarLoader::loadMatch(const QString &match_id)
{
    loadTask(taskBody(QStringLiteral("getFixtures"), { { QStringLiteral("id"), match_id } }));
}

std::shared_ptr<Match> calendarLoader::matchFromFixture(const QVariant &fixture)
{
    if (fixture.typeId() != QMetaType::QVariantMap) {
        logSkipped(QStringLiteral("fixture is not an object"));
        return nullptr;
    }
    auto match = VMModelObject::withFieldsDictionary<Match>(fixture);
    const QVariantMap fields = fixture.toMap();
    if (!NumberValue::readInt(fields.value(QStringLiteral("goals_h")), match->team1score)
        || !NumberValue::readInt(fields.value(QStringLiteral("goals_v")), match->team2score)) {
        logSkipped(QStringLiteral("goals of fixture %1 cannot be read").arg(match->match_id));
        return nullptr;
    }
    if (!NumberValue::readSeconds(fields.value(QStringLiteral("match_time")), match->date)) {
        logSkipped(QStringLiteral("match_time of fixture %1 cannot be read").arg(match->match_id));
        return nullptr;
    }
    if (!readClub(fields.value(QStringLiteral("team_h")), match->team1) || !readClub(fields.value(QStringLiteral("team_v")), match->team2)) {
        logSkipped(QStringLiteral("club of fixture %1 is not an object").arg(match->match_id));
        return nullptr;
    }
    if (!readSquad(fields.value(QStringLiteral("sostav_h")), match->team1squad) || !readSquad(fields.value(QStringLiteral("sostav_v")), match->team2squad)) {
        logSkipped(QStringLiteral("line-up of fixture %1 is not an object").arg(match->match_id));
        return nullptr;
    }
    return match;
}

QList<std::shared_ptr<PlayDay>> calendarLoader::groupIntoDays(const QList<std::shared_ptr<Match>> &matches)
{
    QList<std::shared_ptr<PlayDay>> days;
    // Each day's place in days, by its date: one look-up a match, however
    // many days the week has. A match without a kick-off and one whose
    // kick-off names no valid date make two days of their own.
    QHash<QPair<int, qint64>, qsizetype> dayIndex;
    // The days are those of the zone the dates are shown in, taken once for
    // the whole list.
    const QTimeZone zone = kit::Dates::timeZone();
    for (const auto &match : matches) {
        const std::optional<QDate> date = calendarDay(match->date, zone);
        const QPair<int, qint64> key = !date ? qMakePair(0, qint64(0))
            : date->isValid()                ? qMakePair(1, date->toJulianDay())
                                             : qMakePair(2, qint64(0));
        const auto found = dayIndex.constFind(key);
        if (found != dayIndex.constEnd()) {
            days.at(*found)->addMatch(match);
            continue;
        }
        auto day = std::make_shared<PlayDay>();
        day->addMatch(match);
        day->date = match->date;
        dayIndex.insert(key, days.size());
        days.append(day);
    }
    return days;
}

void calendarLoader::dataSuccesfullyLoaded(const QVariantMap &reply)
{
    auto *delegate = delegateAs<calendarLoaderDelegate>();
    if (integerValue(reply, QStringLiteral("query")) != 1) {
        if (delegate)
            delegate->calendarLoadingFail(LoaderFailureCode::QueryFailed);
        return;
    }
    // A malformed fixture is skipped (and logged); the rest of the week is
    // still delivered.
    const auto matches = buildRecords<Match>(reply.value(QStringLiteral("fixtures")), &calendarLoader::matchFromFixture);
    if (delegate)
        delegate->calendarDidLoad(undatedDayLast(groupIntoDays(matches)));
}

void calendarLoader::connectionFailed()
{
    if (auto *delegate = delegateAs<calendarLoaderDelegate>())
        delegate->calendarLoadingFail(LoaderFailureCode::Transport);
}
