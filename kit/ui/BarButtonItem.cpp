/*
 * Builds bar items through factories and tells the views showing them about changes through one
 * signal, changed(). The signal carries no detail, so a listener such as BarButton reads back what
 * it needs. A tap arrives at trigger(), which runs the stored action unless the item is disabled,
 * is a space or has no action.
 */
#include "kit/ui/BarButtonItem.h"

#include <QCoreApplication>
#include <QPointer>

namespace kit {

std::shared_ptr<BarButtonItem> BarButtonItem::make(Style style, const Action &action)
{
    // The constructor is private, which rules out std::make_shared; the pointer is wrapped here,
    // and the other factories go through this one.
    std::shared_ptr<BarButtonItem> button(new BarButtonItem());
    button->m_style = style;
    button->m_action = action;
    return button;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(SystemItem item, const Action &action)
{
    // Done and Save take the emphasised Done style, all other system items Bordered.
    auto button = make(item == SystemItem::Done || item == SystemItem::Save ? Style::Done : Style::Bordered, action);
    button->m_systemItem = item;
    return button;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const QString &title, Style style, const Action &action)
{
    auto button = make(style, action);
    button->m_title = title;
    return button;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(const Image &image, Style style, const Action &action)
{
    auto button = make(style, action);
    button->m_image = image;
    return button;
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace()
{
    // No action is passed, and isSpace() would stop trigger() in any case.
    return withSystemItem(SystemItem::FlexibleSpace);
}

QString BarButtonItem::title() const
{
    // An own title overrides the system one, so setting an empty title on a system item brings its
    // standard text back. Items without either, and spaces, yield an empty string.
    if (!m_title.isEmpty())
        return m_title;
    auto tr = [](const char *text) { return QCoreApplication::translate("kit::BarButtonItem", text); };
    switch (m_systemItem) {
    case SystemItem::Done: return tr("Done");
    case SystemItem::Cancel: return tr("Cancel");
    case SystemItem::Edit: return tr("Edit");
    case SystemItem::Save: return tr("Save");
    // Symbols for the pictured system items.
    case SystemItem::Add: return QStringLiteral("+");
    case SystemItem::Compose: return QStringLiteral("\u270E");
    case SystemItem::Reply: return QStringLiteral("\u21A9");
    case SystemItem::Action: return QStringLiteral("\u21E7");
    case SystemItem::Organize: return QStringLiteral("\u25A4");
    case SystemItem::Bookmarks: return QStringLiteral("\u2630");
    case SystemItem::Search: return QStringLiteral("\u2315");
    case SystemItem::Refresh: return QStringLiteral("\u21BB");
    case SystemItem::Stop: return QStringLiteral("\u2715");
    case SystemItem::Camera: return QStringLiteral("\u25C9");
    case SystemItem::Trash: return QStringLiteral("\u2326");
    case SystemItem::Play: return QStringLiteral("\u25B6");
    case SystemItem::Pause: return QStringLiteral("\u2016");
    case SystemItem::Rewind: return QStringLiteral("\u23EA");
    case SystemItem::FastForward: return QStringLiteral("\u23E9");
    case SystemItem::None:
    case SystemItem::FlexibleSpace:
    case SystemItem::FixedSpace:
        break;
    }
    return {};
}

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

void BarButtonItem::setStyle(Style style)
{
    m_style = style;
    Q_EMIT changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    // Unlike the title, style and width setters, this one stays silent when the value is
    // unchanged.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT changed();
}

void BarButtonItem::setWidth(double width)
{
    m_width = width;
    Q_EMIT changed();
}

void BarButtonItem::trigger()
{
    if (!m_enabled || isSpace() || !m_action)
        return;
    // Keep the item alive while its action runs, even if the action
    // replaces it on its bar.
    const Action action = m_action;
    // Running the copy lets the action call setAction() on this item without destroying the
    // callable in mid-run. On a tap the item itself is held by the shared pointer in
    // BarButton::tapped().
    action(this);
}

} // namespace kit
