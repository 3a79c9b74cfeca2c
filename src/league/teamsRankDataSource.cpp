/*
 * Keeps the received rows and hands them out by index, answering a bad index with null and a log
 * line.
 */
#include "league/teamsRankDataSource.h"

#include "league/teamsRankPosition.h"

#include <kit/foundation/Log.h>

teamsRankDataSource::teamsRankDataSource(const QList<std::shared_ptr<teamsRankPosition>> &positions)
{
    for (const auto &position : positions) {
        // A skipped entry leaves no gap: the rows after it move up, so indexes count kept rows and
        // can differ from places in the received list.
        if (position)
            m_teamsRankPositionsArray.append(position);
        else
            kit::log("Cannot init teamsRankDataSource - initalizer array contains non-teamsRankPosition objects %s",
                "-[teamsRankDataSource initWithPositionsArray:]");
    }
}

std::shared_ptr<teamsRankPosition> teamsRankDataSource::getPosition(int index) const
{
    // With 20 rows, 0 to 19 are valid.
    if (index < 0 || index >= m_teamsRankPositionsArray.size()) {
        kit::log("%s %s %s", "NSRangeException",
            qPrintable(QStringLiteral("index %1 beyond bounds of %2 rows").arg(index).arg(m_teamsRankPositionsArray.size())),
            "-[teamsRankDataSource getPosition:]");
        return nullptr;
    }
    return m_teamsRankPositionsArray.at(index);
}
