/*
 * Checks what happens when one screen comes on top of another, as a modal, by a push or pop, or by
 * a change of tab: the appearance calls, the release of closed screens and the turn of the
 * interface to an orientation the new top screen accepts. Further tests cover toolbar and
 * navigation items, badges, accessory views and stretched images. Stack supplies a phone window
 * with one navigation controller, while the small controller classes count calls and answer
 * rotation questions. Several results arrive only after a slide or a turn of the event loop, so
 * tests check once directly after the action and again after waiting. The interface orientation
 * outlives each window, so the tests that change it put portrait back after every case.
 */
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButton.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Device.h"
#include "kit/ui/Image.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/ProgressView.h"
#include "kit/ui/Switch.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewController.h"
#include "kit/ui/Toolbar.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kit;

namespace {

// Accepts portrait only, whatever the device, so while it is on top each turn to landscape must be
// refused.
class Player : public ViewController {
public:
    int willAppear { 0 };
    int didAppear { 0 };
    int didDisappear { 0 };
    void viewWillAppear(bool) override { ++willAppear; }
    void viewDidAppear(bool) override { ++didAppear; }
    void viewDidDisappear(bool) override { ++didDisappear; }
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) override { return o == InterfaceOrientation::Portrait; }
};

// Presents a player from inside its own view building, before it is shown.
class Viewer : public ViewController {
public:
    // The viewer keeps its own reference, so the player and its counters can still be read after
    // the dismissal.
    std::shared_ptr<Player> player = ViewController::create<Player>();
    void viewDidLoad() override { presentModalViewController(player, true); }
};

// Sets the phone profile but not the orientation, so it counts on portrait being current. Members
// are destroyed in reverse order: the driver first, then the controllers, and the window last.
struct Stack {
    Stack()
    {
        Device::currentDevice().setProfile(Device::Profile::Phone);
        window = std::make_unique<Window>();
        root = ViewController::create<ViewController>();
        root->setTitle(QStringLiteral("Root"));
        nav = ViewController::create<NavigationController>(root);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        driver = std::make_unique<UIDriver>(window.get());
    }
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<NavigationController> nav;
    std::unique_ptr<UIDriver> driver;
};

} // namespace

TEST(ModalPresentation, AskedForWhileTheViewIsBuiltItShowsAndDismissesWithAppearanceCalls)
{
    Stack s;
    auto viewer = ViewController::create<Viewer>();
    s.nav->pushViewController(viewer, true);
    // The player's viewDidAppear comes last, after the viewer's view was loaded and the modal has
    // been shown, so this one condition covers the whole sequence.
    ASSERT_TRUE(UIDriver::runUntil([&] { return viewer->player->didAppear == 1; }));
    EXPECT_EQ(viewer->player->willAppear, 1);
    EXPECT_EQ(viewer->modalViewController(), viewer->player);
    EXPECT_TRUE(viewer->player->isViewOnScreen());
    EXPECT_EQ(viewer->player->view()->frame().top(), 20) << "full screen below the status bar";

    // The presented screen decides about rotation.
    Device::currentDevice().setProfile(Device::Profile::Tablet);
    // Even with the tablet profile the turn is refused, because the player on top does not accept
    // landscape. The phone profile is put back before the test goes on.
    EXPECT_FALSE(s.driver->turnDevice(InterfaceOrientation::LandscapeLeft));
    Device::currentDevice().setProfile(Device::Profile::Phone);

    viewer->player->dismissModalViewControllerAnimated(true);
    // The link between the two controllers is cut at once, while the player's view is still
    // sliding away.
    EXPECT_EQ(viewer->modalViewController(), nullptr);
    EXPECT_EQ(viewer->player->didDisappear, 0) << "did-disappear waits for the slide";
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(viewer->player->didDisappear, 1);
    EXPECT_FALSE(viewer->player->isViewOnScreen());
}

