/*
 * Invents the events of every match once, in the constructor, and afterwards only reveals them as
 * the clock moves on. generate() draws from a random sequence seeded by the fixture's identifier
 * and leaves a list sorted by minute, with the half-time and full-time marks in place. eventsAt()
 * cuts that list at the minute reached, and state() counts its goals from the same cut, so the
 * score and the visible events agree. The cut stops at the first event still to come, so it
 * depends on the order generate() leaves.
 */
#include "MatchEngine.h"

#include "Season.h"
#include "SeededRandom.h"

#include <algorithm>

namespace {

// Minutes of play reached after the given minutes since kick-off: the first
// half, a quarter of an hour's break, the second half and some stoppage time.
int playMinuteAfter(int elapsed)
{
    // Minutes elapsed count from 0 and minutes of play from 1: 0 gives 1 and 44 gives 45. The
    // break holds 45, then 60 gives 46 and 104 gives 90, where play stays until the end.
    if (elapsed < 45)
        return elapsed + 1;
    if (elapsed < 60)
        return 45;
    if (elapsed < 105)
        return elapsed - 14;
    return 90;
}

// Returns a place in the line-up, not a shirt number. An attacking pick gives the forward on 4
// rolls in 10, a midfielder on 4 and a defender on 2; it never gives the keeper, whatever
// outfieldOnly says.
int pickNumber(SeededRandom &random, bool outfieldOnly, bool attacking)
{
    if (attacking) {
        const int roll = random.range(1, 10);
        return roll <= 4 ? 11 : roll <= 8 ? random.range(7, 10) : random.range(2, 6);
    }
    return outfieldOnly ? random.range(2, 11) : random.range(1, 11);
}

} // namespace

MatchEngine::MatchEngine(const Season &season)
    : m_season(season)
{
    // events() looks a list up by fixture.index, so the index must equal the fixture's position in
    // season.fixtures().
    for (const Fixture &fixture : season.fixtures())
        m_events.append(generate(fixture));
}

bool MatchEngine::isGoal(const QString &alias)
{
    return alias == QLatin1String("goal") || alias == QLatin1String("goal_p") || alias == QLatin1String("goal_og");
}

