#pragma once
#include "kit/ui/IndexPath.h"
#include "kit/ui/Orientation.h"
#include "kit/ui/TableViewCell.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

namespace kit {
class AlertView;
class BarButtonItem;
class NavigationController;
class TabBarController;
class TableView;
class TextField;
class View;
class Window;
}

// Drives kit screens the way a user does: finds views, reads tables, taps
// through real mouse events at the point on screen, types, turns the
// device, waits for conditions and renders the window.
class UIDriver {
public:
    explicit UIDriver(kit::Window *window);

    kit::Window *window() const { return m_window; }

    // Views of a class (by its meta-object name, "kit::Label" or a
    // subclass) whose text, if given, matches; on screen only.
    QList<kit::View *> findViews(const char *className, const QString &text = {}) const;
    kit::View *findView(const char *className, const QString &text = {}) const;
    // The text a view shows (label, button, text field), or empty.
    static QString textOf(const kit::View *view);
    // What a screen shows, to compare two screens: one line for the view
    // and each view on screen under it, with its class, its frame in the
    // window, its text and its picture's size; sorted, so views that differ
    // only in the order they were added compare equal.
    QStringList layoutOf(const kit::View *view) const;

    // Tables.
    int numberOfSections(kit::TableView *table) const;
    int numberOfRows(kit::TableView *table, int section) const;
    // The cell of a row, scrolled into view.
    kit::TableViewCell *cell(kit::TableView *table, const kit::IndexPath &path) const;
    QString cellText(kit::TableView *table, const kit::IndexPath &path) const;
    QString cellDetail(kit::TableView *table, const kit::IndexPath &path) const;
    kit::TableViewCell::AccessoryType accessory(kit::TableView *table, const kit::IndexPath &path) const;
    double rowHeight(kit::TableView *table, const kit::IndexPath &path) const;
    QString headerTitle(kit::TableView *table, int section) const;
    double headerHeight(kit::TableView *table, int section) const;
    QString footerTitle(kit::TableView *table, int section) const;

    // Taps.
    bool tap(kit::View *view) const;
    bool tapAt(const QPointF &windowPoint) const;
    bool tapRow(kit::TableView *table, const kit::IndexPath &path) const;
    bool tapAccessory(kit::TableView *table, const kit::IndexPath &path) const;
    bool swipeRow(kit::TableView *table, const kit::IndexPath &path) const;
    bool tapDeleteConfirmation(kit::TableView *table, const kit::IndexPath &path) const;
    // Drags a scroll view by dy points (negative pulls down); fast drags
    // decelerate.
    void drag(kit::View *scrollView, double dy, bool fast = false) const;
    bool tapRightBarButton(kit::NavigationController *navigation) const;
    bool tapLeftBarButton(kit::NavigationController *navigation) const;
    bool tapBackButton(kit::NavigationController *navigation) const;
    bool tapTab(kit::TabBarController *tabs, int barIndex) const;
    bool tapToolbarItem(kit::NavigationController *navigation, const QString &title) const;
    // Taps a button of the alert on screen by index (cancel is 0).
    bool tapAlertButton(int index) const;
    kit::AlertView *visibleAlert() const;

    // Types into a text field (it takes the focus first), as keys would.
    bool typeText(kit::TextField *field, const QString &text) const;

    bool turnDevice(kit::InterfaceOrientation orientation) const;
    // Runs the event loop until the condition holds or the time passes.
    static bool runUntil(const std::function<bool()> &condition, int timeoutMs = 2000);
    // Runs the event loop until no animation runs and every completion has
    // run: pushes, pops, modal presentations, scrolls and fades are over.
    static bool waitForAnimations(int timeoutMs = 2000);
    bool renderToPNG(const QString &path) const;

private:
    void sendClick(QWidget *target, const QPointF &localPoint) const;
    QPointF centerInWindow(const kit::View *view) const;
    kit::Window *m_window;
};
