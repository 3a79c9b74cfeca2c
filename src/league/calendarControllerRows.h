#pragma once
// The rows and day headers that the fixtures calendar and a club's fixtures
// share: the loading row, the fixture row, the 22-point day header, and the
// match card a tap on a fixture opens.
#include <kit/ui/IndexPath.h>

#include <QString>
#include <memory>

class Match;
class calendarControllerDataSource;

namespace kit {
class TableView;
class TableViewCell;
class View;
class ViewController;
}

namespace calendarControllerRows {

// While loading: one section of one loading row; otherwise the list's
// days and their fixtures (none without a list).
int numberOfSections(bool isLoading, const calendarControllerDataSource *dataSource);
int numberOfRows(bool isLoading, const calendarControllerDataSource *dataSource, int section);
// 44 for the loading row; a fixture row is as high as the one-match band.
double rowHeight(bool isLoading);
// The loading row, or the fixture row of the list's match at the path.
kit::TableViewCell *cell(kit::TableView *tableView, bool isLoading, const calendarControllerDataSource *dataSource,
    const kit::IndexPath &indexPath);
// The day's full date; none while loading or without a list.
QString dayTitle(bool isLoading, const calendarControllerDataSource *dataSource, int section);

// 22 points with a title, 0 without (the section then takes no space).
double dayHeaderHeight(const QString &title);
// The stretched band picture behind the title in white bold type, as wide
// as the table; none without a title.
kit::View *dayHeaderView(kit::TableView *tableView, const QString &title);

// A tap on a fixture deselects its row and pushes the match card of the
// fixture onto the screen's navigation stack; a tap while loading does
// nothing.
void openMatch(kit::ViewController &screen, kit::TableView *tableView, bool isLoading, const calendarControllerDataSource *dataSource,
    const kit::IndexPath &indexPath);

} // namespace calendarControllerRows