TEST(ModalPresentation, AnAnimatedDismissalMayReleaseTheLastReferenceToTheScreen)
{
    // The screen's view owns the animations that slide it away; the
    // dismissal's end releases the screen and so deletes that view.
    Stack s;
    auto player = ViewController::create<Player>();
    // A weak pointer watches the player without keeping it alive.
    std::weak_ptr<Player> weak = player;
    s.window->presentModal(player, true);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    ASSERT_EQ(player->didAppear, 1);
    player.reset();
    // After the reset the test holds no reference of its own. The one made by lock() is a
    // temporary that lasts only until this statement ends, so whatever keeps the player during the
    // slide is on kit's side.
    s.window->dismissModal(weak.lock(), true);
    // Expiry shows that the player was really deleted once the dismissal ended, and the loop has
    // to run for that.
    EXPECT_TRUE(UIDriver::runUntil([&] { return weak.expired(); }));
    EXPECT_TRUE(s.window->modalControllers().empty());
}

namespace {

// A screen that turns the ways it is given and counts its turns.
class Turning : public TableViewController {
public:
    // Member and parameter share a name: inside the parentheses it means the parameter, which is
    // moved into the member.
    explicit Turning(std::vector<InterfaceOrientation> accepted) : accepted(std::move(accepted)) { }
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation o) override
    {
        // Only the listed orientations are accepted; an empty list would refuse every turn.
        return std::find(accepted.begin(), accepted.end(), o) != accepted.end();
    }
    void didRotateFromInterfaceOrientation(InterfaceOrientation) override { ++turns; }
    std::vector<InterfaceOrientation> accepted;
    int turns { 0 };
};

} // namespace

TEST(ModalPresentation, TheInterfaceTurnsToWhatTheScreenOnTopAccepts)
{
    using O = InterfaceOrientation;
    const std::vector<O> portrait { O::Portrait };
    const std::vector<O> every { O::Portrait, O::PortraitUpsideDown, O::LandscapeLeft, O::LandscapeRight };
    const std::vector<O> landscape { O::LandscapeLeft, O::LandscapeRight };
    // In the first row the list below accepts only portrait and the modal accepts everything: the
    // interface is turned to LandscapeRight while the modal shows and must return to Portrait when
    // it closes. In the last row the portrait-only modal forces a list held in landscape to
    // Portrait, and it stays there afterwards because the list accepts that too.
    const struct {
        const char *name;
        std::vector<O> under;   // the pushed screen under the modal
        std::vector<O> modal;
        O turnedTo;             // the modal turned this way while it shows
        O whileShown;           // how the interface is held while the modal shows
        O afterwards;           // once it is closed
    } cases[] = {
        { "a player turned to landscape over a portrait-only list", portrait, every, O::LandscapeRight, O::LandscapeRight, O::Portrait },
        { "a landscape-only screen over a portrait-only list", portrait, landscape, O::LandscapeLeft, O::LandscapeLeft, O::Portrait },
        { "a player over a list that turns too", every, every, O::LandscapeLeft, O::LandscapeLeft, O::LandscapeLeft },
        { "a portrait-only screen over a list held in landscape", every, portrait, O::Portrait, O::Portrait, O::Portrait },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Stack s;
        auto under = ViewController::create<Turning>(c.under);
        s.nav->pushViewController(under, false);
        // A list that turns is held in landscape before the modal comes.
        if (under->shouldAutorotateToInterfaceOrientation(O::LandscapeLeft)) {
            ASSERT_TRUE(s.driver->turnDevice(O::LandscapeLeft));
        }
        auto modal = ViewController::create<Turning>(c.modal);
        s.window->presentModal(modal, true);
        ASSERT_TRUE(UIDriver::waitForAnimations());
        // The result is not checked, since the interface may be held this way already, as with the
        // portrait-only modal. Only the orientation it ends in counts.
        s.driver->turnDevice(c.turnedTo);
        EXPECT_EQ(Application::sharedApplication()->statusBarOrientation(), c.whileShown);

        // Taken after the turns that the set-up and the modal caused, so that only turns from the
        // dismissal count below.
        const int turnsBefore = under->turns;
        s.window->dismissModal(modal, true);
        // The screens under it turn as the modal starts to slide away.
        EXPECT_EQ(Application::sharedApplication()->statusBarOrientation(), c.afterwards);
        // The screen below is told of a turn exactly when the orientation changes. From
        // LandscapeRight to Portrait its count must rise; from LandscapeLeft to LandscapeLeft it
        // must stay as it was.
        EXPECT_EQ(under->turns > turnsBefore, c.whileShown != c.afterwards);
        ASSERT_TRUE(UIDriver::waitForAnimations());
        // The phone's 320 by 480, with the sides swapped for landscape.
        const QSizeF size = Orientation::isLandscape(c.afterwards) ? QSizeF(480, 320) : QSizeF(320, 480);
        EXPECT_EQ(s.window->frame().size(), size);
        EXPECT_EQ(s.nav->view()->frame(), QRectF(QPointF(0, 0), size));
        // The list below the bars takes the whole width and the height left.
        EXPECT_EQ(under->view()->frame().width(), size.width());
        EXPECT_EQ(under->tableView()->frame().width(), size.width());
        // Converted to window coordinates, because the view starts below the bars and its own
        // bounds would not show where it ends on screen.
        EXPECT_EQ(under->view()->convertRectToView(under->view()->bounds(), s.window.get()).bottom(), size.height());
        EXPECT_FALSE(modal->isViewOnScreen());
        // The next case builds a new Stack, which expects to start in portrait.
        Application::sharedApplication()->setInterfaceOrientation(O::Portrait);
    }
}

