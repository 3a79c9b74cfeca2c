#pragma once
// What the account's pickers (country, club, language, followed club) share:
// the look of the marked entry, and the club row of the two club pickers.
#include <kit/ui/Color.h>
#include <kit/ui/IndexPath.h>

#include <memory>
#include <optional>

namespace kit {
class TableView;
class TableViewCell;
}
class Team;

class pickerRow {
public:
    // RGB(56, 84, 135), the text colour of the chosen entry.
    static kit::Color markedColor();
    // The chosen entry: the marked colour and a check mark; any other: black, no accessory.
    static void setMarked(kit::TableViewCell *cell, bool marked);
    // The mark moves to the chosen row: the row marked until now (when it is
    // on screen) is unmarked, the chosen one marked and remembered in marked.
    static void moveMark(kit::TableView *tableView, std::optional<kit::IndexPath> &marked, const kit::IndexPath &chosen);

    // The one row of a list still loading, which cannot be chosen.
    static kit::TableViewCell *loadingRow(kit::TableView *tableView);

    // 122 points on the tablet, 65 on the phone.
    static double clubRowHeight();
    // A club row ("Cell", the club row cell in the subtitle style): emblem,
    // `team_name` and `town` on a background that alternates by row.
    static kit::TableViewCell *clubCell(kit::TableView *tableView, const Team &team, int row, bool marked);
};
