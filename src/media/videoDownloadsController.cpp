#include "media/videoDownloadsController.h"

#include "media/VideoDownloader.h"
#include "media/videoCache.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MoviePlayerViewController.h>
#include <kit/media/PhotoAlbum.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>

namespace {

// webViewController posts under this same text, spelled out there, so the two must change
// together.
const QString SaveVideoNotification = QStringLiteral("NSNotificationSaveVideoInGallery");

// Counts 1024 * 1024 bytes to the megabyte and keeps three decimals: 1572864 bytes give "1.500".
QString megabytes(double bytes)
{
    return QString::asprintf("%.03f", bytes / 1024 / 1024);
}

} // namespace

// The observer is registered here and not in viewDidLoad, so a video can be queued and start
// downloading before the tab has been opened for the first time.
videoDownloadsController::videoDownloadsController()
    : kit::TableViewController(kit::TableView::Style::Plain)
{
    setTitle(kit::Strings::localized(QStringLiteral("UIViewControllerTitleDownloads")));
    tabBarItem()->setImage(kit::Image::named(
        QStringLiteral("images.bundle/toolbar/sc-icon-media%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
    kit::NotificationCenter::defaultCenter().addObserver(
        this, SaveVideoNotification, [this](const kit::Notification &notification) { NSNotificationSaveVideoInGalleryTaskHandler(notification); });
}

videoDownloadsController::~videoDownloadsController()
{
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    // The delegate is cut before the stop, so that nothing a stopping download reports can reach
    // this half-destroyed controller. A downloader may outlive the list, since others can share
    // its ownership.
    for (const auto &download : std::as_const(m_downloadsArray)) {
        download->setDelegate(nullptr);
        download->stop();
    }
}

// A download may already be running from an earlier notification. startDownloading then leaves it
// alone and only fills the new table.
void videoDownloadsController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    startDownloading();
}

// The notification's object is a map with "video_url" and "video_name"; a missing name is handed
// on as a null string. The new download joins the end of the queue, so it starts at once only when
// the queue was empty.
void videoDownloadsController::NSNotificationSaveVideoInGalleryTaskHandler(const kit::Notification &notification)
{
    const QVariantMap video = notification.object.toMap();
    const QVariant name = video.value(QStringLiteral("video_name"));
    m_downloadsArray.append(std::make_shared<VideoDownloader>(
        this, video.value(QStringLiteral("video_url")).toString(), name.isValid() ? name.toString() : QString()));
    startDownloading();
    updateBadge();
}

void videoDownloadsController::startDownloading()
{
    // Only a head that is not running yet is started: restarting a running
    // download would throw its progress away.
    if (!m_downloadsArray.isEmpty() && !m_downloadsArray.first()->isRunning()) {
        // The text belongs to the previous head; without this the new one would show its numbers
        // until its own first progress call.
        m_progressText.clear();
        m_downloadsArray.first()->start();
    }
    // Reloads even when nothing was started, because callers rely on it to show a queue that has
    // just grown or shrunk.
    if (isViewLoaded())
        tableView()->reloadData();
}

// Three queued videos, the running one included, give "3"; an empty queue gives a null string in
// place of "0".
void videoDownloadsController::updateBadge()
{
    const qsizetype count = m_downloadsArray.size();
    tabBarItem()->setBadgeValue(count >= 1 ? QString::asprintf("%d", int(count)) : QString());
}

void videoDownloadsController::_editTable()
{
    tableView()->setEditing(!tableView()->isEditing(), true);
    updateEditButton();
}

void videoDownloadsController::updateEditButton()
{
    if (videoCache::instance().dictCache().isEmpty() && m_downloadsArray.isEmpty()) {
        // Nothing left to edit: editing ends with the button, so the next
        // video does not arrive in editing mode.
        tableView()->setEditing(false, true);
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    const auto item = tableView()->isEditing() ? kit::BarButtonItem::SystemItem::Done : kit::BarButtonItem::SystemItem::Edit;
    navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withSystemItem(item, [this](kit::BarButtonItem *) { _editTable(); }));
}

// Turns a table row into an entry by walking that many steps through the map, which is sorted by
// key. With two entries, rows 0 and 1 give them and row 2 gives an empty map. A row stands for a
// position and not for a certain video: adding or removing an entry can shift the rows after it.
QVariantMap videoDownloadsController::downloadedEntry(int row) const
{
    const QVariantMap &index = videoCache::instance().dictCache();
    if (row < 0 || row >= index.size())
        return {};
    return std::next(index.cbegin(), row).value().toMap();
}

int videoDownloadsController::numberOfSectionsInTableView(kit::TableView *)
{
    // Asked first on every reload: the place to set the bar button again.
    updateEditButton();
    m_sizeWatch.builtFor(view()->bounds().size());
    return 2;
}

int videoDownloadsController::numberOfRowsInSection(kit::TableView *, int section)
{
    return int(section == DownloadedSection ? videoCache::instance().dictCache().size() : m_downloadsArray.size());
}

QString videoDownloadsController::titleForHeaderInSection(kit::TableView *, int section)
{
    return kit::Strings::localized(section == DownloadedSection ? QStringLiteral("NSLocalizedStringTableViewTitleDownloaded")
                                                                : QStringLiteral("NSLocalizedStringTableViewTitleDownloads"));
}

kit::TableViewCell *videoDownloadsController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    using Cell = kit::TableViewCell;
    // Each kind of row has its own identifier, so a reused cell already has the right style and
    // fixed settings, and only its texts need setting again.
    const auto dequeue = [tableView](const QString &identifier, Cell::Style style) {
        Cell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
        return cell ? cell : new Cell(style, identifier);
    };
    if (indexPath.section == DownloadedSection) {
        Cell *cell = dequeue(QStringLiteral("DownloadedCell"), Cell::Style::Subtitle);
        cell->setAccessoryType(Cell::AccessoryType::DetailDisclosureButton);
        const QVariantMap entry = downloadedEntry(indexPath.row);
        cell->textLabel()->setText(entry.value(QStringLiteral("video_name")).toString());
        // The size is read from the file on each call, not from the index; a file that is gone
        // shows as "0.000 mb".
        const double bytes = videoCache::instance().bytesInRemoteFile(entry.value(QStringLiteral("file_url")).toString());
        cell->detailTextLabel()->setText(megabytes(bytes) + QStringLiteral(" mb"));
        return cell;
    }
    const VideoDownloader &download = *m_downloadsArray.at(indexPath.row);
    // Row 0 is the head of the queue and the only one with a progress line; the rows below it wait
    // with their name alone.
    if (indexPath.row == 0) {
        Cell *cell = dequeue(QStringLiteral("DownloadingCell"), Cell::Style::Subtitle);
        cell->setSelectionStyle(Cell::SelectionStyle::None);
        cell->textLabel()->setText(download.video_name());
        cell->detailTextLabel()->setText(m_progressText);
        return cell;
    }
    Cell *cell = dequeue(QStringLiteral("WaitingCell"), Cell::Style::Default);
    cell->setSelectionStyle(Cell::SelectionStyle::None);
    cell->textLabel()->setText(download.video_name());
    return cell;
}

// Reports from a downloader that is not the head are dropped, so they cannot overwrite the running
// one's text. With 1572864 of 10485760 bytes the line reads "1.500/10.000 mb". The text is stored
// before the cell is looked up: when there is no cell to update, cellForRowAtIndexPath shows the
// stored text later.
void videoDownloadsController::currentLoader(VideoDownloader *downloader, double progress, double expected)
{
    if (m_downloadsArray.isEmpty() || m_downloadsArray.first().get() != downloader)
        return;
    m_progressText = megabytes(progress) + QLatin1Char('/') + megabytes(expected) + QStringLiteral(" mb");
    if (kit::TableViewCell *cell = tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, DownloadsSection))) {
        cell->detailTextLabel()->setText(m_progressText);
        // The row was laid out with its title alone; the second line needs room.
        cell->setNeedsLayout();
    }
}

