#pragma once
// The same seventeen figures of one match for both clubs side by side,
// under the match's band. The figures are asked for as soon as the screen is
// made; the refresh button reloads them and the match, and tells the match
// card.
#include "league/calendarLoader.h"
#include "league/calendarLoaderDelegate.h"
#include "match/matchStatisticsLoader.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <optional>

class Match;
class calendarMatchEntryView;

class matchStatistics : public kit::TableViewController, public matchStatisticsLoaderDelegate, public calendarLoaderDelegate {
    Q_OBJECT
public:
    explicit matchStatistics(const Match &match);
    ~matchStatistics() override;

    const Match &match() const { return *m_match; }
    calendarMatchEntryView *matchView() const { return m_matchView; }
    bool isLoading() const { return m_isLoading; }
    const std::shared_ptr<MatchStat> &matchStat() const { return m_matchStat; }
    // Absent until the first figures arrive.
    const std::optional<QList<QVariantMap>> &dataSourceArray() const { return m_dataSourceArray; }

    void viewDidLoad() override;
    void loadStats();
    void loadMatch();
    void rightBarButtonItemDidPress();
    // A row: "leftString", "centerString", "rightString"; a missing text is empty.
    static QVariantMap dictionaryWithValue(const QString &left, const QString &center, const QString &right);

    void matchStatisticsDidLoad(const std::shared_ptr<MatchStat> &matchStat) override;
    void matchStatisticsLoadingFail(int code) override;
    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override;
    // A failed match reload shows and changes nothing.
    void calendarLoadingFail(int) override { }

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    std::shared_ptr<Match> m_match;
    QPointer<calendarMatchEntryView> m_matchView;
    std::unique_ptr<matchStatisticsLoader> m_loader;
    std::unique_ptr<calendarLoader> m_calendarLoader;
    std::shared_ptr<MatchStat> m_matchStat;
    std::optional<QList<QVariantMap>> m_dataSourceArray;
    bool m_isLoading { false };
};
