#pragma once
#include "kit/ui/BarButtonItem.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace kit {

class View;

// What a view controller shows on the navigation bar while it is on top.
class NavigationItem : public QObject {
    Q_OBJECT
public:
    NavigationItem() = default;
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    // A view shown instead of the title (a progress bar, say). The item owns
    // it; replacing or clearing it drops the old one.
    View *titleView() const { return m_titleView; }
    void setTitleView(View *view);
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(const std::shared_ptr<BarButtonItem> &item, bool animated = false);
    std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(const std::shared_ptr<BarButtonItem> &item, bool animated = false);
    // The item shown as the back button of the next screen pushed.
    std::shared_ptr<BarButtonItem> backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(const std::shared_ptr<BarButtonItem> &item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

Q_SIGNALS:
    void changed();

private:
    void watch(const std::shared_ptr<BarButtonItem> &item);
    QString m_title;
    QPointer<View> m_titleView;
    std::shared_ptr<BarButtonItem> m_left;
    std::shared_ptr<BarButtonItem> m_right;
    std::shared_ptr<BarButtonItem> m_back;
    bool m_hidesBackButton { false };
};

} // namespace kit
