/*
 * Lists the satellites of one channel in a table driven by m_isLoading and m_dataSource.
 * loadSchedule replaces the loader and shows a loading row; the reply stores the satellites in the
 * channel and wraps that channel in a new data source, from which the table callbacks read. A
 * failure leaves the former data source untouched. Headers and the empty view depend on the
 * screen's size, so m_sizeWatch notes the size at each build and has the table reloaded when it
 * changes.
 */
#include "match/satellitesController.h"

#include "match/matchTables.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/TableView.h>

satellitesController::satellitesController(const std::shared_ptr<Channel> &channel)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_channel(channel)
{
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringSatellites")));
}

// The loader holds this screen as its delegate, so it is released before the screen's members go.
satellitesController::~satellitesController()
{
    releaseLoader(m_scheduleLoader);
}

void satellitesController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    loadSchedule();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
}

void satellitesController::loadSchedule()
{
    // Only the newest loader may report: the previous one goes quietly.
    releaseLoader(m_scheduleLoader);
    m_scheduleLoader = std::make_unique<channelSatellitesLoader>(this);
    m_scheduleLoader->loadSatellitesForChannel(m_channel ? m_channel->channel_alias() : QString());
    m_isLoading = true;
    tableView()->reloadData();
}

// The satellites are written into the Channel object shared with whoever opened this screen, so
// they remain there after it closes.
void satellitesController::channelSatellitesDidLoad(const QList<std::shared_ptr<Satellite>> &satellites)
{
    if (m_channel)
        m_channel->setSatellites(satellites);
    m_isLoading = false;
    m_dataSource = std::make_unique<satellitesControllerDataSource>(QList<std::shared_ptr<Channel>> { m_channel });
    tableView()->reloadData();
}

// Only a transport failure shows a message. The reload removes the loading row and brings back the
// list of the last successful load, if there was one.
void satellitesController::channelSatellitesLoadingFail(int code)
{
    m_isLoading = false;
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

int satellitesController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // The table asks for its sections when it is built, so the size noted here is the one
    // viewDidLayoutSubviews later compares with.
    m_sizeWatch.builtFor(view()->bounds().size());
    if (m_isLoading)
        return 1;
    // There is no data source until a load succeeds, so a failed first load counts 0 channels and
    // turns the empty view on; a later success counts 1 and turns it off.
    const int channels = m_dataSource ? m_dataSource->numberOfChannels() : 0;
    matchTables::setLogoAboutEmptyContent(tableView, view(), channels == 0, QStringLiteral("NSLocalizedStringMatchCommentaryNoSchedule"));
    return channels;
}

int satellitesController::numberOfRowsInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return 1;
    // Reached only for a section counted above, which outside loading means the data source
    // exists.
    return m_dataSource->numberOfSatellites(section);
}

// Empty only when there is no channel, since the separator is part of the text otherwise.
// heightForHeaderInSection and viewForHeaderInSection both rely on this, so a header gets height
// and view together or neither.
QString satellitesController::sectionTitle(int section) const
{
    const std::shared_ptr<Channel> channel = m_dataSource ? m_dataSource->channelForNumber(section) : nullptr;
    if (!channel)
        return {};
    // Both texts go in with one arg call, so a percent sign and digit inside a channel name is not
    // taken for a place marker.
    return QStringLiteral("%1: %2").arg(kit::Strings::localized(QStringLiteral("NSLocalizedStringChannel")), channel->channel_name());
}

double satellitesController::heightForHeaderInSection(kit::TableView *, int section)
{
    if (m_isLoading || sectionTitle(section).isEmpty())
        return 0;
    return matchTables::sectionHeaderHeight;
}

kit::View *satellitesController::viewForHeaderInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return nullptr;
    const QString title = sectionTitle(section);
    if (title.isEmpty())
        return nullptr;
    return matchTables::sectionHeaderView(title, view()->frame().width());
}

kit::TableViewCell *satellitesController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading)
        return matchTables::loadingRow(tableView);
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    const std::shared_ptr<Satellite> satellite = m_dataSource->satelliteForChannelNumber(indexPath.section, indexPath.row);
    // A reused cell still carries the texts of its former row, so both labels are cleared when
    // there is no satellite to show.
    if (!satellite) {
        cell->textLabel()->setText(QString());
        cell->detailTextLabel()->setText(QString());
        return cell;
    }
    cell->textLabel()->setText(QStringLiteral("%1: %2, %3").arg(kit::Strings::localized(QStringLiteral("NSLocalizedStringSatellite")),
        satellite->satellite(), satellite->position()));
    cell->detailTextLabel()->setText(QStringLiteral("%1, %2, %3").arg(satellite->frequency(), satellite->symbol(), satellite->encryption()));
    return cell;
}

bool satellitesController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void satellitesController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}
