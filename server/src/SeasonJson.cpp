/*
 * Turns the clubs, fixtures and players of the season into the JSON objects of the replies, as
 * they stand at the moment nowSecs. What has happened in a match comes from the match engine,
 * asked again on each call, so the const methods keep no results and need no order of calls. The
 * smaller builders feed the larger ones: brief clubs and line-ups go into a fixture, and a fixture
 * takes in the statistics of both sides. Figures the events don't supply are drawn from generators
 * seeded with ids, and mixed with the counted events so that totals fit together.
 */
#include "SeasonJson.h"

#include "MatchEngine.h"
#include "Season.h"
#include "SeededRandom.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

namespace {

QString text(int value)
{
    return QString::number(value);
}

// Finished leaves the switch by break and shares the last return, so the function has a value on
// every path while the switch still names each phase.
QString statusText(MatchPhase phase)
{
    switch (phase) {
    case MatchPhase::NotStarted:
        return QStringLiteral("0");
    case MatchPhase::Live:
        return QStringLiteral("1");
    case MatchPhase::Finished:
        break;
    }
    return QStringLiteral("2");
}

// Fills a report template: %1 home, %2 away, then the further values in order.
QString fill(QString format, const QStringList &values)
{
    // "%%1".arg(i + 1) builds the placeholder itself: for i = 0 it gives "%1". A placeholder used
    // twice in the template is replaced in both places. Only the values are HTML-escaped, so
    // markup in the template stays as it is.
    for (int i = 0; i < values.size(); ++i)
        format.replace(QStringLiteral("%%1").arg(i + 1), values.at(i).toHtmlEscaped());
    return format;
}

} // namespace

QJsonObject SeasonJson::club(const Club &club) const
{
    // Works on a copy, because the season's own fields are shared by the HTTP threads and must not
    // change.
    QJsonObject result = club.fields;
    result.insert(QStringLiteral("coordinates"), QJsonObject{{QStringLiteral("stadium_latitude"), club.latitude},
                                                             {QStringLiteral("stadium_longitude"), club.longitude}});
    return result;
}

// The short form of a club for use inside other objects. A key the club's data lacks is left out
// of the result, since inserting an undefined value adds nothing.
QJsonObject SeasonJson::clubBrief(const Club &club) const
{
    QJsonObject result;
    for (const char *key : {"team_id", "team_alias", "team_name", "name_full", "abbreviation", "town", "forum_url", "site_url"})
        result.insert(QLatin1String(key), club.fields.value(QLatin1String(key)));
    return result;
}

// Counts the table afresh from the finished matches; a match still in play changes nothing until
// its phase is Finished. A 3-1 home win gives the home row one win, 3 scored and 1 against, and
// the away row one loss with the goals swapped.
QJsonArray SeasonJson::standings(qint64 nowSecs) const
{
    struct Row
    {
        int club = 0, played = 0, won = 0, drawn = 0, lost = 0, scored = 0, against = 0;
        int points() const { return won * 3 + drawn; }
    };
    QList<Row> rows;
    // Row{club.index} sets the first member and leaves the others at zero, so club must stay first
    // in Row. The loop below finds rows by fixture.home and fixture.away, which needs each club's
    // index to equal its position in clubs().
    for (const Club &club : m_season.clubs())
        rows.append(Row{club.index});
    for (const Fixture &fixture : m_season.fixtures()) {
        const MatchState state = m_engine.state(fixture, nowSecs);
        if (state.phase != MatchPhase::Finished)
            continue;
        Row &home = rows[fixture.home];
        Row &away = rows[fixture.away];
        ++home.played;
        ++away.played;
        home.scored += state.homeGoals;
        home.against += state.awayGoals;
        away.scored += state.awayGoals;
        away.against += state.homeGoals;
        if (state.homeGoals > state.awayGoals)
            ++home.won, ++away.lost;
        else if (state.homeGoals < state.awayGoals)
            ++away.won, ++home.lost;
        else
            ++home.drawn, ++away.drawn;
    }
    // Points decide first, then goal difference, then goals scored: with equal points, 12-8 ranks
    // above 9-5, as both are +4 but 12 is more than 9. The stable sort keeps clubs that are level
    // on all three in the order of the data, so the table doesn't shuffle between calls.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.points() != b.points())
            return a.points() > b.points();
        if (a.scored - a.against != b.scored - b.against)
            return a.scored - a.against > b.scored - b.against;
        return a.scored > b.scored;
    });

    QJsonArray result;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        QJsonObject entry = club(m_season.clubs().at(row.club));
        // The rank is simply the position after sorting, so clubs level on everything still get
        // different ranks.
        entry.insert(QStringLiteral("rank"), text(i + 1));
        entry.insert(QStringLiteral("fix_pl"), text(row.played));
        entry.insert(QStringLiteral("fix_w"), text(row.won));
        entry.insert(QStringLiteral("fix_d"), text(row.drawn));
        entry.insert(QStringLiteral("fix_l"), text(row.lost));
        entry.insert(QStringLiteral("fix_gs"), text(row.scored));
        entry.insert(QStringLiteral("fix_ga"), text(row.against));
        entry.insert(QStringLiteral("fix_pts"), text(row.points()));
        result.append(entry);
    }
    return result;
}

