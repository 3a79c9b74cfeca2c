#pragma once
#include "kit/ui/Orientation.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace kit {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;

// A screen: owns its root view, built once on first use (loadView(), then
// viewDidLoad()). Reading view() inside a subclass's constructor builds it
// there and then, running that subclass's loadView() and viewDidLoad().
//
// Controllers are shared: create them with ViewController::create<T>(...).
// Containers (navigation stacks, tab bars, modal presentation) hold the
// controllers they show and only borrow their views.
//
// Appearance calls: what kit sends by itself, so that each screen gets each
// call exactly once per show while the app's tab shell (the delegate of its
// navigation stacks and of its tab bar) forwards some of them:
// - viewWillDisappear:/viewDidDisappear: always come from kit, to every
//   controller leaving the screen.
// - A NavigationController with a delegate tells the delegate willShow/didShow
//   instead of sending viewWillAppear:/viewDidAppear: to the screen it
//   shows; the delegate forwards them. Without a delegate kit sends both.
// - A TabBarController sends the tab coming on screen viewWillAppear:. For a
//   tab the user selects it leaves viewDidAppear: to its delegate, when it
//   has one, which hears of every selection (the tab already selected too)
//   and forwards viewDidAppear:; a tab selected in code gets both from kit.
// - A container's own appearance calls (made by whoever shows it: the
//   window, the tab bar, the delegate) pass on to the child it shows.
// - A presented modal controller gets all four from kit; the screens under
//   it stay in place and get none.
class ViewController : public QObject, public std::enable_shared_from_this<ViewController> {
    Q_OBJECT
public:
    template<class T, class... Args>
    static std::shared_ptr<T> create(Args &&...args)
    {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    ViewController();
    ~ViewController() override;

    View *view();
    bool isViewLoaded() const { return m_view != nullptr; }
    // Replaces the root view; the controller owns it.
    void setView(View *view);

    QString title() const { return m_title; }
    // Also the navigation item's title and, unless set otherwise, the tab's.
    void setTitle(const QString &title);
    NavigationItem *navigationItem();
    // A navigation stack's tab is its root screen's.
    virtual TabBarItem *tabBarItem();
    QList<std::shared_ptr<BarButtonItem>> toolbarItems() const { return m_toolbarItems; }
    void setToolbarItems(const QList<std::shared_ptr<BarButtonItem>> &items, bool animated = false);
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

    ViewController *parentViewController() const { return m_parent; }
    NavigationController *navigationController() const;
    TabBarController *tabBarController() const;

    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    // After the root view has laid out its subviews: on every change of its
    // size (a turn, a container placing it, a bar shown or hidden), also
    // while the screen is off screen. What hangs on the view's bounds is
    // laid out here, from view()->bounds(), so it follows every turn.
    virtual void viewDidLayoutSubviews() { }

    // Rotation: portrait only unless a screen says otherwise.
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation);
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration);
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration);
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation from);
    InterfaceOrientation interfaceOrientation() const;

    // Full-screen presentation over the key window. A presentation asked for
    // while this controller's view is still being built (or before it is on
    // screen) is accepted and shown as soon as there is a window.
    void presentModalViewController(const std::shared_ptr<ViewController> &controller, bool animated);
    // Dismisses what this controller presented, or this controller if it
    // was presented.
    void dismissModalViewControllerAnimated(bool animated);
    std::shared_ptr<ViewController> modalViewController() const { return m_modal; }
    ViewController *presentingViewController() const { return m_presenting; }

    // True while the view is in a window and not hidden there.
    bool isViewOnScreen() const;

    // The child this container shows (itself for a plain controller).
    virtual ViewController *visibleChild() { return nullptr; }

protected:
    // Containers adopt and release children.
    static void setParent(ViewController *child, ViewController *parent) { child->m_parent = parent; }
    // Containers: incoming is about to be, or has just become, the screen
    // this container shows; the key window turns to what it accepts when
    // this container leads to its top screen.
    void topScreenChanges(ViewController *incoming);
    // How far the status bar covers the top of this controller's view.
    double statusBarOverlap() const;

private:
    void showModal(bool animated);

    View *m_view { nullptr };
    bool m_loadingView { false };
    QString m_title;
    std::unique_ptr<NavigationItem> m_navigationItem;
    std::unique_ptr<TabBarItem> m_tabBarItem;
    QList<std::shared_ptr<BarButtonItem>> m_toolbarItems;
    bool m_hidesBottomBarWhenPushed { false };
    ViewController *m_parent { nullptr };
    std::shared_ptr<ViewController> m_modal;
    ViewController *m_presenting { nullptr };
};

} // namespace kit
