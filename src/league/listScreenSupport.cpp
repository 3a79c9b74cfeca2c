/*
 * Supplies the search bar and the cells that several list screens share. The search controller is
 * handed to the caller, which keeps it while the screen lives and gives it back for release when
 * the screen goes. The cell helpers first ask the table for a reusable cell and make a new one
 * only when there is none.
 */
#include "league/listScreenSupport.h"

#include "app/mainController.h"
#include "ui/loadingCell.h"

#include <kit/ui/SearchBar.h>
#include <kit/ui/SearchDisplayController.h>
#include <kit/ui/TableViewController.h>

std::unique_ptr<kit::SearchDisplayController> listScreenSupport::installSearch(kit::TableViewController *screen,
                                                                                 kit::SearchDisplayDelegate *delegate)
{
    kit::TableView *table = screen->tableView();
    auto *searchBar = new kit::SearchBar(QRectF(0, 0, table->bounds().width(), kit::SearchBar::height));
    searchBar->sizeToFit();
    searchBar->setTintColor(mainController::barColor());
    searchBar->setShowsCancelButton(true);
    table->setTableHeaderView(searchBar);

    auto search = std::make_unique<kit::SearchDisplayController>(searchBar, screen);
    search->setDelegate(delegate);
    search->setSearchResultsDelegate(screen);
    search->setSearchResultsDataSource(screen);

    // Comes after the bar is sized and set as header, because the offset is the bar's fitted
    // height.
    table->setContentOffset(QPointF(0, searchBar->frame().height()));
    return search;
}

void listScreenSupport::releaseSearch(std::unique_ptr<kit::SearchDisplayController> &search)
{
    // The references are cleared before the controller is dropped, while its table can still be
    // reached through it. An empty pointer is accepted.
    if (search && search->searchResultsTableView()) {
        search->setSearchResultsDataSource(nullptr);
        search->setSearchResultsDelegate(nullptr);
    }
    search.reset();
}

kit::TableViewCell *listScreenSupport::searchResultCell(kit::TableView *tableView, const QString &text)
{
    const QString identifier = QStringLiteral("SearchCell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, identifier);
    // Set on new and reused cells alike, so the old text never remains.
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(text);
    return cell;
}

kit::TableViewCell *listScreenSupport::loadingRow(kit::TableView *tableView)
{
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText());
    return cell ? cell : new loadingCell(kit::TableViewCell::Style::Default, loadingCell::reuseIdentifierText());
}

kit::View *listScreenSupport::rowBackground(int row)
{
    // Counting from 0, the first row is grey and the second white.
    auto *background = new kit::View();
    background->setBackgroundColor(row % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
    return background;
}
