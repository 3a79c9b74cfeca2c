#pragma once
#include "kit/ui/Image.h"

#include <QObject>
#include <QString>

namespace kit {

// A view controller's entry on the tab bar: title, picture, badge text.
class TabBarItem : public QObject {
    Q_OBJECT
public:
    TabBarItem() = default;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    Image image() const { return m_image; }
    void setImage(const Image &image);
    // Empty for no badge.
    QString badgeValue() const { return m_badge; }
    void setBadgeValue(const QString &badge);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

Q_SIGNALS:
    void changed();

private:
    QString m_title;
    Image m_image;
    QString m_badge;
    int m_tag { 0 };
};

} // namespace kit
