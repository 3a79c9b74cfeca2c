#pragma once
// The push-notification settings: the master switch, the followed club and
// the seven event kinds (these two sections only while the master switch is
// on). Each row opens its editor; the record changes only once the server
// has confirmed a change, and the user holding it sees the change too.
#include "account/pushSwitchEditDelegate.h"
#include "account/pushTeamEditDelegate.h"

#include <kit/ui/TableViewController.h>

#include <QVariantList>
#include <memory>

class PushSettings;

class pushController : public kit::TableViewController, public pushSwitchEditDelegate, public pushTeamEditDelegate {
    Q_OBJECT
public:
    enum Section { ActiveSection = 0, TeamSection = 1, EventsSection = 2 };

    explicit pushController(const std::shared_ptr<PushSettings> &settings);
    // initWithWithSettings:
    static std::shared_ptr<pushController> initWithWithSettings(const std::shared_ptr<PushSettings> &settings);

    std::shared_ptr<PushSettings> pushSettings() const { return m_pushSettings; }
    const QVariantList &dataSourceArray() const { return m_dataSourceArray; }
    // The master switch's entry.
    static QVariantMap activeEntry();

    void switchDidEdit(const QVariantMap &entry, bool value) override;
    void teamDidSelected(const std::shared_ptr<Team> &team) override;

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    void buildDataSourceArray();
    bool isActive() const;

    std::shared_ptr<PushSettings> m_pushSettings;
    QVariantList m_dataSourceArray;
};