TEST(ModalPresentation, PushesPopsAndTabSwitchesTurnTheInterfaceToWhatTheNewTopAccepts)
{
    using O = InterfaceOrientation;
    // The same three sets as in the test before. A LandscapeLeft start is in two of them, so only
    // a portrait-only screen has to force a turn.
    const std::vector<O> portrait { O::Portrait };
    const std::vector<O> every { O::Portrait, O::PortraitUpsideDown, O::LandscapeLeft, O::LandscapeRight };
    const std::vector<O> landscape { O::LandscapeLeft, O::LandscapeRight };
    // PushOnTheOtherTab is the counter-example: it changes a stack that is not on screen, and so
    // must not turn the interface.
    enum class Change { Push, Back, PopToRoot, Tab, PushOnTheOtherTab };
    const struct {
        const char *name;
        Change change;
        std::vector<O> incoming; // what the screen coming on top accepts
        O afterwards;
    } cases[] = {
        { "a portrait-only screen pushed over a list held in landscape", Change::Push, portrait, O::Portrait },
        { "a screen that turns pushed over a list held in landscape", Change::Push, every, O::LandscapeLeft },
        { "a landscape-only screen pushed", Change::Push, landscape, O::LandscapeLeft },
        { "back to a portrait-only list", Change::Back, portrait, O::Portrait },
        { "back to a list that turns", Change::Back, every, O::LandscapeLeft },
        { "pop to a portrait-only root", Change::PopToRoot, portrait, O::Portrait },
        { "a portrait-only tab selected", Change::Tab, portrait, O::Portrait },
        { "a tab that turns selected", Change::Tab, every, O::LandscapeLeft },
        { "a portrait-only screen pushed on a tab not shown", Change::PushOnTheOtherTab, portrait, O::LandscapeLeft },
    };
    // The struct of the cases has no name, hence the auto parameter. As a failed ASSERT returns
    // only from this lambda, the loop below still sets portrait again and goes on to the next
    // case.
    auto check = [&](const auto &c) {
        Device::currentDevice().setProfile(Device::Profile::Phone);
        Window window;
        UIDriver driver(&window);
        // The incoming screen is the one whose accepted orientations decide the result; the other,
        // shown, is on top at the start and accepts all four.
        auto incoming = ViewController::create<Turning>(c.incoming);
        auto shown = ViewController::create<Turning>(every);
        // For a pop the incoming screen has to lie at the bottom of the first stack already, with
        // shown pushed over it further down.
        const bool popping = c.change == Change::Back || c.change == Change::PopToRoot;
        // The cast gives both branches of the conditional a common pointer type.
        auto first = ViewController::create<NavigationController>(popping ? std::shared_ptr<ViewController>(incoming) : shown);
        // For a change of tab the incoming screen is the root of the second tab. In the other
        // cases that tab gets a root that turns every way.
        auto second = ViewController::create<NavigationController>(c.change == Change::Tab ? std::shared_ptr<ViewController>(incoming)
                                                                                           : ViewController::create<Turning>(every));
        auto tabs = ViewController::create<TabBarController>();
        tabs->setViewControllers({ first, second });
        window.setRootViewController(tabs);
        window.makeKeyAndVisible();
        if (popping) {
            if (c.change == Change::PopToRoot)
                first->pushViewController(ViewController::create<Turning>(every), false);
            // Back now has the stack incoming, shown. PopToRoot has incoming, one more screen,
            // shown, so that its pop passes over a screen in between.
            first->pushViewController(shown, false);
        }
        // Every case starts in LandscapeLeft. This works even over a portrait-only root, since the
        // screen on top, shown, is the one asked.
        ASSERT_TRUE(driver.turnDevice(O::LandscapeLeft));
        ASSERT_EQ(Application::sharedApplication()->statusBarOrientation(), O::LandscapeLeft);
        // Counted after this first turn, so only turns caused by the change itself are measured.
        const int shownTurns = shown->turns;
        const int incomingTurns = incoming->turns;

        switch (c.change) {
        case Change::Push: first->pushViewController(incoming, true); break;
        case Change::Back: ASSERT_TRUE(driver.tapBackButton(first.get())); break;
        case Change::PopToRoot: first->popToRootViewControllerAnimated(true); break;
        case Change::Tab: ASSERT_TRUE(driver.tapTab(tabs.get(), 1)); break;
        case Change::PushOnTheOtherTab: second->pushViewController(incoming, true); break;
        }
        // The interface turns before the new screen is laid out.
        EXPECT_EQ(Application::sharedApplication()->statusBarOrientation(), c.afterwards);
        ASSERT_TRUE(UIDriver::waitForAnimations());
        EXPECT_EQ(Application::sharedApplication()->statusBarOrientation(), c.afterwards);
        // As each case starts in LandscapeLeft, any other final orientation means that the
        // interface turned.
        const bool turned = c.afterwards != O::LandscapeLeft;
        // A push turns the screens under the new one; a pop or a tab switch
        // the screens that come back.
        if (c.change == Change::Push)
            EXPECT_EQ(shown->turns > shownTurns, turned);
        else
            EXPECT_EQ(incoming->turns > incomingTurns, turned);
        const QSizeF size = Orientation::isLandscape(c.afterwards) ? QSizeF(480, 320) : QSizeF(320, 480);
        EXPECT_EQ(window.frame().size(), size);
        if (c.change == Change::PushOnTheOtherTab) {
            // The push went to the hidden tab, so the screen in front has to stay there with its
            // landscape width.
            EXPECT_TRUE(shown->isViewOnScreen());
            EXPECT_EQ(shown->view()->frame().width(), size.width());
        } else {
            ASSERT_TRUE(incoming->isViewOnScreen());
            // The new top screen takes the whole width and ends on the tab bar.
            const QRectF inWindow = incoming->view()->convertRectToView(incoming->view()->bounds(), &window);
            EXPECT_EQ(inWindow.width(), size.width());
            EXPECT_EQ(incoming->tableView()->frame().width(), size.width());
            // With the tab bar showing, content ends above it: at 480 less the bar's height in
            // portrait, at 320 less that height in landscape.
            EXPECT_EQ(inWindow.bottom(), size.height() - TabBar::height);
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
        // Without a window the device simply turns back.
        Application::sharedApplication()->setInterfaceOrientation(O::Portrait);
    }
}

TEST(Toolbar, FlexibleSpacesCentreFixedWidthItemsAndTapsRunTheirActions)
{
    Stack s;
    QList<int> tags;
    // Each item reports the tag of the sender it is given, so the list of tags shows which button
    // ran its action and how often.
    auto make = [&](const QString &title, int tag) {
        auto item = BarButtonItem::withTitle(title, BarButtonItem::Style::Bordered, [&](BarButtonItem *sender) { tags << sender->tag(); });
        item->setTag(tag);
        item->setWidth(140);
        return item;
    };
    // Two items of 140 take 280 of the 320 points, and the flexible spaces before, between and
    // after them share what is left.
    s.root->setToolbarItems({ BarButtonItem::flexibleSpace(), make(QStringLiteral("Complain"), 1), BarButtonItem::flexibleSpace(),
                              make(QStringLiteral("Reply"), 2), BarButtonItem::flexibleSpace() });
    s.nav->setToolbarHidden(false, false);
    Toolbar *toolbar = s.nav->toolbar();
    ASSERT_FALSE(toolbar->isHidden());
    EXPECT_EQ(toolbar->frame().bottom(), 480);
    // Five items but two buttons: flexible spaces take up room without getting a button.
    ASSERT_EQ(toolbar->buttons().size(), 2);
    const QRectF left = toolbar->buttons()[0]->frame();
    const QRectF right = toolbar->buttons()[1]->frame();
    EXPECT_EQ(left.width(), 140);
    // The gap on the left must equal the gap on the right, with up to one point allowed for
    // rounding.
    EXPECT_NEAR(left.left(), 320 - right.right(), 1.0);
    ASSERT_TRUE(s.driver->tapToolbarItem(s.nav.get(), QStringLiteral("Reply")));
    // Exactly one entry, so the tap ran Reply's action once and not Complain's.
    EXPECT_EQ(tags, QList<int>({ 2 }));
    // The content ends above the toolbar.
    EXPECT_EQ(s.root->view()->frame().bottom(), 480 - Toolbar::height);
    s.nav->setToolbarHidden(true, false);
    EXPECT_TRUE(toolbar->isHidden());
}

TEST(NavigationItem, TitleViewReplacesTheTitleUntilCleared)
{
    Stack s;
    auto *progress = new ProgressView(ProgressView::Style::Bar);
    s.root->navigationItem()->setTitleView(progress);
    // Setting the title view puts it into the bar at once, with no layout or loop turn to wait
    // for.
    EXPECT_EQ(progress->superview(), s.nav->navigationBar());
    EXPECT_TRUE(progress->isVisibleTo(s.window.get()));
    EXPECT_EQ(s.driver->findView("kit::Label", QStringLiteral("Root")), nullptr);
    // QPointer becomes null when its object is deleted, which makes the deletion visible without
    // touching the old view.
    QPointer<View> gone(progress);
    // Clearing brings the title label back immediately. The old view, which the test never deletes
    // itself, has to go once the event loop runs.
    s.root->navigationItem()->setTitleView(nullptr);
    EXPECT_NE(s.driver->findView("kit::Label", QStringLiteral("Root")), nullptr);
    EXPECT_TRUE(UIDriver::runUntil([&] { return gone.isNull(); }));
}

TEST(NavigationItem, SystemAndTitledItemsShowTheirTitlesAndBackLeadsHome)
{
    Stack s;
    auto next = ViewController::create<ViewController>();
    next->setTitle(QStringLiteral("Next"));
    next->navigationItem()->setRightBarButtonItem(BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Save));
    s.nav->pushViewController(next, true);
    // The bar shows the new screen's items as soon as the push returns, before the slide has been
    // waited for.
    EXPECT_EQ(s.nav->navigationBar()->rightButton()->item()->title(), QStringLiteral("Save"));
    ASSERT_NE(s.nav->navigationBar()->backButton(), nullptr);
    // The back button carries the title of the screen it leads to, not of the one it is on.
    EXPECT_EQ(s.nav->navigationBar()->backButton()->item()->title(), QStringLiteral("Root"));
    std::weak_ptr<ViewController> weak = next;
    // From here the test no longer keeps the screen alive, so its lifetime depends on the
    // navigation controller.
    next.reset();
    ASSERT_TRUE(s.driver->tapBackButton(s.nav.get()));
    // The stack changes with the tap itself; only the release of the popped screen comes later.
    EXPECT_EQ(s.nav->topViewController(), s.root.get());
    EXPECT_FALSE(weak.expired()) << "a popped screen lives until the loop turns";
    EXPECT_TRUE(UIDriver::runUntil([&] { return weak.expired(); }));
}

