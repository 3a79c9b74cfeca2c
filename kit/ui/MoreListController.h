#pragma once
#include "kit/ui/TableViewController.h"

namespace kit {

class TabBarController;

// The list of tabs that did not fit on the tab bar: one row per tab with
// its picture and title. No editing: tabs are never rearranged.
class MoreListController : public TableViewController {
    Q_OBJECT
public:
    MoreListController(TabBarController *tabs, int firstIndex);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) override;

private:
    TabBarController *m_tabs;
    int m_firstIndex;
};

} // namespace kit
