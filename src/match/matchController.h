#pragma once
// The match card: the match's band and a menu of the screens about it (TV
// channels, line-ups, preview, live events, statistics, commentary,
// post-match texts, video report, fan forums). It always reloads its match
// by identifier first, so it works the same for a full fixture and for one
// that holds only its identifier (opened from a push notification).
#include "league/calendarLoader.h"
#include "league/calendarLoaderDelegate.h"
#include "league/calendarMatchEntryView.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/ui/TableViewController.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class Match;


class matchController : public kit::TableViewController, public calendarLoaderDelegate {
    Q_OBJECT
public:
    // A menu row (the row dictionary): its text, the name of its picture
    // among the application's resources, and the screen a tap pushes,
    // made when the row is built and pushed again on every tap.
    struct Row {
        QString text;
        QString imageName;
        std::shared_ptr<kit::ViewController> controller;
    };

    explicit matchController(const Match &match);
    ~matchController() override;

    const std::shared_ptr<Match> &match() const { return m_match; }
    calendarMatchEntryView *matchView() const { return m_matchView; }
    bool isLoading() const { return m_isLoading; }
    // Absent until the first successful reload.
    const std::optional<QList<Row>> &dataSourceArray() const { return m_dataSourceArray; }

    void viewDidLoad() override;
    void loadMatch();
    void rightBarButtonItemDidPress() { loadMatch(); }
    void updateMatch(const kit::Notification &notification);
    QList<Row> makeDataSourceArray(const Match &match) const;

    void calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days) override;
    void calendarLoadingFail(int code) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    double heightForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::View *viewForHeaderInSection(kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

private:
    QString cardTitle() const;

    std::shared_ptr<Match> m_match;
    QPointer<calendarMatchEntryView> m_matchView;
    std::unique_ptr<calendarLoader> m_loader;
    std::optional<QList<Row>> m_dataSourceArray;
    bool m_isLoading { false };
    // The server refused the reload of a match the card knows no club of:
    // a message in place of the band and rows.
    bool m_matchUnknown { false };
};