// Side 1 is home and any other value is away. Until the line-up is named, both lists are present
// but empty, so a reader finds the same keys before and after.
QJsonObject SeasonJson::lineUp(const Fixture &fixture, int side, qint64 nowSecs) const
{
    QJsonArray start;
    QJsonArray subs;
    const int clubIndex = side == 1 ? fixture.home : fixture.away;
    const QList<int> &shirts = fixture.sideShirts(side);
    // Both times are in seconds, so the minutes are multiplied by 60, in 64 bits like the
    // kick-off.
    const bool named = nowSecs >= fixture.kickoff - qint64(lineUpMinutesBeforeKickoff) * 60;
    for (int place = 1; named && place <= shirts.size(); ++place) {
        const int number = shirts.at(place - 1);
        QJsonObject entry{{QStringLiteral("number"), text(number)}};
        // A shirt number that no current player wears still takes its place in the list, with the
        // number alone. Places 1 to 11 go to the start list and the rest to the bench.
        if (const SquadPlayer *player = m_season.playerByNumber(clubIndex, number)) {
            entry.insert(QStringLiteral("player_id"), player->id);
            entry.insert(QStringLiteral("name"), player->fields.value(QStringLiteral("name")));
        }
        (place <= 11 ? start : subs).append(entry);
    }
    return QJsonObject{{QStringLiteral("start"), start}, {QStringLiteral("sub"), subs}};
}

QJsonObject SeasonJson::fixture(const Fixture &fixture, qint64 nowSecs) const
{
    const MatchState state = m_engine.state(fixture, nowSecs);
    const Club &home = m_season.clubs().at(fixture.home);
    const Club &away = m_season.clubs().at(fixture.away);
    const QString homeName = home.fields.value(QStringLiteral("name_full")).toString();
    const QString awayName = away.fields.value(QStringLiteral("name_full")).toString();
    const QString stadium = home.fields.value(QStringLiteral("stadium_name")).toString();
    const QJsonObject &texts = m_season.texts();

    QJsonObject result;
    result.insert(QStringLiteral("match_id"), fixture.id);
    result.insert(QStringLiteral("match_week"), fixture.week);
    // Seconds since the epoch, passed as a double, which holds whole numbers of this size exactly.
    result.insert(QStringLiteral("match_time"), double(fixture.kickoff));
    result.insert(QStringLiteral("match_status"), statusText(state.phase));
    result.insert(QStringLiteral("minutes"), state.minutesText);
    result.insert(QStringLiteral("goals_h"), state.homeGoals);
    result.insert(QStringLiteral("goals_v"), state.awayGoals);
    result.insert(QStringLiteral("referee"), fixture.referee);
    // Empty before kick-off; the attendance is fixed in the fixture and would otherwise show
    // before the match began.
    result.insert(QStringLiteral("audience"), state.phase == MatchPhase::NotStarted ? QString() : text(fixture.audience));
    result.insert(QStringLiteral("stadium_name"), stadium);
    result.insert(QStringLiteral("town"), home.fields.value(QStringLiteral("town")));
    result.insert(QStringLiteral("team_h"), clubBrief(home));
    result.insert(QStringLiteral("team_v"), clubBrief(away));
    result.insert(QStringLiteral("sostav_h"), lineUp(fixture, 1, nowSecs));
    result.insert(QStringLiteral("sostav_v"), lineUp(fixture, 2, nowSecs));
    // The template's values are %3 the week, %4 the league and %5 the stadium. The preview depends
    // on hasPreview alone, so it remains after the match has started.
    result.insert(QStringLiteral("preview"), fixture.hasPreview ? fill(texts.value(QStringLiteral("preview")).toString(),
                                                                       {homeName, awayName, text(fixture.week), m_season.leagueName(), stadium})
                                                                : QString());
    const bool finished = state.phase == MatchPhase::Finished;
    // Here %3 and %4 are the goals, %5 the stadium and %6 the attendance, so the order of this
    // list must match the report text in season.json.
    result.insert(QStringLiteral("comments"), finished ? fill(texts.value(QStringLiteral("report")).toString(),
                                                              {homeName, awayName, text(state.homeGoals), text(state.awayGoals), stadium, text(fixture.audience)})
                                                       : QString());
    const QString quotes = texts.value(QStringLiteral("quotes")).toString();
    // In the quotes template %1 is the coach of the side, not the home club.
    result.insert(QStringLiteral("comments_h"), finished ? fill(quotes, {home.fields.value(QStringLiteral("team_coach")).toString()}) : QString());
    result.insert(QStringLiteral("comments_v"), finished ? fill(quotes, {away.fields.value(QStringLiteral("team_coach")).toString()}) : QString());
    // Match videos come as a stream without a length, goal videos with one.
    result.insert(QStringLiteral("video"), finished ? m_season.url(QStringLiteral("/media/stream/match-%1.mp4").arg(fixture.id)) : QString());
    return result;
}

