#pragma once

#include "media/VideoDownloaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/ui/AlertViewDelegate.h>
#include <kit/ui/TableViewController.h>

#include <QList>
#include <QString>

#include <memory>

namespace kit {
class AlertView;
}
class VideoDownloader;

// The Downloads tab: the queue of videos to save, downloaded one at a time
// with the running one's progress, and the saved videos, which play, can be
// deleted or copied into the photo album. The tab's badge counts the queue.
class videoDownloadsController : public kit::TableViewController, public VideoDownloaderDelegate, public kit::AlertViewDelegate
{
    Q_OBJECT
public:
    enum Section { DownloadedSection = 0, DownloadsSection = 1 };

    videoDownloadsController();
    ~videoDownloadsController() override;

    void NSNotificationSaveVideoInGalleryTaskHandler(const kit::Notification &notification);
    void startDownloading();
    void updateBadge();
    void _editTable();

    const QList<std::shared_ptr<VideoDownloader>> &downloadsArray() const { return m_downloadsArray; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn, also while a saved video plays over the list)
    // lays the rows out again.
    void viewDidLayoutSubviews() override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    bool canEditRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void commitEditingStyle(kit::TableView *tableView, kit::TableViewCell::EditingStyle style, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void accessoryButtonTappedForRowWithIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void VideoDownloaderFinishLoading(VideoDownloader *downloader) override;
    void VideoDownloaderFailLoading(VideoDownloader *downloader) override;
    void currentLoader(VideoDownloader *downloader, double progress, double expected) override;

    void clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex) override;

private:
    void downloadEnded(VideoDownloader *downloader);
    void updateEditButton();
    QVariantMap downloadedEntry(int row) const;

    QList<std::shared_ptr<VideoDownloader>> m_downloadsArray;
    // The running download's last progress text, shown again after a reload.
    QString m_progressText;
    QString m_savePath;
    tableSizeWatch m_sizeWatch;
};
