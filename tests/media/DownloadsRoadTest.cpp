// The whole road of a saved video through the running app's tab shell: a web
// viewer on a video link of the sample server, Save, the video in the
// Downloads tab, downloaded and then played from the local file.
#include "app/mainController.h"
#include "media/VideoDownloader.h"
#include "media/videoCache.h"
#include "media/videoDownloadsController.h"
#include "media/webViewController.h"

#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/media/MoviePlayerViewController.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/TabBarItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/Window.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

kit::MoviePlayerViewController *presentedPlayer(const kit::Window &window)
{
    const auto modals = window.modalControllers();
    return modals.empty() ? nullptr : dynamic_cast<kit::MoviePlayerViewController *>(modals.back().get());
}

TEST(DownloadsRoad, AVideoSavedFromTheWebViewerDownloadsIntoTheDownloadsTabAndPlaysFromItsFile)
{
    KaldoServerFixture sample;
    kit::Window window;
    UIDriver driver { &window };
    auto shell = kit::ViewController::create<mainController>();
    window.setRootViewController(shell->tabBarController());
    window.makeKeyAndVisible();

    const auto tabs = shell->tabBarController()->viewControllers();
    auto *first = dynamic_cast<kit::NavigationController *>(tabs.at(0).get());
    auto *fourth = dynamic_cast<kit::NavigationController *>(tabs.at(3).get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    auto *downloads = dynamic_cast<videoDownloadsController *>(fourth->viewControllers().front().get());
    ASSERT_NE(downloads, nullptr);

    // The web viewer on a goal video: it plays the link and offers to save it.
    const QString link = sample->baseUrl() + QStringLiteral("/media/video/arnsholm-goal.mp4");
    auto viewer = webViewController::initWithLink(link);
    viewer->setType(webViewController::TypeVideo);
    viewer->setTitle(QStringLiteral("Goal of the week"));
    first->pushViewController(viewer, true);
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer(window) != nullptr; }, 60000));
    EXPECT_EQ(presentedPlayer(window)->contentURL(), QUrl(link));
    presentedPlayer(window)->done();
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer(window) == nullptr; }, 60000));

    ASSERT_TRUE(driver.tapRightBarButton(first));
    ASSERT_TRUE(driver.tapAlertButton(1));
    // Queued before the viewer closed.
    ASSERT_EQ(downloads->downloadsArray().size(), 1);
    EXPECT_EQ(downloads->downloadsArray().first()->video_name(), QStringLiteral("Goal of the week"));
    EXPECT_EQ(downloads->tabBarItem()->badgeValue(), QStringLiteral("1"));

    // The Downloads tab lists it as downloading, then as saved once it has finished.
    ASSERT_TRUE(driver.tapTab(shell->tabBarController().get(), 3));
    kit::TableView *table = downloads->tableView();
    EXPECT_EQ(driver.numberOfRows(table, 0), 0);
    ASSERT_EQ(driver.numberOfRows(table, 1), 1);
    EXPECT_EQ(driver.cellText(table, kit::IndexPath::forRow(0, 1)), QStringLiteral("Goal of the week"));
    ASSERT_TRUE(UIDriver::runUntil([&] { return driver.numberOfRows(table, 0) == 1; }, 60000));
    EXPECT_EQ(first->viewControllers().size(), 1u);
    EXPECT_EQ(driver.numberOfRows(table, 1), 0);
    EXPECT_EQ(downloads->tabBarItem()->badgeValue(), QString());
    EXPECT_EQ(driver.cellText(table, kit::IndexPath::forRow(0, 0)), QStringLiteral("Goal of the week"));
    const QString path = videoCache::instance().getCachedRemoteFilePath(link);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_EQ(saved.mid(4, 4), QByteArray("ftyp"));
    EXPECT_EQ(driver.cellDetail(table, kit::IndexPath::forRow(0, 0)), QString::asprintf("%.03f mb", saved.size() / 1024.0 / 1024.0));

    // Tapping it plays the local copy.
    ASSERT_TRUE(driver.tapRow(table, kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer(window) != nullptr; }, 60000));
    EXPECT_EQ(presentedPlayer(window)->contentURL(), QUrl::fromLocalFile(path));
    EXPECT_EQ(presentedPlayer(window)->movieSourceType(), kit::MoviePlayerViewController::MovieSourceType::File);

    // A second visit of the same link plays the saved copy and offers no Save.
    presentedPlayer(window)->done();
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer(window) == nullptr; }, 60000));
    auto again = webViewController::initWithLink(link);
    fourth->pushViewController(again, false);
    ASSERT_TRUE(UIDriver::runUntil([&] { return presentedPlayer(window) != nullptr; }, 60000));
    EXPECT_EQ(presentedPlayer(window)->contentURL(), QUrl::fromLocalFile(path));
}

} // namespace
