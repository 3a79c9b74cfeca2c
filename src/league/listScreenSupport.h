#pragma once
// What the club list, the squad and the goals list build alike: the search
// bar at the top of the list with its results table, the search results'
// rows, the loading row and the alternating row backgrounds.
#include <QString>
#include <memory>

namespace kit {
class SearchDisplayController;
class SearchDisplayDelegate;
class TableView;
class TableViewCell;
class TableViewController;
class View;
}

class listScreenSupport {
public:
    // A search bar as wide as the table, at its natural height, in the
    // navigation bar's tint with its cancel button, as the table's header;
    // its results table asks the screen; the list is scrolled so the bar
    // starts hidden above the first row.
    static std::unique_ptr<kit::SearchDisplayController> installSearch(kit::TableViewController *screen, kit::SearchDisplayDelegate *delegate);
    // Clears the results table's references to a screen that goes away.
    static void releaseSearch(std::unique_ptr<kit::SearchDisplayController> &search);
    // A search result: the subtitle-style cell "SearchCell" with the
    // disclosure indicator, showing the text.
    static kit::TableViewCell *searchResultCell(kit::TableView *tableView, const QString &text);
    // The shared loading row.
    static kit::TableViewCell *loadingRow(kit::TableView *tableView);
    // A row's background: grey for even rows, white for odd ones.
    static kit::View *rowBackground(int row);
};
