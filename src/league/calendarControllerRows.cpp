/*
 * Turns a loading flag and an optional fixture list into table rows, headers and the reaction to a
 * tap. Nothing is stored here: the calling screen passes its current state each time, and has to
 * reload its table when that state changes. The loading flag is tested before the list, so a
 * screen may keep its old list during a refresh.
 */
#include "league/calendarControllerRows.h"

#include "league/Match.h"
#include "league/calendarControllerCell.h"
#include "league/calendarControllerDataSource.h"
#include "match/matchController.h"
#include "ui/DeviceDetection.h"
#include "ui/loadingCell.h"

#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

namespace calendarControllerRows {

namespace {
constexpr double dayHeaderHeightPoints = 22;
}

int numberOfSections(bool isLoading, const calendarControllerDataSource *dataSource)
{
    if (isLoading)
        return 1;
    return dataSource ? dataSource->getNumberOfDays() : 0;
}

int numberOfRows(bool isLoading, const calendarControllerDataSource *dataSource, int section)
{
    if (isLoading)
        return 1;
    return dataSource ? dataSource->getNumberOfMatchesADay(section) : 0;
}

double rowHeight(bool isLoading)
{
    return isLoading ? 44 : calendarControllerCell::bandHeight();
}

kit::TableViewCell *cell(kit::TableView *tableView, bool isLoading, const calendarControllerDataSource *dataSource,
    const kit::IndexPath &indexPath)
{
    if (isLoading) {
        if (kit::TableViewCell *row = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText()))
            return row;
        return new loadingCell(kit::TableViewCell::Style::Default, loadingCell::reuseIdentifierText());
    }
    const QString identifier = QStringLiteral("Cell");
    // The unchecked cast relies on the table holding nothing but calendarControllerCell rows under
    // this identifier.
    auto *row = static_cast<calendarControllerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!row)
        row = new calendarControllerCell(kit::TableViewCell::Style::Default, identifier);
    if (const std::shared_ptr<Match> match = dataSource ? dataSource->getMatchWithNumber(indexPath.row, indexPath.section) : nullptr)
        row->setCellContent(*match);
    return row;
}

QString dayTitle(bool isLoading, const calendarControllerDataSource *dataSource, int section)
{
    // A refresh can run while the old list is still held. Without the loading test, the loading
    // row's section 0 would carry the title of that list's first day.
    if (isLoading || !dataSource)
        return {};
    return dataSource->getDayDateString(section);
}

double dayHeaderHeight(const QString &title)
{
    // Has to stay in step with dayHeaderView(), which draws at this same height and gives no view
    // for an empty title.
    return title.isEmpty() ? 0 : dayHeaderHeightPoints;
}

kit::View *dayHeaderView(kit::TableView *tableView, const QString &title)
{
    if (title.isEmpty())
        return nullptr;
    // Picture and label share this box, so the title is centred across the full table width, for
    // example 320 by 22 points in a table 320 wide.
    const QRectF box(0, 0, tableView->frame().width(), dayHeaderHeightPoints);
    auto *header = new kit::View(box);
    auto *background = new kit::ImageView(box);
    background->setImage(kit::Image::named(
        QStringLiteral("images.bundle/uitableviewsectionheaderbackgrond%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
    background->setContentMode(kit::ContentMode::ScaleToFill);
    auto *label = new kit::Label(box);
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::whiteColor());
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setFont(kit::Font::boldSystemFont(16));
    label->setText(title);
    // The picture goes in first so that the label lies on top of it.
    header->addSubview(background);
    header->addSubview(label);
    return header;
}

void openMatch(kit::ViewController &screen, kit::TableView *tableView, bool isLoading, const calendarControllerDataSource *dataSource,
    const kit::IndexPath &indexPath)
{
    if (isLoading || !dataSource)
        return;
    // Deselecting comes before the match is looked up, so the highlight also goes when no card can
    // be opened.
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<Match> match = dataSource->getMatchWithNumber(indexPath.row, indexPath.section);
    if (!match || !screen.navigationController())
        return;
    screen.navigationController()->pushViewController(kit::ViewController::create<matchController>(*match), true);
}

} // namespace calendarControllerRows
