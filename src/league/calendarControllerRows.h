#pragma once
// The rows and day headers that the fixtures calendar and a club's fixtures
// share: the loading row, the fixture row, the 22-point day header, and the
// match card a tap on a fixture opens.
#include <kit/ui/IndexPath.h>

#include <QString>
#include <memory>

class Match;

namespace kit {
class TableView;
class TableViewCell;
class View;
class ViewController;
}

namespace calendarControllerRows {

// 44 for the loading row; a fixture row is as high as the one-match band.
double rowHeight(bool isLoading);
kit::TableViewCell *loadingRow(kit::TableView *tableView);
kit::TableViewCell *matchRow(kit::TableView *tableView, const std::shared_ptr<Match> &match);

// 22 points with a title, 0 without (the section then takes no space).
double dayHeaderHeight(const QString &title);
// The stretched band picture behind the title in white bold type, as wide
// as the table; none without a title.
kit::View *dayHeaderView(kit::TableView *tableView, const QString &title);

// Deselects the row and pushes the match card of its fixture onto the
// screen's navigation stack.
void openMatch(kit::ViewController &screen, kit::TableView *tableView, const kit::IndexPath &indexPath, const std::shared_ptr<Match> &match);

} // namespace calendarControllerRows
