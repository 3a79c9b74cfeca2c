/*
 * Drives a kit window as a finger would: it picks a point in window coordinates and sends
 * synthetic mouse events to the widget found there. Row helpers get their cell from the table,
 * scrolling to it if needed, and then aim at it or at one of its parts. Nothing here waits after a
 * tap, so a test waits for later effects with runUntil() or waitForAnimations().
 */
#include "support/UIDriver.h"

#include "kit/sim/SyntheticInput.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButton.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBar.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toolbar.h"
#include "kit/ui/Window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>

UIDriver::UIDriver(kit::Window *window) : m_window(window) { }

// The first cast that fits decides, so a bar button answers with its item's title before the plain
// button case is tried. Other kinds of view give a null string.
QString UIDriver::textOf(const kit::View *view)
{
    if (auto *label = qobject_cast<const kit::Label *>(view))
        return label->text();
    if (auto *button = qobject_cast<const kit::BarButton *>(view))
        return button->item()->title();
    if (auto *button = qobject_cast<const kit::Button *>(view))
        return button->currentTitle();
    if (auto *field = qobject_cast<const kit::TextField *>(view))
        return field->text();
    return {};
}

QList<kit::View *> UIDriver::findViews(const char *className, const QString &text) const
{
    QList<kit::View *> found;
    const auto all = m_window->findChildren<kit::View *>();
    for (kit::View *view : all) {
        // Visibility is judged relative to the window, so views are found even while the window
        // itself is not shown.
        if (!view->inherits(className) || !view->isVisibleTo(m_window))
            continue;
        // A null text accepts every view. An empty but non-null text accepts only views whose text
        // is empty, including the kinds textOf() does not know.
        if (!text.isNull() && textOf(view) != text)
            continue;
        found.append(view);
    }
    return found;
}

kit::View *UIDriver::findView(const char *className, const QString &text) const
{
    const auto views = findViews(className, text);
    // The first in findChildren() order, which says nothing about its position on the screen.
    return views.isEmpty() ? nullptr : views.first();
}

int UIDriver::numberOfSections(kit::TableView *table) const { return table->numberOfSections(); }
int UIDriver::numberOfRows(kit::TableView *table, int section) const { return table->numberOfRowsInSection(section); }

kit::TableViewCell *UIDriver::cell(kit::TableView *table, const kit::IndexPath &path) const
{
    // A row out of sight may have no cell, so the table jumps to it without animation and is asked
    // again. Even a caller that only reads a text can therefore move the content, and must still
    // expect null.
    if (!table->cellForRowAtIndexPath(path))
        table->scrollToRowAtIndexPath(path, false);
    return table->cellForRowAtIndexPath(path);
}

QString UIDriver::cellText(kit::TableView *table, const kit::IndexPath &path) const
{
    kit::TableViewCell *c = cell(table, path);
    return c && c->textLabel() ? c->textLabel()->text() : QString();
}

QString UIDriver::cellDetail(kit::TableView *table, const kit::IndexPath &path) const
{
    kit::TableViewCell *c = cell(table, path);
    return c && c->detailTextLabel() ? c->detailTextLabel()->text() : QString();
}

kit::TableViewCell::AccessoryType UIDriver::accessory(kit::TableView *table, const kit::IndexPath &path) const
{
    kit::TableViewCell *c = cell(table, path);
    // A missing cell reads the same as a cell without an accessory.
    return c ? c->accessoryType() : kit::TableViewCell::AccessoryType::None;
}

double UIDriver::rowHeight(kit::TableView *table, const kit::IndexPath &path) const
{
    // Taken from the table's geometry, so no cell is needed and nothing scrolls.
    return table->rectForRowAtIndexPath(path).height();
}

QString UIDriver::headerTitle(kit::TableView *table, int section) const { return table->headerTitleForSection(section); }
double UIDriver::headerHeight(kit::TableView *table, int section) const { return table->rectForHeaderInSection(section).height(); }
QString UIDriver::footerTitle(kit::TableView *table, int section) const { return table->footerTitleForSection(section); }

QPointF UIDriver::centerInWindow(const kit::View *view) const
{
    return view->convertRectToView(view->bounds(), m_window).center();
}

