#pragma once
// The clubs of the clubs tab in reply order, and the search over their short
// names.
#include <QList>
#include <QString>
#include <memory>

class Team;

class teamsControllerDataSource {
public:
    // initWithTeamsArray: keeps every club in order; an empty entry is
    // skipped with a log line.
    explicit teamsControllerDataSource(const QList<std::shared_ptr<Team>> &teams);

    const QList<std::shared_ptr<Team>> &teamsArray() const { return m_teamsArray; }

    int getTeamsCount() const { return int(m_teamsArray.size()); }
    // The n-th club from 0; none (logged) out of range.
    std::shared_ptr<Team> getTeamWithNumber(int number) const;
    // The clubs whose `team_name`, lower-cased, contains the search text,
    // lower-cased; an empty text matches none. Built afresh on every call.
    int getTeamsCountWithFilter(const QString &filter) const;
    std::shared_ptr<Team> getTeamWithNumber(int number, const QString &filter) const;

private:
    QList<std::shared_ptr<Team>> filtered(const QString &filter) const;

    QList<std::shared_ptr<Team>> m_teamsArray;
};
