/*
 * Fills a table with the tabs from m_firstIndex on and passes a chosen row back to the tab bar
 * controller. Rows and tabs differ by that fixed offset, which every lookup must add. Tabs are
 * read from the controller at each call, so nothing is copied that could fall out of step.
 */
#include "kit/ui/MoreListController.h"

#include "kit/ui/Device.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarItem.h"

#include <QCoreApplication>

namespace kit {

// The tab bar controller is kept as a plain pointer and used unchecked, so it must outlive the
// table's calls.
MoreListController::MoreListController(TabBarController *tabs, int firstIndex) : m_tabs(tabs), m_firstIndex(firstIndex)
{
    setTitle(QCoreApplication::translate("kit::TabBarController", "More"));
}

int MoreListController::numberOfRowsInSection(TableView *, int)
{
    // Seven tabs with a first index of 4 give 3 rows; fewer tabs than the index give 0.
    return std::max(0, int(m_tabs->viewControllers().size()) - m_firstIndex);
}

TableViewCell *MoreListController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    static const QString identifier = QStringLiteral("MoreCell");
    TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new TableViewCell(TableViewCell::Style::Default, identifier);
    const auto controllers = m_tabs->viewControllers();
    ViewController *tab = controllers[size_t(m_firstIndex + indexPath.row)].get();
    // A reused cell still shows another tab, so text and picture are set each time.
    cell->textLabel()->setText(tab->tabBarItem()->title());
    cell->imageView()->setImage(tab->tabBarItem()->image());
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

void MoreListController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Clears the highlight, so the row is not still selected when the user returns to the list.
    tableView->deselectRowAtIndexPath(indexPath, true);
    m_tabs->showMoreEntry(m_firstIndex + indexPath.row, true);
}

bool MoreListController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation)
{
    return orientation == InterfaceOrientation::Portrait || Device::currentDevice().isPad();
}

} // namespace kit
