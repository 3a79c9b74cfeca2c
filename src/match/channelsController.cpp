/*
 * Turns one request into a table. loadSchedule() switches the list to a single loading row, and
 * the loader's answer, channelsDidLoad() or channelsLoadingFail(), switches it back. The table
 * callbacks choose what to return by m_isLoading, so the flag has to change before reloadData().
 * Logos follow separately: loadImagesForOnscreenRows() starts the downloads for the visible rows,
 * and imageDidLoad() puts each one into its row.
 */
#include "match/channelsController.h"

#include "league/Match.h"
#include "match/channelsControllerCell.h"
#include "match/matchTables.h"
#include "match/satellitesController.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

namespace {
// The logos of the rows on screen are fetched once the list has settled.
constexpr double logosDelaySeconds = 1.0;
}

// Takes its own copy of the match, so the caller's object may go away while the screen is open.
channelsController::channelsController(const Match &match)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_match(std::make_shared<Match>(match))
{
    setTitle(kit::Strings::localized(QStringLiteral("NSLocalizedStringChannels")));
}

channelsController::~channelsController()
{
    // The loader was built with this controller as its delegate and the data source holds a raw
    // pointer to it, so both are dealt with before the members are destroyed.
    releaseLoader(m_scheduleLoader);
    if (m_dataSource)
        m_dataSource->setDelegate(nullptr);
}

void channelsController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    loadSchedule();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
}

void channelsController::loadSchedule()
{
    if (!m_scheduleLoader)
        m_scheduleLoader = std::make_unique<channelsLoader>(this);
    // Set before reloadData(), because the row callbacks read it: while it is true they leave
    // m_dataSource alone, which is still null during the first load.
    m_isLoading = true;
    tableView()->reloadData();
    m_scheduleLoader->loadMatchSatelliteSchedule(m_match->match_id);
}

void channelsController::channelsDidLoad(const QList<std::shared_ptr<Channel>> &channels)
{
    m_isLoading = false;
    // Detached before the assignment below destroys it, so a logo of the old list cannot reach
    // imageDidLoad() with a row number that now means another channel.
    if (m_dataSource)
        m_dataSource->setDelegate(nullptr);
    m_dataSource = std::make_unique<channelsControllerDataSource>(channels);
    m_dataSource->setDelegate(this);
    tableView()->reloadData();
    // The block looks at the state when it runs, not now: if a refresh has begun within the
    // second, loadImagesForOnscreenRows() returns at its m_isLoading check.
    kit::Timer::performAfterDelay(this, logosDelaySeconds, [this] { loadImagesForOnscreenRows(); });
}

void channelsController::channelsLoadingFail(int code)
{
    m_isLoading = false;
    // A refusal by the server brings up no message. In both cases m_dataSource is left as it was,
    // so a failed refresh shows the earlier channels again, while a failed first load counts 0
    // rows and turns on the empty view.
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

int channelsController::numberOfRowsInSection(kit::TableView *tableView, int)
{
    // The list's only section: asked once on every reload.
    m_sizeWatch.builtFor(view()->bounds().size());
    if (m_isLoading)
        return 1;
    const int channels = m_dataSource ? m_dataSource->numberOfChannels() : 0;
    matchTables::setLogoAboutEmptyContent(tableView, view(), channels == 0, QStringLiteral("NSLocalizedStringMatchCommentaryNoSchedule"));
    return channels;
}

double channelsController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    if (m_isLoading)
        return 44;
    return DeviceDetection::isPad() ? 79 : 62;
}

kit::TableViewCell *channelsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading)
        return matchTables::loadingRow(tableView);
    auto *cell = static_cast<channelsControllerCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new channelsControllerCell(QStringLiteral("Cell"));
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    // Drawing a row does not start its download. A null logo only means it has still to arrive,
    // and the placeholder fills the gap until imageDidLoad() replaces it.
    kit::Image logo = m_dataSource->getChannelImageWithNumber(indexPath.row);
    if (logo.isNull())
        logo = channelsControllerDataSource::getPlaceholderImage();
    cell->imageView()->setImage(logo);
    const std::shared_ptr<Channel> channel = m_dataSource->channelForNumber(indexPath.row);
    cell->textLabel()->setText(channel ? channel->channel_name() : QString());
    cell->setBackgroundView(matchTables::rowBackground(indexPath.row, matchTables::rowGrey(), kit::Color::whiteColor()));
    return cell;
}

void channelsController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Row 0 is the loading row now, although a data source kept from before a refresh may still
    // have a channel 0.
    if (m_isLoading)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    const std::shared_ptr<Channel> channel = m_dataSource ? m_dataSource->channelForNumber(indexPath.row) : nullptr;
    if (!channel || !navigationController())
        return;
    navigationController()->pushViewController(create<satellitesController>(channel), true);
}

void channelsController::loadImagesForOnscreenRows()
{
    if (m_isLoading || !m_dataSource)
        return;
    // The timer, the end of a drag and the end of a glide may all ask for the same row;
    // loadChannelImageWithNumber() ignores a repeat.
    matchTables::loadImagesForRows(
        tableView(), tableView()->indexPathsForVisibleRows(),
        [this](const kit::IndexPath &indexPath) { return m_dataSource->getChannelImageWithNumber(indexPath.row); },
        [this](const kit::IndexPath &indexPath) { m_dataSource->loadChannelImageWithNumber(indexPath.row); });
}

void channelsController::imageDidLoad(int row)
{
    // During a refresh the old data source can still deliver a logo, and for row 0 it would land
    // in the loading cell.
    if (m_isLoading || !m_dataSource)
        return;
    if (kit::TableViewCell *cell = tableView()->cellForRowAtIndexPath(kit::IndexPath { 0, row }))
        cell->imageView()->setImage(m_dataSource->getChannelImageWithNumber(row));
}

void channelsController::scrollViewDidEndDragging(kit::ScrollView *, bool willDecelerate)
{
    // A list let go with momentum is still moving, so the work is left to
    // scrollViewDidEndDecelerating().
    if (!willDecelerate)
        loadImagesForOnscreenRows();
}

void channelsController::scrollViewDidEndDecelerating(kit::ScrollView *)
{
    loadImagesForOnscreenRows();
}

bool channelsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void channelsController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}
