/*
 * Holds one screen's title, title view and bar button items and emits changed() when a setter
 * alters them. Left and right items are also watched, so their own changes come out through the
 * same signal.
 */
#include "kit/ui/NavigationItem.h"

#include "kit/ui/View.h"

namespace kit {

namespace {
void dropTitleView(View *view)
{
    // Null when no title view was set, or when something else already deleted it and the QPointer
    // cleared itself.
    if (!view)
        return;
    view->setHidden(true);
    view->setParent(nullptr);
    // Deferred, so a callback still running inside the view does not lose it midway.
    view->deleteLater();
}
} // namespace

NavigationItem::~NavigationItem()
{
    dropTitleView(m_titleView);
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void NavigationItem::setTitleView(View *view)
{
    if (m_titleView == view)
        return;
    dropTitleView(m_titleView);
    m_titleView = view;
    Q_EMIT changed();
}

void NavigationItem::watch(const std::shared_ptr<BarButtonItem> &item)
{
    // UniqueConnection keeps an item that is set twice from signalling twice.
    if (item)
        connect(item.get(), &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

void NavigationItem::setLeftBarButtonItem(const std::shared_ptr<BarButtonItem> &item, bool)
{
    m_left = item;
    watch(item);
    Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItem(const std::shared_ptr<BarButtonItem> &item, bool)
{
    m_right = item;
    watch(item);
    Q_EMIT changed();
}

void NavigationItem::setBackBarButtonItem(const std::shared_ptr<BarButtonItem> &item)
{
    m_back = item;
    Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    Q_EMIT changed();
}

} // namespace kit
