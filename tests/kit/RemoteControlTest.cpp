/*
 * Sends media keys to a window and checks which responder receives the matching event. The shared
 * control center starts with the first responder, and a responder that does not handle an event
 * passes it to the next in its chain. The fixture switches receiving on once its window is active
 * and off again afterwards.
 */
#include "kit/media/RemoteControlCenter.h"
#include "kit/media/RemoteControlResponder.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using kit::RemoteControlEvent;

// Handles only the events it is told to and passes the rest along.
struct Responder : kit::RemoteControlResponder {
    Responder(QList<RemoteControlEvent> handles, Responder *next = nullptr)
        : handled(std::move(handles)), next(next) { }
    // Taking the role is opt-in, as the last test shows with a responder that does not override
    // this.
    bool canBecomeFirstResponder() const override { return true; }
    RemoteControlResponder *nextResponder() const override { return next; }
    void remoteControlReceivedWithEvent(RemoteControlEvent event) override
    {
        if (!handled.contains(event)) {
            // The base implementation carries the event on to the next responder. Without this
            // call the chain would end here and the event would be lost.
            RemoteControlResponder::remoteControlReceivedWithEvent(event);
            return;
        }
        received << event;
    }
    QList<RemoteControlEvent> handled;
    // Not owned, so the next responder must outlive this one.
    Responder *next;
    QList<RemoteControlEvent> received;
};

class RemoteControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(100, 100);
        window.show();
        window.activateWindow();
        // Showing and activating are only requests to the window system, so the fixture waits
        // until they have taken effect.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        kit::RemoteControlCenter::shared().beginReceivingRemoteControlEvents();
    }
    // A click is a press followed by a release, and the pair must produce one event, not two.
    void pressMediaKey(Qt::Key key) { QTest::sendKeyEvent(QTest::Click, &window, key, QString(), Qt::NoModifier); }
    void TearDown() override { kit::RemoteControlCenter::shared().endReceivingRemoteControlEvents(); }
    QWidget window;
};

TEST_F(RemoteControlTest, MediaKeysTravelAlongTheResponderChain)
{
    Responder app({ RemoteControlEvent::NextTrack, RemoteControlEvent::PreviousTrack });
    // The screen is declared after the app and so destroyed before it, which keeps its pointer to
    // the app valid.
    Responder screen({ RemoteControlEvent::TogglePlayPause }, &app);
    ASSERT_TRUE(screen.becomeFirstResponder());

    const struct { Qt::Key key; RemoteControlEvent event; } keys[] = {
        { Qt::Key_MediaTogglePlayPause, RemoteControlEvent::TogglePlayPause },
        { Qt::Key_MediaNext, RemoteControlEvent::NextTrack },
        { Qt::Key_MediaPrevious, RemoteControlEvent::PreviousTrack },
    };
    for (const auto &k : keys)
        pressMediaKey(k.key);
    // The exact lists show that an event stops at the responder that handles it: the app never
    // sees the toggle.
    EXPECT_EQ(screen.received, QList<RemoteControlEvent> { RemoteControlEvent::TogglePlayPause });
    EXPECT_EQ(app.received, (QList<RemoteControlEvent> { RemoteControlEvent::NextTrack, RemoteControlEvent::PreviousTrack }));
}

TEST_F(RemoteControlTest, NothingArrivesAfterReceivingEnds)
{
    Responder screen({ RemoteControlEvent::TogglePlayPause });
    ASSERT_TRUE(screen.becomeFirstResponder());
    // The teardown ends receiving a second time, so ending twice has to be allowed.
    kit::RemoteControlCenter::shared().endReceivingRemoteControlEvents();
    pressMediaKey(Qt::Key_MediaTogglePlayPause);
    EXPECT_TRUE(screen.received.isEmpty());
}

TEST_F(RemoteControlTest, AResponderThatGoesAwayStopsBeingFirst)
{
    {
        Responder gone({ RemoteControlEvent::TogglePlayPause });
        ASSERT_TRUE(gone.becomeFirstResponder());
    }
    // Nobody resigned the role by hand; the end of the object's life must clear it, or the center
    // would keep a dangling pointer.
    EXPECT_EQ(kit::RemoteControlCenter::shared().firstResponder(), nullptr);
    // With no first responder a key has nowhere to go, and pressing it must do no harm.
    pressMediaKey(Qt::Key_MediaTogglePlayPause);
}

TEST_F(RemoteControlTest, AResponderThatRefusesTheRoleIsNotFirst)
{
    // Nothing is overridden, so this tests the default answer, which is to refuse.
    struct Refuses : kit::RemoteControlResponder { } refuses;
    EXPECT_FALSE(refuses.becomeFirstResponder());
    EXPECT_FALSE(refuses.isFirstResponder());
}

} // namespace
