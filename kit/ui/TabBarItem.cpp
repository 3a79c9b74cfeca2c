/*
 * Stores what one tab displays and emits changed() after each title, image or badge set, equal
 * values included.
 */
#include "kit/ui/TabBarItem.h"

namespace kit {

void TabBarItem::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void TabBarItem::setImage(const Image &image)
{
    m_image = image;
    Q_EMIT changed();
}

void TabBarItem::setBadgeValue(const QString &badge)
{
    m_badge = badge;
    Q_EMIT changed();
}

} // namespace kit
