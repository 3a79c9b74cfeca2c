#include "league/calendarControllerRows.h"

#include "league/Match.h"
#include "league/calendarControllerCell.h"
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

double rowHeight(bool isLoading)
{
    if (isLoading)
        return 44;
    return DeviceDetection::isPad() ? 124 : 67;
}

kit::TableViewCell *loadingRow(kit::TableView *tableView)
{
    if (kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText()))
        return cell;
    return new loadingCell(kit::TableViewCell::Style::Default, loadingCell::reuseIdentifierText());
}

kit::TableViewCell *matchRow(kit::TableView *tableView, const std::shared_ptr<Match> &match)
{
    const QString identifier = QStringLiteral("Cell");
    auto *cell = static_cast<calendarControllerCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    if (!cell)
        cell = new calendarControllerCell(kit::TableViewCell::Style::Default, identifier);
    if (match)
        cell->setCellContent(*match);
    return cell;
}

double dayHeaderHeight(const QString &title)
{
    return title.isEmpty() ? 0 : dayHeaderHeightPoints;
}

kit::View *dayHeaderView(kit::TableView *tableView, const QString &title)
{
    if (title.isEmpty())
        return nullptr;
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
    header->addSubview(background);
    header->addSubview(label);
    return header;
}

void openMatch(kit::ViewController &screen, kit::TableView *tableView, const kit::IndexPath &indexPath, const std::shared_ptr<Match> &match)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (!match || !screen.navigationController())
        return;
    screen.navigationController()->pushViewController(kit::ViewController::create<matchController>(*match), true);
}

} // namespace calendarControllerRows