QList<MatchEvent> MatchEngine::generate(const Fixture &fixture) const
{
    // Each draw moves the sequence on, so adding, removing or reordering one changes the rest of
    // the match for every fixture.
    SeededRandom random(QStringLiteral("events-") + fixture.id);
    QList<MatchEvent> events;
    // Events pick places in the side's line-up (1 the keeper, 2-6 defenders,
    // 7-10 midfielders, 11 the forward, 12-18 the bench); the line-up gives
    // the shirt in that place. Substituted players leave the pitch: later
    // events pick from those still on it.
    QList<int> onPitch[3] = {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};

    // Places count from 1 and the list from 0. A place outside the line-up, or a shirt without a
    // player, gives an empty identifier rather than an error.
    const auto playerId = [&](int side, int place) {
        const QList<int> &shirts = fixture.sideShirts(side);
        if (place < 1 || place > shirts.size())
            return QString();
        const SquadPlayer *player = m_season.playerByNumber(side == 1 ? fixture.home : fixture.away, shirts.at(place - 1));
        return player ? player->id : QString();
    };
    const auto add = [&](const char *alias, int minute, int side, int number, int otherNumber = 0) {
        MatchEvent event;
        event.alias = QLatin1String(alias);
        event.minute = minute;
        event.side = side;
        // Side 0 belongs to neither club and gets no player.
        if (side)
            event.playerId = playerId(side, number);
        if (otherNumber)
            event.otherPlayerId = playerId(side, otherNumber);
        events.append(event);
    };

    for (int side = 1; side <= 2; ++side) {
        // At most four goals for the home side and three for the away side, the last of them on a
        // 20 in 100 chance.
        const int goals = random.range(0, side == 1 ? 3 : 2) + (random.chance(20) ? 1 : 0);
        for (int g = 0; g < goals; ++g) {
            // Rolls 1 to 10 give "goal_p", 11 to 18 "goal_og" and the other 82 a plain goal.
            const int roll = random.range(1, 100);
            const int minute = random.range(1, 90);
            if (roll <= 10)
                add("goal_p", minute, side, pickNumber(random, true, true));
            else if (roll <= 18) {
                // Scored by a defender of the other side, for this side.
                add("goal_og", minute, side, 0);
                // 3 - side turns 1 into 2 and 2 into 1. The event keeps the side that gains the
                // goal, which is what state() counts by, while the player comes from the other
                // club.
                events.last().playerId = playerId(3 - side, random.range(2, 6));
            } else
                add("goal", minute, side, pickNumber(random, true, true));
        }
        // The count is drawn in the loop's initialiser, so once, and then runs down to 0.
        for (int i = random.range(0, 3); i > 0; --i)
            add("yellow_card", random.range(5, 90), side, pickNumber(random, true, false));
        if (random.chance(8))
            add(random.chance(50) ? "red_card" : "yellow_red_card", random.range(30, 88), side, pickNumber(random, true, false));
        for (int i = random.range(1, 4); i > 0; --i)
            add("corner", random.range(2, 90), side, random.range(7, 10));
        for (int i = random.range(2, 5); i > 0; --i)
            add("shot", random.range(1, 90), side, pickNumber(random, true, true));
        for (int i = random.range(1, 3); i > 0; --i)
            add("foul", random.range(1, 90), side, pickNumber(random, true, false));
        for (int i = random.range(0, 2); i > 0; --i)
            add("offside", random.range(1, 90), side, 11);
    }
    // The insertions below search by minute and need this order. Being stable, the sort keeps
    // events of one minute as they were generated, home side first.
    std::stable_sort(events.begin(), events.end(), [](const MatchEvent &a, const MatchEvent &b) { return a.minute < b.minute; });

    // Three changes a side in the second half, each an "out" and an "in".
    QList<MatchEvent> changes;
    for (int side = 1; side <= 2; ++side) {
        QList<int> bench = {12, 13, 14, 15, 16, 17, 18};
        for (int i = 0; i < 3; ++i) {
            const int minute = random.range(55, 87);
            // Index 0 is the keeper, who is never taken off. Removing the place from the list
            // means nobody goes off twice, and those coming on are not added, so they stay on.
            const int out = onPitch[side].takeAt(random.range(1, int(onPitch[side].size()) - 1));
            const int in = bench.takeAt(random.range(0, int(bench.size()) - 1));
            MatchEvent off;
            off.alias = QStringLiteral("substitution_out");
            off.minute = minute;
            off.side = side;
            off.playerId = playerId(side, out);
            off.otherPlayerId = playerId(side, in);
            MatchEvent on = off;
            on.alias = QStringLiteral("substitution_in");
            // Each event names its own player first: the "out" event has the one leaving as
            // playerId, the "in" event the one arriving.
            std::swap(on.playerId, on.otherPlayerId);
            changes << off << on;
        }
    }
    for (const MatchEvent &change : std::as_const(changes)) {
        // upper_bound lands after the events of the same minute, so each "out" stays directly
        // ahead of its "in". The position is searched afresh each time because an insertion
        // invalidates iterators.
        const auto at = std::upper_bound(events.begin(), events.end(), change.minute,
                                         [](int minute, const MatchEvent &e) { return minute < e.minute; });
        events.insert(at, change);
    }

    MatchEvent halfTime;
    halfTime.alias = QStringLiteral("half_time");
    halfTime.minute = 45;
    // The mark follows every event up to minute 45 and precedes those from 46 on.
    events.insert(std::upper_bound(events.begin(), events.end(), 45, [](int minute, const MatchEvent &e) { return minute < e.minute; }), halfTime);
    MatchEvent fullTime;
    fullTime.alias = QStringLiteral("full_time");
    fullTime.minute = 90;
    // No event is later than minute 90, so appending keeps the order and leaves this mark last.
    events.append(fullTime);

    // Numbers start at 1 and are given only now, when no insertion can shift them.
    for (int i = 0; i < events.size(); ++i)
        events[i].number = i + 1;
    return events;
}

MatchState MatchEngine::state(const Fixture &fixture, qint64 nowSecs) const
{
    MatchState state;
    if (nowSecs < fixture.kickoff)
        return state;
    // Whole minutes only: 59 seconds after kick-off is still 0.
    const int elapsed = int((nowSecs - fixture.kickoff) / 60);
    if (elapsed >= lengthMinutes) {
        state.phase = MatchPhase::Finished;
        state.playMinute = 90;
    } else {
        state.phase = MatchPhase::Live;
        state.playMinute = playMinuteAfter(elapsed);
        // At 60 minutes elapsed the text is "46'". A finished match leaves it unset.
        state.minutesText = elapsed >= 45 && elapsed < 60 ? QStringLiteral("HT")
                            : elapsed >= 105           ? QStringLiteral("90+'")
                                                       : QStringLiteral("%1'").arg(state.playMinute);
    }
    for (const MatchEvent &event : eventsAt(fixture, nowSecs)) {
        if (isGoal(event.alias))
            ++(event.side == 1 ? state.homeGoals : state.awayGoals);
    }
    return state;
}

QList<MatchEvent> MatchEngine::eventsAt(const Fixture &fixture, qint64 nowSecs) const
{
    if (nowSecs < fixture.kickoff)
        return {};
    const int elapsed = int((nowSecs - fixture.kickoff) / 60);
    if (elapsed >= lengthMinutes)
        return events(fixture);
    const int minute = playMinuteAfter(elapsed);
    QList<MatchEvent> result;
    for (const MatchEvent &event : events(fixture)) {
        // Play reaches minute 90 at 104 minutes elapsed, but the final mark is held back until
        // lengthMinutes.
        if (event.alias == QLatin1String("full_time"))
            break;
        // At 44 minutes elapsed play is already in minute 45, so the minute alone would show the
        // mark too early.
        if (event.alias == QLatin1String("half_time") && elapsed < 45)
            break;
        if (event.minute > minute)
            break;
        result.append(event);
    }
    return result;
}
