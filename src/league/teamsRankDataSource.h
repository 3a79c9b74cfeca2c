#pragma once
// The rows of the league table, in the order received.
#include <QList>
#include <memory>

class teamsRankPosition;

class teamsRankDataSource {
public:
    // Keeps the rows in order; an empty entry is skipped with a log line.
    explicit teamsRankDataSource(const QList<std::shared_ptr<teamsRankPosition>> &positions);

    int getTeamsCount() const { return int(m_teamsRankPositionsArray.size()); }
    // The row's record; none (with a log line) outside the table.
    std::shared_ptr<teamsRankPosition> getPosition(int index) const;

    const QList<std::shared_ptr<teamsRankPosition>> &teamsRankPositionsArray() const { return m_teamsRankPositionsArray; }

private:
    QList<std::shared_ptr<teamsRankPosition>> m_teamsRankPositionsArray;
};