// Counts the events of both sides up to nowSecs, because one side's saves depend on the other's
// goals. The side must be 1 or 2, as it indexes the arrays directly.
QJsonObject SeasonJson::sideStats(const Fixture &fixture, int side, qint64 nowSecs) const
{
    const MatchState state = m_engine.state(fixture, nowSecs);
    int counts[2][8] = {};
    // These are the column numbers of counts; a further entry needs the array's second size raised
    // as well.
    enum { Goals, Penalties, OwnGoalsFor, Shots, Corners, Fouls, Offsides, Yellow };
    int red[2] = {};
    for (const MatchEvent &event : m_engine.eventsAt(fixture, nowSecs)) {
        // Events without a side would index before the start of the array.
        if (event.side < 1)
            continue;
        int *c = counts[event.side - 1];
        const QString &alias = event.alias;
        if (MatchEngine::isGoal(alias))
            ++c[Goals];
        if (alias == QLatin1String("goal_p"))
            ++c[Penalties];
        if (alias == QLatin1String("goal_og"))
            ++c[OwnGoalsFor];
        if (alias == QLatin1String("shot"))
            ++c[Shots];
        if (alias == QLatin1String("corner"))
            ++c[Corners];
        if (alias == QLatin1String("foul"))
            ++c[Fouls];
        if (alias == QLatin1String("offside"))
            ++c[Offsides];
        // A yellow_red_card adds to the yellow count here and to the red count below.
        if (alias == QLatin1String("yellow_card") || alias == QLatin1String("yellow_red_card"))
            ++c[Yellow];
        if (alias == QLatin1String("red_card") || alias == QLatin1String("yellow_red_card"))
            ++red[event.side - 1];
    }
    const int *own = counts[side - 1];
    // Picks the opposite row: side 1 gives index 1, side 2 gives index 0.
    const int *other = counts[2 - side];
    // The time is not part of the seed, so the drawn values belong to the match and side, and only
    // the scaling by the minute makes them grow. The draws are taken in sequence: adding, removing
    // or moving one changes the figures after it.
    SeededRandom random(QStringLiteral("stats-%1-%2").arg(fixture.id).arg(side));
    // Scales a full-match value to the minute played, rounding down: a draw of 500 touches is 250
    // at minute 45, and a draw of 4 is still 0 at minute 20.
    const auto scaled = [&](int lo, int hi) { return random.range(lo, hi) * state.playMinute / 90; };
    // Own goals count in the side's goals but were not its shots, so they are taken off. With 2
    // goals, one of them an own goal, and a draw of 3 at minute 60, this is 2 - 1 + 2 = 3.
    const int ownShotsOnGoal = own[Goals] - own[OwnGoalsFor] + scaled(0, 4);
    const int otherShotsOnGoal = other[Goals] - other[OwnGoalsFor] + scaled(0, 4);
    const int touches = scaled(320, 640);

    QJsonObject result = clubBrief(m_season.clubs().at(side == 1 ? fixture.home : fixture.away));
    result.insert(QStringLiteral("goals"), text(own[Goals]));
    // Penalties and own goals have no assist, and up to one more goal is left without. The lower
    // bound covers a side without goals whose draw is 1.
    result.insert(QStringLiteral("asists"), text(std::max(0, own[Goals] - own[Penalties] - own[OwnGoalsFor] - random.range(0, 1))));
    // Shots on goal are included, so the total can't fall below them.
    result.insert(QStringLiteral("shots"), text(own[Shots] + ownShotsOnGoal));
    result.insert(QStringLiteral("shots_on_goal"), text(ownShotsOnGoal));
    result.insert(QStringLiteral("saves"), text(std::max(0, otherShotsOnGoal - (other[Goals] - other[OwnGoalsFor]))));
    // Now and then a side misses a penalty too, counted once its minute is played.
    const bool missed = random.chance(10);
    // Drawn even when no penalty is missed, so that the draws that follow don't depend on the
    // outcome of the chance.
    const int missedMinute = random.range(1, 90);
    const bool missedYet = missed && state.phase != MatchPhase::NotStarted && state.playMinute >= missedMinute;
    result.insert(QStringLiteral("penalty_attempts"), text(own[Penalties] + (missedYet ? 1 : 0)));
    result.insert(QStringLiteral("penalty_goal"), text(own[Penalties]));
    result.insert(QStringLiteral("crosses"), text(scaled(4, 18)));
    result.insert(QStringLiteral("fouls_committed"), text(own[Fouls] + own[Yellow] + red[side - 1] + scaled(3, 9)));
    result.insert(QStringLiteral("offsides"), text(own[Offsides]));
    result.insert(QStringLiteral("corner"), text(own[Corners]));
    result.insert(QStringLiteral("yellow_card"), text(own[Yellow]));
    result.insert(QStringLiteral("red_card"), text(red[side - 1]));
    result.insert(QStringLiteral("touches_total"), text(touches));
    result.insert(QStringLiteral("touches_passes"), text(touches * 7 / 10));
    result.insert(QStringLiteral("touches_interceptions"), text(scaled(8, 30)));
    result.insert(QStringLiteral("blocks"), text(scaled(1, 8)));
    result.insert(QStringLiteral("minutes"), text(state.playMinute));
    return result;
}

