/*
 * Shows one club's ground as a table of five fixed rows under a header, all taken from the club
 * record with no loading of its own. Each table reload asks for the section count, and that method
 * notes the view's size and installs a fresh header; viewDidLayoutSubviews hands the table to the
 * same size watch, so a new size leads to another reload. A tap turns the row into a photo, video,
 * text or map screen and pushes it on the navigation stack.
 */
#include "league/teamStadiumController.h"

#include "league/Team.h"
#include "league/cardHeader.h"
#include "league/mapKitController.h"
#include "media/YouTubeViewController.h"
#include "media/image.h"
#include "media/webViewController.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/NavigationController.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// Indexed by row, so the order must match the Row enum: PlacesRow is 3 and reads the StadiumPlaces
// key, PlaceRow is 4 and reads StadiumPlace. The array's length is also the row count, and the
// same entry titles the pushed screen.
const char *const rowKeys[] = {
    "NSLocalizedStringStadiumPhoto", "NSLocalizedStringStadiumVideo", "NSLocalizedStringStadiumHistory",
    "NSLocalizedStringStadiumPlaces", "NSLocalizedStringStadiumPlace",
};

} // namespace

teamStadiumController::teamStadiumController(const std::shared_ptr<Team> &team)
    : kit::TableViewController(kit::TableView::Style::Grouped), m_team(team)
{
    setTitle(localized("NSLocalizedStringStadium"));
    // A null club is only logged: the five rows still appear, the header is built from an empty
    // record and taps do nothing.
    if (!m_team)
        kit::log("%s error: no club to show", "initWithTeam:");
}

void teamStadiumController::viewDidLoad()
{
    tableView()->setBackgroundColor(cardHeader::tableBackgroundColor());
}

int teamStadiumController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // Noted in the same pass that builds the header, so the recorded size is the one the header
    // was laid out for.
    m_sizeWatch.builtFor(view()->bounds().size());
    tableView->setTableHeaderView(makeHeader());
    return 1;
}

kit::View *teamStadiumController::makeHeader()
{
    // Takes the place of a missing club so the lines below need no null checks. It is a local of
    // the whole function because the reference may be bound to it.
    const Team empty;
    const Team &team = m_team ? *m_team : empty;
    // The stadium's name starts lower on the tablet than the club card's and may take three lines.
    const cardHeader::Layout layout = cardHeader::standardLayout(QRectF(8, 8, 57, 57), 31, 3);
    const QStringList facts {
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringStadiumPlace"), team.town),
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringCapacity"), team.stadium_capacity),
    };
    return cardHeader::build(view()->bounds().width(), layout, cardHeader::clubEmblem(team.team_alias),
                             QStringLiteral("%1 - %2").arg(team.name_full, team.team_date), facts, team.stadium_notice);
}

int teamStadiumController::numberOfRowsInSection(kit::TableView *, int)
{
    return int(std::size(rowKeys));
}

kit::TableViewCell *teamStadiumController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, identifier);
    // Set on reused cells too: a dequeued cell may still carry the text of another row.
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(localized(rowKeys[indexPath.row]));
    return cell;
}

void teamStadiumController::didSelectRowAtIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    if (!m_team || !navigationController())
        return;
    const Team &team = *m_team;
    std::shared_ptr<kit::ViewController> next;
    switch (indexPath.row) {
    case PhotoRow:
        next = kit::ViewController::create<image>(team.image_stadium);
        break;
    case VideoRow:
        next = kit::ViewController::create<YouTubeViewController>(team.video_stadium);
        break;
    case HistoryRow:
        next = webViewController::initWithHTML(team.stadium_history);
        break;
    case PlacesRow:
        next = kit::ViewController::create<image>(team.image_stadium_place);
        break;
    case PlaceRow:
        next = kit::ViewController::create<mapKitController>(
            kit::LocationCoordinate2D { team.stadium_coordinates.latitude, team.stadium_coordinates.longitude }, team.team_name, team.stadium_name);
        break;
    // Returning here keeps next non-null for the title and the push below.
    default:
        return;
    }
    next->setTitle(localized(rowKeys[indexPath.row]));
    navigationController()->pushViewController(next, true);
}

bool teamStadiumController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void teamStadiumController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}
