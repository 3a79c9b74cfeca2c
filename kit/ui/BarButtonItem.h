#pragma once
#include "kit/ui/Image.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kit {

// A button on a navigation bar or toolbar: one of the platform's system
// items, a titled item, or a space. Items are shared between the
// navigation item or toolbar list that holds them and the bar showing them.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class SystemItem {
        None, Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Compose, Reply, Action,
        Organize, Bookmarks, Search, Refresh, Stop, Camera, Trash, Play, Pause, Rewind, FastForward,
    };
    enum class Style { Plain, Bordered, Done };
    using Action = std::function<void(BarButtonItem *sender)>;

    static std::shared_ptr<BarButtonItem> withSystemItem(SystemItem item, const Action &action = {});
    static std::shared_ptr<BarButtonItem> withTitle(const QString &title, Style style, const Action &action = {});
    static std::shared_ptr<BarButtonItem> withImage(const Image &image, Style style, const Action &action = {});
    static std::shared_ptr<BarButtonItem> flexibleSpace();

    SystemItem systemItem() const { return m_systemItem; }
    bool isSpace() const { return m_systemItem == SystemItem::FlexibleSpace || m_systemItem == SystemItem::FixedSpace; }
    // The title drawn: the item's own, or the system item's.
    QString title() const;
    void setTitle(const QString &title);
    Image image() const { return m_image; }
    Style style() const { return m_style; }
    void setStyle(Style style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // A fixed width in points; 0 sizes the item to its title.
    double width() const { return m_width; }
    void setWidth(double width);
    void setAction(const Action &action) { m_action = action; }

    // What a tap on the item does; nothing while disabled.
    void trigger();

Q_SIGNALS:
    void changed();

private:
    BarButtonItem() = default;
    static std::shared_ptr<BarButtonItem> make(Style style, const Action &action);
    SystemItem m_systemItem { SystemItem::None };
    QString m_title;
    Image m_image;
    Style m_style { Style::Bordered };
    bool m_enabled { true };
    int m_tag { 0 };
    double m_width { 0 };
    Action m_action;
};

} // namespace kit