TEST(TabBarItem, BadgesAndTitlesReachTheBar)
{
    Device::currentDevice().setProfile(Device::Profile::Phone);
    Window window;
    auto first = ViewController::create<ViewController>();
    first->setTitle(QStringLiteral("Media"));
    auto tabs = ViewController::create<TabBarController>();
    tabs->setViewControllers({ ViewController::create<NavigationController>(first) });
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();
    // The badge is set on the inner screen and only after the bar was built. It has to reach the
    // tab of the navigation controller around that screen, just as the title does.
    first->tabBarItem()->setBadgeValue(QStringLiteral("3"));
    ASSERT_EQ(tabs->tabBar()->items().size(), 1);
    EXPECT_EQ(tabs->tabBar()->items()[0]->title(), QStringLiteral("Media"));
    EXPECT_EQ(tabs->tabBar()->items()[0]->badgeValue(), QStringLiteral("3"));
}

namespace {
class SwitchRow : public TableViewController {
public:
    // Points to a switch that belongs to the cell; null until the table has asked for its first
    // cell.
    Switch *toggle { nullptr };
    int changes { 0 };
    int numberOfRowsInSection(TableView *, int) override { return 1; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &) override
    {
        // Only a new cell gets a switch. If one were also made for a reused cell, the pointer
        // above would move to a fresh switch and the user's setting would be lost.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("ActiveCell"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("ActiveCell"));
            toggle = new Switch();
            toggle->addAction(ControlEvent::ValueChanged, [this](Control *) { ++changes; });
            cell->setAccessoryView(toggle);
        }
        // Outside the condition, so that a reused cell gets its text as well.
        cell->textLabel()->setText(QStringLiteral("Active"));
        return cell;
    }
};
} // namespace