QJsonObject SeasonJson::fixtureWithStats(const Fixture &fixture, qint64 nowSecs) const
{
    // The parameter hides the method of the same name, hence this->.
    QJsonObject result = this->fixture(fixture, nowSecs);
    result.insert(QStringLiteral("stats_h"), sideStats(fixture, 1, nowSecs));
    result.insert(QStringLiteral("stats_v"), sideStats(fixture, 2, nowSecs));
    return result;
}

QJsonObject SeasonJson::playerBrief(const SquadPlayer &player) const
{
    QJsonObject result;
    for (const char *key : {"player_id", "team_id", "name", "number", "type_name", "foto"})
        result.insert(QLatin1String(key), player.fields.value(QLatin1String(key)));
    return result;
}

// Biography and statistics are laid over the player's own fields, so where a key occurs twice the
// later one wins.
QJsonObject SeasonJson::player(const SquadPlayer &player, bool biography, bool statistics, qint64 nowSecs) const
{
    QJsonObject result = player.fields;
    if (biography) {
        for (auto it = player.biography.begin(); it != player.biography.end(); ++it)
            result.insert(it.key(), it.value());
        const QDate born = QDate::fromString(player.biography.value(QStringLiteral("birthday")).toString(), Qt::ISODate);
        const QDate today = QDateTime::fromSecsSinceEpoch(nowSecs, Qt::UTC).date();
        int age = today.year() - born.year();
        // Takes a year off until the birthday is reached: someone born on 20 August 2000 is 23 on
        // 19 August 2024. The date is taken in UTC. A birthday of 29 February counts from 1 March
        // in other years.
        if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
            --age;
        // A missing or unreadable birthday gives an empty age; the number computed above means
        // nothing then.
        result.insert(QStringLiteral("age"), born.isValid() ? text(age) : QString());
    }
    if (statistics) {
        const QJsonObject stats = playerStats(player, nowSecs);
        for (auto it = stats.begin(); it != stats.end(); ++it)
            result.insert(it.key(), it.value());
    }
    return result;
}

