/*
 * Draws the rows of lists in which one entry carries the check mark, and moves that mark. No state
 * is kept here: the caller holds the marked index path, passes it to moveMark for updating, and
 * tells clubCell whether the row it draws is the marked one.
 */
#include "account/pickerRow.h"

#include "league/Team.h"
#include "league/teamsControllerCell.h"
#include "ui/DeviceDetection.h"
#include "ui/loadingCell.h"

#include <kit/ui/Image.h>
#include <kit/ui/Label.h>
#include <kit/ui/TableView.h>
#include <kit/ui/TableViewCell.h>

kit::Color pickerRow::markedColor()
{
    return kit::Color::fromFloats(0.22, 0.33, 0.53);
}

void pickerRow::setMarked(kit::TableViewCell *cell, bool marked)
{
    // A table has no cell for a row that is scrolled out of view, so null is an ordinary case when
    // the mark moves.
    if (!cell)
        return;
    cell->textLabel()->setTextColor(marked ? markedColor() : kit::Color::blackColor());
    cell->setAccessoryType(marked ? kit::TableViewCell::AccessoryType::Checkmark : kit::TableViewCell::AccessoryType::None);
}

void pickerRow::moveMark(kit::TableView *tableView, std::optional<kit::IndexPath> &marked, const kit::IndexPath &chosen)
{
    // The old row is cleared before the index is overwritten. With row 2 marked and row 5 chosen,
    // 2 loses the mark, then 5 gets it; choosing 2 again clears and restores it.
    if (marked)
        setMarked(tableView->cellForRowAtIndexPath(*marked), false);
    marked = chosen;
    setMarked(tableView->cellForRowAtIndexPath(chosen), true);
}

kit::TableViewCell *pickerRow::loadingRow(kit::TableView *tableView)
{
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText());
    if (!cell)
        cell = new loadingCell();
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    return cell;
}

double pickerRow::clubRowHeight()
{
    return DeviceDetection::isPad() ? 122 : 65;
}

kit::TableViewCell *pickerRow::clubCell(kit::TableView *tableView, const Team &team, int row, bool marked)
{
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = new teamsControllerCell(kit::TableViewCell::Style::Subtitle, identifier);
        // Clear label backgrounds let the row colour set below show behind the text. Setting them
        // once is enough, as recycled cells keep them.
        cell->textLabel()->setBackgroundColor(kit::Color::clear());
        cell->detailTextLabel()->setBackgroundColor(kit::Color::clear());
    }
    // The alternating row colour goes on the cell itself: a background view
    // would cover the check mark, which the cell draws beneath its subviews.
    cell->setBackgroundColor(row % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
    cell->imageView()->setImage(kit::Image::named(team.emblemName(DeviceDetection::getImagePostfixIgnoringRetina())));
    cell->textLabel()->setText(team.team_name);
    cell->detailTextLabel()->setText(team.town);
    // Needed for unmarked rows too, because a recycled cell may still show the mark of the row it
    // served before.
    setMarked(cell, marked);
    return cell;
}