void videoDownloadsController::VideoDownloaderFinishLoading(VideoDownloader *downloader)
{
    downloadEnded(downloader);
}

// A failed video leaves the queue just as a finished one does; it is not tried again, and the next
// one gets its turn.
void videoDownloadsController::VideoDownloaderFailLoading(VideoDownloader *downloader)
{
    downloadEnded(downloader);
}

// Finds the download by its address and not by its row, and does nothing to the list when it is no
// longer there. The removal comes first, so that startDownloading sees the next video as the head
// and the badge counts what is left.
void videoDownloadsController::downloadEnded(VideoDownloader *downloader)
{
    // The download keeps itself alive until its callback has returned.
    m_downloadsArray.removeIf([downloader](const auto &download) { return download.get() == downloader; });
    startDownloading();
    updateBadge();
}

bool videoDownloadsController::canEditRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    return true;
}

void videoDownloadsController::commitEditingStyle(kit::TableView *tableView, kit::TableViewCell::EditingStyle style, const kit::IndexPath &indexPath)
{
    if (style != kit::TableViewCell::EditingStyle::Delete)
        return;
    if (indexPath.section == DownloadedSection) {
        // The link has to be read before the removal, which takes away the entry that this row
        // stands for.
        const QString link = downloadedEntry(indexPath.row).value(QStringLiteral("file_url")).toString();
        // The row goes only when the cache has really dropped the entry; otherwise the table would
        // show fewer rows than numberOfRowsInSection reports.
        if (videoCache::instance().removeRemoteFileFromCache(link))
            tableView->deleteRowsAtIndexPaths({ indexPath }, kit::TableView::RowAnimation::Fade);
    } else if (indexPath.row < m_downloadsArray.size()) {
        // The local pointer keeps the download alive through the two calls below, after the list
        // has given it up.
        const std::shared_ptr<VideoDownloader> download = m_downloadsArray.takeAt(indexPath.row);
        download->setDelegate(nullptr);
        download->stop();
        tableView->deleteRowsAtIndexPaths({ indexPath }, kit::TableView::RowAnimation::Fade);
        // With its delegate cut, the stopped download does not come back through downloadEnded, so
        // the next one is started here. Removing a waiting row leaves the running head untouched.
        if (indexPath.row == 0)
            startDownloading();
    }
    updateBadge();
}