TEST(TableViewCell, ACustomAccessoryViewTakesTheTapsOfItsArea)
{
    Window window;
    auto screen = ViewController::create<SwitchRow>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    // The tap must reach the switch inside the accessory area: one change is counted and the
    // switch is then on.
    ASSERT_TRUE(driver.tapAccessory(screen->tableView(), IndexPath { 0, 0 }));
    EXPECT_EQ(screen->changes, 1);
    EXPECT_TRUE(screen->toggle->isOn());
    // Asks for the row again. The cell comes back under its identifier with the same switch, which
    // is therefore still on.
    screen->tableView()->reloadData();
    EXPECT_TRUE(screen->toggle->isOn()) << "a reused cell keeps its subviews and their state";
}

TEST(Image, StretchableCapsKeepTheirSize)
{
    // One pixel for each zone: red for the left cap, green for the middle, blue for the right cap.
    QImage pixels(3, 1, QImage::Format_ARGB32);
    pixels.setPixelColor(0, 0, Qt::red);
    pixels.setPixelColor(1, 0, Qt::green);
    pixels.setPixelColor(2, 0, Qt::blue);
    // A left cap of 1 and a middle of 1 leave 3 - 1 - 1 = 1 pixel for the right cap. Drawn 30
    // wide, column 0 is red, columns 1 to 28 are green and column 29 is blue.
    const Image image = Image(pixels).stretchable(1, 0);
    QImage target(30, 4, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is cleared before anything is drawn on it.
    target.fill(Qt::transparent);
    QPainter painter(&target);
    image.draw(painter, QRectF(0, 0, 30, 4));
    // Ends the painting before pixels are read, so that all drawing has reached the image.
    painter.end();
    EXPECT_EQ(target.pixelColor(0, 2), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(15, 2), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(29, 2), QColor(Qt::blue));
}

TEST(NavigationController, AnimatedPushInAWindowFinishesItsCallsAfterTheSlide)
{
    Stack s;
    // This switch is shared by all tests in the process and is turned off again on the last line.
    Animation::setEnabled(true);
    auto player = ViewController::create<Player>();
    s.nav->pushViewController(player, true);
    EXPECT_EQ(player->willAppear, 1);
    EXPECT_EQ(player->didAppear, 0) << "did-appear waits for the slide";
    EXPECT_TRUE(UIDriver::runUntil([&] { return player->didAppear == 1; }));
    // The slide must end with the view exactly at the left edge, and the root it covers must be
    // off screen.
    EXPECT_EQ(player->view()->frame().left(), 0);
    EXPECT_FALSE(s.root->isViewOnScreen());
    s.nav->popViewControllerAnimated(true);
    // The player's viewDidDisappear marks the end of the slide back, after which the root has to
    // be on screen again.
    EXPECT_TRUE(UIDriver::runUntil([&] { return player->didDisappear == 1; }));
    EXPECT_TRUE(s.root->isViewOnScreen());
    Animation::setEnabled(false);
}
