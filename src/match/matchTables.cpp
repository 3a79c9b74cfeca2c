/*
 * Supplies the pieces that list screens put into their tables, from the empty-content header and
 * row backgrounds to the refresh button and late pictures. The functions keep no state: they
 * change the table or screen they are given, or return a view for the caller to install. Picture
 * loading works through two callbacks, so it needs no knowledge of a screen's records.
 */
#include "match/matchTables.h"

#include "ui/DeviceDetection.h"
#include "ui/UINoContentView.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/ViewController.h>

namespace matchTables {

void setLogoAboutEmptyContent(kit::TableView *tableView, const kit::View *screenView, bool empty, const QString &textKey)
{
    if (empty) {
        tableView->setScrollEnabled(false);
        // Only the size is taken from the screen's frame. Its origin belongs to the screen's own
        // parent, so the view starts at 0, 0 inside the table.
        auto *noContent = new UINoContentView(QRectF(QPointF(0, 0), screenView->frame().size()));
        noContent->setText(kit::Strings::localized(textKey));
        tableView->setTableHeaderView(noContent);
        tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
        return;
    }
    // Both branches set the same three properties, so a table can go from one state to the other
    // repeatedly without keeping a setting of the former one.
    tableView->setScrollEnabled(true);
    tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    tableView->setTableHeaderView(nullptr);
}

kit::View *rowBackground(int row, const kit::Color &first, const kit::Color &second)
{
    auto *background = new kit::View;
    // Parity is that of the number passed in; a caller that passes the row within its section
    // starts each section with first.
    background->setBackgroundColor(row % 2 == 0 ? first : second);
    return background;
}

} // namespace matchTables

namespace matchTables {

kit::View *sectionHeaderView(const QString &title, double width)
{
    // The picture and the label can share the header's frame because it starts at 0, 0. The label
    // is added after the picture so that it lies on top.
    const QRectF frame(0, 0, width, sectionHeaderHeight);
    auto *header = new kit::View(frame);
    auto *band = new kit::ImageView(kit::Image::named(
        QStringLiteral("images.bundle/uitableviewsectionheaderbackgrond%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
    band->setFrame(frame);
    header->addSubview(band);
    auto *label = new kit::Label(frame);
    label->setBackgroundColor(kit::Color::clear());
    label->setTextColor(kit::Color::whiteColor());
    label->setFont(kit::Font::boldSystemFont(16));
    label->setTextAlignment(kit::TextAlignment::Center);
    label->setText(title);
    header->addSubview(label);
    return header;
}

void logSkippedElement(const char *method)
{
    kit::log(QStringLiteral("%1 skipped an element of the wrong class").arg(QLatin1String(method)));
}

void logOutOfRange(qsizetype index, qsizetype count, const char *method)
{
    // Index 5 in a list of 3 is logged as "index 5 beyond bounds 3", followed by the method.
    kit::log(QStringLiteral("NSRangeException index %1 beyond bounds %2 %3").arg(index).arg(count).arg(QLatin1String(method)));
}

kit::TableViewCell *loadingRow(kit::TableView *tableView)
{
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText());
    return cell ? cell : new loadingCell;
}

void setRefreshButton(kit::ViewController *screen, std::function<void()> action)
{
    // The button's handler keeps the action, so whatever the action captures must stay valid for
    // as long as the button can be pressed.
    screen->navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [action = std::move(action)](kit::BarButtonItem *) { action(); }));
}

void loadImagesForRows(kit::TableView *tableView, const QList<kit::IndexPath> &rows,
    const std::function<kit::Image(const kit::IndexPath &)> &image, const std::function<void(const kit::IndexPath &)> &load)
{
    for (const kit::IndexPath &indexPath : rows) {
        const kit::Image picture = image(indexPath);
        // A null picture only starts the request; the cell keeps what it shows, and a later call
        // or the screen's own callback has to put the picture in.
        if (picture.isNull()) {
            load(indexPath);
            continue;
        }
        // A row may have no cell at this moment. It is then passed over, and the picture can be
        // had from image again when its cell is made.
        if (kit::TableViewCell *cell = tableView->cellForRowAtIndexPath(indexPath))
            cell->imageView()->setImage(picture);
    }
}

} // namespace matchTables
