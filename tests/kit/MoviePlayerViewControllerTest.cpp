/*
 * Plays a short clip from a test server in a player presented modally over a window, and works it
 * through its own buttons. Starting and pausing take effect while events are processed, so the
 * test polls with a time limit instead of checking at once. A separate test covers how the source
 * type follows from the address.
 */
#include "TestAudio.h"
#include "kit/media/MoviePlayerViewController.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"
#include "support/ServerFixture.h"

#include <QTest>
#include "support/UIDriver.h"

#include <gtest/gtest.h>

namespace {

class MoviePlayerViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reply is registered before a test presents the player. The path ends in .mp4 but the
        // body is WAV audio, announced as such by its content type.
        server->setReply("/goal.mp4", ScriptedReply::withBody(200, makeWav(3), "audio/wav"));
        window.setRootViewController(root);
        window.makeKeyAndVisible();
    }
    void tap(const QString &title)
    {
        // Only buttons inside the player's view are searched, and a missing title is recorded as a
        // failure without ending the test.
        for (kit::Button *button : player->view()->findChildren<kit::Button *>()) {
            if (button->title() == title) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    // Members are built in this order, and the player's initializer asks the server for an
    // address, so the server has to come before it.
    ServerFixture server;
    kit::Window window;
    std::shared_ptr<kit::ViewController> root = kit::ViewController::create<kit::ViewController>();
    std::shared_ptr<kit::MoviePlayerViewController> player
        = kit::ViewController::create<kit::MoviePlayerViewController>(QUrl(server.directUrl(QStringLiteral("/goal.mp4"))));
};

TEST_F(MoviePlayerViewControllerTest, PlaysWhenPresentedAndDoneDismissesIt)
{
    // Presented without animation, the player is expected in the window's modal list straight
    // away.
    root->presentModalViewController(player, false);
    ASSERT_EQ(window.modalControllers().size(), 1u);
    EXPECT_EQ(player->view()->backgroundColor(), kit::Color::blackColor());
    ASSERT_TRUE(UIDriver::runUntil([&] { return player->isPlaying(); }, 5000));
    // The playing state does not tell where the media came from, so the server's record of the
    // request is checked too.
    const auto request = server->waitForRequest(1);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->path, QByteArrayLiteral("/goal.mp4"));

    tap(QStringLiteral("Pause"));
    EXPECT_TRUE(UIDriver::runUntil([&] { return !player->isPlaying(); }, 5000));
    tap(QStringLiteral("Play"));
    EXPECT_TRUE(UIDriver::runUntil([&] { return player->isPlaying(); }, 5000));

    tap(QStringLiteral("Done"));
    // Playback must have stopped by the time the tap returns, while the dismissal may take up to
    // two seconds to empty the modal list.
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(UIDriver::runUntil([&] { return window.modalControllers().empty(); }, 2000));
}

TEST(MoviePlayerViewController, KnowsALocalFileFromARemoteAddress)
{
    // The type is read from the address alone: nothing is presented or played here. A file address
    // gives File and an http address gives Unknown.
    EXPECT_EQ(kit::MoviePlayerViewController(QUrl::fromLocalFile(QStringLiteral("/tmp/1700000000.mp4"))).movieSourceType(),
        kit::MoviePlayerViewController::MovieSourceType::File);
    EXPECT_EQ(kit::MoviePlayerViewController(QUrl(QStringLiteral("http://127.0.0.1/v.mp4"))).movieSourceType(),
        kit::MoviePlayerViewController::MovieSourceType::Unknown);
}

} // namespace
