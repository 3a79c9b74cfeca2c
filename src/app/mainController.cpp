/*
 * Builds the tab bar with a navigation stack around each root screen and acts as delegate of both.
 * Through those delegate calls it passes appearance events on to the screens and keeps the bar
 * colour uniform.
 */
#include "app/mainController.h"

#include "app/tabRootScreens.h"
#include "ui/DeviceDetection.h"

#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TabBarController.h>
#include <kit/ui/View.h>

mainController::mainController()
{
    m_tabBarController = kit::ViewController::create<kit::TabBarController>();
    const QRectF bounds = DeviceDetection::screenBounds();
    m_tabBarController->view()->setFrame(QRectF(bounds.x(), 0, bounds.width(), bounds.height()));
    m_tabBarController->setDelegate(this);

    // The order here is the order of the tabs.
    const std::vector<std::shared_ptr<kit::ViewController>> roots {
        tabRootScreens::leagueTable(),
        tabRootScreens::fixturesCalendar(),
        tabRootScreens::clubList(),
        tabRootScreens::downloads(),
        tabRootScreens::userScreen(),
        tabRootScreens::about(),
    };
    std::vector<std::shared_ptr<kit::ViewController>> tabs;
    for (const auto &root : roots) {
        auto navigation = kit::ViewController::create<kit::NavigationController>(root);
        // kit's stacks always lay their content out under the status bar
        // (full-screen layout), so there is nothing to ask for.
        navigation->navigationBar()->setTintColor(barColor());
        navigation->setDelegate(this);
        tabs.push_back(navigation);
    }
    m_tabBarController->setViewControllers(tabs);
    // The More stack belongs to the tab bar and is not in tabs, so the loop above has not coloured
    // it.
    m_tabBarController->moreNavigationController()->navigationBar()->setTintColor(barColor());
    m_tabBarController->setCustomizableViewControllers({});
}

mainController::~mainController()
{
    // The stacks and the tab bar outlive nothing of ours, but they may be
    // held elsewhere a moment longer: they must not call a gone delegate.
    if (!m_tabBarController)
        return;
    m_tabBarController->setDelegate(nullptr);
    // Undoes the setDelegate calls of the constructor; the More stack was never given this
    // delegate.
    for (const auto &tab : m_tabBarController->viewControllers())
        if (auto *navigation = qobject_cast<kit::NavigationController *>(tab.get()))
            navigation->setDelegate(nullptr);
}

void mainController::willShowViewController(kit::NavigationController *navigationController, kit::ViewController *controller, bool animated)
{
    // Set again on each showing, so a colour left by another screen does not stay.
    navigationController->navigationBar()->setTintColor(barColor());
    controller->viewWillAppear(animated);
}

void mainController::didShowViewController(kit::NavigationController *, kit::ViewController *controller, bool animated)
{
    controller->viewDidAppear(animated);
}

void mainController::didSelectViewController(kit::TabBarController *, kit::ViewController *controller)
{
    // The tabs hold navigation stacks, so the call goes to the selected stack and not directly to
    // the screen inside it. No animation is reported for a tab change.
    controller->viewDidAppear(false);
}

bool mainController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