void videoDownloadsController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section != DownloadedSection)
        return;
    // A row outside the index yields an empty entry and so an empty path, and the player is not
    // opened.
    const QString path = downloadedEntry(indexPath.row).value(QStringLiteral("file_path")).toString();
    const QUrl file = QUrl::fromLocalFile(path);
    if (path.isEmpty() || !file.isValid())
        return;
    auto player = create<kit::MoviePlayerViewController>(file);
    player->setMovieSourceType(kit::MoviePlayerViewController::MovieSourceType::File);
    player->view()->setBackgroundColor(kit::Color::blackColor());
    presentModalViewController(player, true);
}

void videoDownloadsController::accessoryButtonTappedForRowWithIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    if (indexPath.section != DownloadedSection)
        return;
    // The alert is answered later, through clickedButtonAtIndex, so the chosen path is kept until
    // then. Looking the row up again at that point could find another video if the index had
    // changed.
    m_savePath = downloadedEntry(indexPath.row).value(QStringLiteral("file_path")).toString();
    kit::AlertView::show(std::make_unique<kit::AlertView>(QString(), kit::Strings::localized(QStringLiteral("NSLocalizedStringSaveVideoInPhoneGallery")),
        this, kit::Strings::localized(QStringLiteral("UIAlertViewCancelButtonTitle")),
        QStringList { kit::Strings::localized(QStringLiteral("UIAlertViewOKButtonTitle")) }));
}

// Button 1 is the OK button and starts the copy; after either answer the path is forgotten.
void videoDownloadsController::clickedButtonAtIndex(kit::AlertView *, int buttonIndex)
{
    if (buttonIndex == 1) {
        kit::PhotoAlbum::saveVideo(m_savePath, this, [](const QString &error) { kit::log(QStringLiteral("%1").arg(error)); });
    }
    m_savePath.clear();
}

bool videoDownloadsController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void videoDownloadsController::viewDidLayoutSubviews()
{
    m_sizeWatch.reloadIfResized(tableView());
}
