#pragma once
// The fixtures of one calendar day, in the order the server sent them.
#include <QList>
#include <memory>
#include <optional>

class Match;
class Team;

class PlayDay {
public:
    // Appends the match; no match is ignored.
    void addMatch(const std::shared_ptr<Match> &match);
    int numberOfMatches() const { return int(matchesArray.size()); }
    // The n-th match from 0; none (with a log line) outside the day.
    std::shared_ptr<Match> matchWithNumber(int n) const;

    // The same over the matches in which a club of the filter plays.
    int numberOfMatchesUsingFilter(const QList<std::shared_ptr<Team>> &filter) const;
    std::shared_ptr<Match> matchWithNumber(int n, const QList<std::shared_ptr<Team>> &filter) const;

    QList<std::shared_ptr<Match>> matchesArray;
    // The kick-off of the day's first match (seconds since 1970 UTC); none
    // for the day of the matches without a kick-off time.
    std::optional<qint64> date;

private:
    QList<std::shared_ptr<Match>> passingMatches(const QList<std::shared_ptr<Team>> &filter) const;
};