void UIDriver::sendClick(QWidget *target, const QPointF &local) const
{
    const QPointF inWindow = target->mapTo(m_window, local);
    kit::SyntheticInput::sendMouse(m_window, target, QEvent::MouseButtonPress, inWindow, Qt::LeftButton, Qt::LeftButton);
    // Qt's convention for a release: the button is named as the cause but is no longer among those
    // held.
    kit::SyntheticInput::sendMouse(m_window, target, QEvent::MouseButtonRelease, inWindow, Qt::LeftButton, Qt::NoButton);
}

bool UIDriver::tapAt(const QPointF &point) const
{
    kit::SyntheticInput::tap(m_window, point);
    // Tells that the tap was sent, not that anything reacted to it.
    return true;
}

bool UIDriver::tap(kit::View *view) const
{
    if (!view || !view->isVisibleTo(m_window))
        return false;
    const QPointF point = centerInWindow(view);
    // childAt() gives the innermost widget at the point, often a child of the view, and null where
    // the window has no child.
    QWidget *target = m_window->childAt(point.toPoint());
    // Something else covers the view: the tap lands there, as on a screen.
    if (!target)
        return false;
    sendClick(target, target->mapFrom(m_window, point.toPoint()));
    return true;
}

bool UIDriver::tapRow(kit::TableView *table, const kit::IndexPath &path) const
{
    kit::TableViewCell *c = cell(table, path);
    if (!c)
        return false;
    // Tap the content away from the accessory.
    const QRectF inWindow = c->convertRectToView(c->bounds(), m_window);
    // A third of the width, at most 40 points: a cell 320 wide is tapped 40 in from its left edge,
    // one 90 wide 30 in.
    return tapAt(QPointF(inWindow.left() + std::min(40.0, inWindow.width() / 3), inWindow.center().y()));
}

bool UIDriver::tapAccessory(kit::TableView *table, const kit::IndexPath &path) const
{
    kit::TableViewCell *c = cell(table, path);
    if (!c)
        return false;
    // A custom accessory view takes precedence; if it is hidden the tap fails, without falling
    // back to the disclosure button.
    if (c->accessoryView())
        return tap(c->accessoryView());
    if (c->detailDisclosureButton() && !c->detailDisclosureButton()->isHidden())
        return tap(c->detailDisclosureButton());
    return false;
}

bool UIDriver::swipeRow(kit::TableView *table, const kit::IndexPath &path) const
{
    kit::TableViewCell *c = cell(table, path);
    if (!c)
        return false;
    const QRectF r = c->convertRectToView(c->bounds(), m_window);
    // With the cell's right edge at 320 the pointer goes down at 260 and moves left in five steps
    // of 20, up to 160.
    const QPointF start(r.right() - 60, r.center().y());
    QWidget *target = m_window->childAt(start.toPoint());
    if (!target)
        return false;
    // The widget under the press gets all the events, even once the pointer has left it, as with a
    // mouse grab.
    auto send = [&](QEvent::Type type, const QPointF &p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        kit::SyntheticInput::sendMouse(m_window, target, type, p, button, buttons);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step)
        send(QEvent::MouseMove, start - QPointF(step * 20, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start - QPointF(100, 0), Qt::LeftButton, Qt::NoButton);
    // Sideways swipes do not move the content, so local points stay valid.
    return c->isShowingDeleteConfirmation();
}

bool UIDriver::tapDeleteConfirmation(kit::TableView *table, const kit::IndexPath &path) const
{
    // Looked up without scrolling, so a row that has no cell at the moment gives false instead of
    // being brought into view.
    kit::TableViewCell *c = table->cellForRowAtIndexPath(path);
    if (!c || !c->deleteConfirmationButton())
        return false;
    return tap(c->deleteConfirmationButton());
}

// The path is centred on the view: with its centre at y 300 and a dy of -200, the press is at 400
// and the release at 200. A dy larger than the view's height therefore starts outside it.
void UIDriver::drag(kit::View *scrollView, double dy, bool fast) const
{
    // Points are kept in window coordinates and mapped into the pressed
    // widget at each step, as the window system does while content moves.
    const QPointF start = centerInWindow(scrollView) - QPointF(0, dy / 2);
    QWidget *target = m_window->childAt(start.toPoint());
    if (!target)
        target = scrollView;
    // The slow drag runs the event loop between steps, where the pressed widget may be deleted.
    // The pointer then turns null and the remaining events are dropped.
    QPointer<QWidget> guard(target);
    auto send = [&](QEvent::Type type, const QPointF &windowPoint, Qt::MouseButton button, Qt::MouseButtons buttons) {
        if (guard)
            kit::SyntheticInput::sendMouse(m_window, guard, type, windowPoint, button, buttons);
    };
    send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        // Ten pauses of 5 ms and the rest of 40 make a slow drag last at least 90 ms; a fast one
        // sends everything without a pause.
        if (!fast)
            QTest::qWait(5);
        send(QEvent::MouseMove, start + QPointF(0, dy * i / steps), Qt::NoButton, Qt::LeftButton);
    }
    if (!fast)
        QTest::qWait(40); // the finger rests before lifting: no deceleration
    send(QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::LeftButton, Qt::NoButton);
}

