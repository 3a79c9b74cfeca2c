#pragma once
// Loads fixtures (`getFixtures`) for a week, a club or one match, and hands
// them over grouped into days of the device's calendar.
#include "net/JSONResponseConnectionLoader.h"

#include <QList>
#include <memory>

class Match;
class PlayDay;

class calendarLoader : public JSONResponseConnectionLoader {
public:
    // The delegate should answer calendarLoaderDelegate; it is not owned.
    using JSONResponseConnectionLoader::JSONResponseConnectionLoader;

    // week: 1 to TOTAL_SEASON_WEEK_COUNT.
    void loadCalendar(int week);
    void loadCalendarForTeam(const QString &team_id);
    // On success the first day's first match is the one asked for; the
    // caller checks that the list is not empty first.
    void loadMatch(const QString &match_id);

    // One element of `fixtures` as a Match with its converted fields; none
    // for an element that is not an object or holds a value of a kind that
    // cannot be read (a list where a number or a club belongs, ...).
    static std::shared_ptr<Match> matchFromFixture(const QVariant &fixture);
    // Groups matches into days by the year, month and day of their kick-off
    // in the device's calendar and time zone; days in the order of their
    // first match, matches in the given order, nothing sorted.
    static QList<std::shared_ptr<PlayDay>> groupIntoDays(const QList<std::shared_ptr<Match>> &matches);

protected:
    void dataSuccesfullyLoaded(const QVariantMap &reply) override;
    void connectionFailed() override;
};
