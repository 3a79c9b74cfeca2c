/*
 * Keeps a day's matches in arrival order and serves them by index, either all of them or just
 * those a club filter lets through. The filtered count and lookup both build their list with the
 * same helper, so an index below the count finds a match as long as the day and the filter stay
 * the same.
 */
#include "league/PlayDay.h"

#include "league/Match.h"

#include <kit/foundation/Log.h>

namespace {

void logOutOfRange(int n, qsizetype count, const char *method)
{
    // The last valid index is printed, so an empty day shows [0 .. -1].
    kit::log("%s %s %s", "NSRangeException", qPrintable(QStringLiteral("index %1 beyond bounds [0 .. %2]").arg(n).arg(count - 1)), method);
}

} // namespace

void PlayDay::addMatch(const std::shared_ptr<Match> &match)
{
    // Filtering dereferences the stored matches unchecked, so no null may enter the list.
    if (match)
        matchesArray.append(match);
}

std::shared_ptr<Match> PlayDay::matchWithNumber(int n) const
{
    if (n < 0 || n >= matchesArray.size()) {
        logOutOfRange(n, matchesArray.size(), "-[PlayDay matchWithNumber:]");
        return nullptr;
    }
    return matchesArray.at(n);
}

int PlayDay::numberOfMatchesUsingFilter(const QList<std::shared_ptr<Team>> &filter) const
{
    return int(passingMatches(filter).size());
}

std::shared_ptr<Match> PlayDay::matchWithNumber(int n, const QList<std::shared_ptr<Team>> &filter) const
{
    // Rebuilt on each call: a loop over n walks the whole day every time.
    const QList<std::shared_ptr<Match>> passing = passingMatches(filter);
    if (n < 0 || n >= passing.size()) {
        logOutOfRange(n, passing.size(), "-[PlayDay matchWithNumber:usingFilter:]");
        return nullptr;
    }
    return passing.at(n);
}

// Each match at most once, however many of its clubs are in the filter, so
// the count and the n-th lookup always agree.
QList<std::shared_ptr<Match>> PlayDay::passingMatches(const QList<std::shared_ptr<Team>> &filter) const
{
    // An empty filter lets nothing through; it does not mean "all matches".
    QList<std::shared_ptr<Match>> passing;
    for (const auto &match : matchesArray) {
        if (match->isTeamsPlaying(filter))
            passing.append(match);
    }
    return passing;
}