namespace {
// The member pointer selects the button. A null result needs no check in the callers, because
// tap() turns it into false.
kit::View *barButtonOf(kit::NavigationController *navigation, kit::BarButton *(kit::NavigationBar::*which)() const)
{
    return (navigation->navigationBar()->*which)();
}
} // namespace

bool UIDriver::tapRightBarButton(kit::NavigationController *navigation) const
{
    return tap(barButtonOf(navigation, &kit::NavigationBar::rightButton));
}

bool UIDriver::tapLeftBarButton(kit::NavigationController *navigation) const
{
    return tap(barButtonOf(navigation, &kit::NavigationBar::leftButton));
}

bool UIDriver::tapBackButton(kit::NavigationController *navigation) const
{
    return tap(barButtonOf(navigation, &kit::NavigationBar::backButton));
}

bool UIDriver::tapTab(kit::TabBarController *tabs, int barIndex) const
{
    kit::TabBar *bar = tabs->tabBar();
    if (!bar->isVisibleTo(m_window))
        return false;
    // The item is reached through its rectangle in the bar's own coordinates, hence the conversion
    // to the window and tapAt() instead of tap(). A null rectangle counts as no such item.
    const QRectF item = bar->rectForItem(barIndex);
    if (item.isNull())
        return false;
    return tapAt(bar->convertRectToView(item, m_window).center());
}

bool UIDriver::tapToolbarItem(kit::NavigationController *navigation, const QString &title) const
{
    for (kit::BarButton *button : navigation->toolbar()->buttons()) {
        // The first button with the title decides: if its tap fails, a later one with the same
        // title is not tried.
        if (button->item()->title() == title)
            return tap(button);
    }
    return false;
}

kit::AlertView *UIDriver::visibleAlert() const { return kit::AlertView::visibleAlert(); }

bool UIDriver::tapAlertButton(int index) const
{
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    if (!alert || !alert->buttonAtIndex(index))
        return false;
    return tap(alert->buttonAtIndex(index));
}

bool UIDriver::typeText(kit::TextField *field, const QString &text) const
{
    if (!field || !field->becomeFirstResponder())
        return false;
    // The keys go to the inner widget that holds the field's focus, or to the field itself when
    // there is none.
    kit::SyntheticInput::typeText(field->focusWidget() ? field->focusWidget() : field, text);
    return true;
}

bool UIDriver::turnDevice(kit::InterfaceOrientation orientation) const
{
    return kit::Application::sharedApplication()->setInterfaceOrientation(orientation);
}

// The condition is checked before the deadline on each round, so one that already holds succeeds
// even with a timeout of 0, and one met by the last batch of events still counts. A slow event
// handler can overrun the timeout, since the deadline is read only between batches.
bool UIDriver::runUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The loop sleeps until something happens instead of spinning: a spinning
    // test takes the processor from the threads (players, web engine,
    // servers) whose work it waits for. The beat wakes it for conditions that
    // other threads change without an event, and at the deadline.
    QTimer beat;
    beat.start(10);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Outside a running exec() loop, processEvents() leaves objects given to deleteLater()
        // alive, so they are deleted here. Raw view pointers taken before a wait may dangle after
        // it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool UIDriver::waitForAnimations(int timeoutMs)
{
    // Succeeds at once when nothing is running, so an animation that only a later event starts is
    // not waited for.
    return runUntil([] { return kit::Animation::runningCount() == 0; }, timeoutMs);
}

bool UIDriver::renderToPNG(const QString &path) const
{
    // Written as PNG whatever the path's extension; false when the file cannot be saved.
    return m_window->grab().save(path, "PNG");
}