// Adds up the player's season from the events of the club's matches that have started, including
// one in play. The player is found in a line-up by shirt number, but events are matched by player
// id.
QJsonObject SeasonJson::playerStats(const SquadPlayer &player, qint64 nowSecs) const
{
    int matches = 0, appearances = 0, playTime = 0, goals = 0, penalties = 0, ownGoals = 0, shots = 0;
    int subsIn = 0, subsOut = 0, yellow = 0, red = 0, yellowRed = 0, fouls = 0, offsides = 0, assists = 0;
    const int number = player.number.toInt();
    for (const Fixture *fixture : m_season.clubFixtures(player.clubIndex)) {
        const MatchState state = m_engine.state(*fixture, nowSecs);
        // With a negative transferType no match is counted, so the totals stay at zero.
        if (state.phase == MatchPhase::NotStarted || player.transferType < 0)
            continue;
        const int side = fixture->home == player.clubIndex ? 1 : 2;
        // The player's place in this match's line-up: 1-11 start, 12-18 the bench.
        const int place = int(fixture->sideShirts(side).indexOf(number)) + 1;
        if (place == 0)
            continue;
        // A starter is on from minute 0; -1 marks a substitute who has not come on. Without a
        // substitution the spell ends at the minute reached, so coming on at 60 gives 30 minutes
        // of play at minute 90.
        int on = place <= 11 ? 0 : -1;
        int off = state.playMinute;
        for (const MatchEvent &event : m_engine.eventsAt(*fixture, nowSecs)) {
            const bool mine = event.playerId == player.id;
            // Events of others end at the continue below, after the check for an assist. That draw
            // covers places 2 to 11, so place 1 and the bench never get one, and if it falls on
            // the scorer's own place nobody does.
            if (event.alias == QLatin1String("substitution_in") && mine)
                on = event.minute, ++subsIn;
            else if (event.alias == QLatin1String("substitution_out") && mine)
                off = event.minute, ++subsOut;
            else if (!mine) {
                // A team mate's goal: the assist goes to a player picked from the goal itself.
                if ((event.alias == QLatin1String("goal")) && event.side == side
                    && SeededRandom(QStringLiteral("assist-%1-%2").arg(fixture->id).arg(event.number)).range(2, 11) == place)
                    ++assists;
                continue;
            }
            // Each goal counts as a shot too, which keeps shots from falling below goals; the
            // range drawn for shots_on_goal at the end needs that.
            if (event.alias == QLatin1String("goal") || event.alias == QLatin1String("goal_p"))
                ++goals, ++shots;
            if (event.alias == QLatin1String("goal_p"))
                ++penalties;
            if (event.alias == QLatin1String("goal_og"))
                ++ownGoals;
            if (event.alias == QLatin1String("shot"))
                ++shots;
            if (event.alias == QLatin1String("yellow_card"))
                ++yellow;
            if (event.alias == QLatin1String("red_card"))
                ++red;
            if (event.alias == QLatin1String("yellow_red_card"))
                ++yellowRed;
            if (event.alias == QLatin1String("foul"))
                ++fouls;
            if (event.alias == QLatin1String("offside"))
                ++offsides;
        }
        // An unused substitute has neither an appearance nor playing time.
        if (on < 0)
            continue;
        ++appearances;
        // play_matches counts starts only, while appearances also includes coming on from the
        // bench.
        if (place <= 11)
            ++matches;
        playTime += std::max(0, off - on);
    }
    SeededRandom random(QStringLiteral("season-") + player.id);
    // The entries of a braced list are evaluated from first to last, so their order also fixes
    // which draw each figure gets. With 5 goals and 9 shots, shots_on_goal is 5 plus a draw from 0
    // to 4; with 900 minutes and a draw of 45, touched is 450.
    return QJsonObject{
        {QStringLiteral("play_time"), text(playTime)},
        {QStringLiteral("play_matches"), text(matches)},
        {QStringLiteral("appearances"), text(appearances)},
        {QStringLiteral("goals"), text(goals)},
        {QStringLiteral("assists"), text(assists)},
        {QStringLiteral("shots"), text(shots)},
        {QStringLiteral("shots_on_goal"), text(goals + random.range(0, shots - goals))},
        {QStringLiteral("penalty_kicks_goals"), text(penalties)},
        {QStringLiteral("penalty_kicks_shots"), text(penalties)},
        {QStringLiteral("goals_own"), text(ownGoals)},
        {QStringLiteral("goals_team"), text(ownGoals)},
        {QStringLiteral("substitutions"), text(subsIn + subsOut)},
        {QStringLiteral("substitutions_in"), text(subsIn)},
        {QStringLiteral("substitutions_out"), text(subsOut)},
        {QStringLiteral("cards_yellow"), text(yellow)},
        {QStringLiteral("cards_red"), text(red)},
        {QStringLiteral("cards_yellow_red"), text(yellowRed)},
        {QStringLiteral("fouls_committed"), text(fouls)},
        {QStringLiteral("fouls_suffered"), text(appearances * random.range(0, 3))},
        {QStringLiteral("offsides"), text(offsides)},
        {QStringLiteral("crosses"), text(appearances * random.range(0, 4))},
        {QStringLiteral("touched"), text(playTime * random.range(30, 70) / 90)},
    };
}
