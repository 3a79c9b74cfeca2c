#pragma once
// The same seventeen figures of one match for both clubs side by side,
// under the match's band. The figures are asked for as soon as the screen is
// made; the refresh button reloads them and the match, and tells the match
// card.
#include "match/matchHeaderController.h"
#include "match/matchStatisticsLoader.h"

#include <QList>
#include <QVariantMap>
#include <memory>
#include <optional>

class matchStatistics : public matchHeaderController, public matchStatisticsLoaderDelegate {
    Q_OBJECT
public:
    explicit matchStatistics(const Match &match);
    ~matchStatistics() override;

    const std::shared_ptr<MatchStat> &matchStat() const { return m_matchStat; }
    // Absent until the first figures arrive.
    const std::optional<QList<QVariantMap>> &dataSourceArray() const { return m_dataSourceArray; }

    void viewDidLoad() override;
    void loadStats();
    void rightBarButtonItemDidPress();
    // A row: "leftString", "centerString", "rightString"; a missing text is empty.
    static QVariantMap dictionaryWithValue(const QString &left, const QString &center, const QString &right);

    void matchStatisticsDidLoad(const std::shared_ptr<MatchStat> &matchStat) override;
    void matchStatisticsLoadingFail(int code) override { loadingFailed(code); }

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    std::unique_ptr<matchStatisticsLoader> m_loader;
    std::shared_ptr<MatchStat> m_matchStat;
    std::optional<QList<QVariantMap>> m_dataSourceArray;
};
