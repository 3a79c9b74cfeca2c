/*
 * Shows modal alerts one after another from a static queue that owns them and whose front is the
 * one on screen or next to appear. show() appends and presents the alert if it is alone; a button
 * tap takes it off the queue, tells the delegate, schedules its deletion and presents the next.
 * Delegates are held as plain pointers, which the delegate's destructor clears in the queued
 * alerts. The box is measured by one helper, used by both layout and painting.
 */
#include "kit/ui/AlertView.h"

#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/StatusBar.h"
#include "kit/ui/Window.h"

#include <QCoreApplication>
#include <QPainter>
#include <deque>

namespace kit {

namespace {
std::deque<std::unique_ptr<AlertView>> &queue()
{
    static std::deque<std::unique_ptr<AlertView>> alerts;
    return alerts;
}

// Alerts are widgets, which may only be deleted while the application
// object lives. Left to the static queue's own destructor they would go
// after it, at process exit, and crash there; so the queue is emptied
// as the application object starts to go (its post routines run first).
bool dropRegistered = false;

void dropQueuedAlerts()
{
    // Reset so that an application object created later gets the routine registered again.
    dropRegistered = false;
    std::deque<std::unique_ptr<AlertView>> alerts;
    // The alerts are moved out first, so code run by their destructors finds the shared queue
    // already empty.
    alerts.swap(queue());
    alerts.clear();
}

void emptyQueueWhenTheApplicationGoes()
{
    if (dropRegistered || !QCoreApplication::instance())
        return;
    dropRegistered = true;
    qAddPostRoutine(dropQueuedAlerts);
}
constexpr double boxWidth = 284;
constexpr double buttonHeight = 43;
} // namespace

AlertViewDelegate::~AlertViewDelegate()
{
    AlertView::forgetDelegate(this);
}

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : m_title(title), m_message(message), m_delegate(delegate)
{
    if (!cancelButtonTitle.isEmpty()) {
        m_buttonTitles.append(cancelButtonTitle);
        m_hasCancel = true;
    }
    m_buttonTitles += otherButtonTitles;
    setBackgroundColor(Color::white(0, 0.4));
    m_titleLabel = new Label();
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setFont(Font::boldSystemFont(18));
    m_titleLabel->setTextColor(Color::whiteColor());
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setText(title);
    m_titleLabel->setHidden(title.isEmpty());
    addSubview(m_titleLabel);
    m_messageLabel = new Label();
    m_messageLabel->setBackgroundColor(Color::clear());
    m_messageLabel->setFont(Font::systemFont(16));
    m_messageLabel->setTextColor(Color::whiteColor());
    m_messageLabel->setTextAlignment(TextAlignment::Center);
    m_messageLabel->setNumberOfLines(0);
    m_messageLabel->setText(message);
    addSubview(m_messageLabel);
    // A button's position here is the index its action reports, so the buttons must stay in the
    // order of the titles.
    for (int i = 0; i < m_buttonTitles.size(); ++i) {
        auto *button = new Button(Button::Type::Custom);
        button->setTitle(m_buttonTitles[i]);
        button->setTitleColor(Color::whiteColor());
        button->setFont(Font::boldSystemFont(17));
        button->setBackgroundColor(Color::clear());
        button->addAction(ControlEvent::TouchUpInside, [this, i](Control *) { dismissWithClickedButtonIndex(i, true); });
        m_buttons.append(button);
        addSubview(button);
    }
}

AlertView::~AlertView() = default;

void AlertView::show(std::unique_ptr<AlertView> alert)
{
    if (!alert)
        return;
    emptyQueueWhenTheApplicationGoes();
    queue().push_back(std::move(alert));
    // With more than one queued, the new alert waits until showNext() reaches it.
    if (queue().size() == 1)
        queue().front()->present();
}

AlertView *AlertView::visibleAlert()
{
    return queue().empty() ? nullptr : queue().front().get();
}

QList<AlertView *> AlertView::queuedAlerts()
{
    QList<AlertView *> list;
    for (auto &alert : queue())
        list.append(alert.get());
    return list;
}

void AlertView::forgetDelegate(AlertViewDelegate *delegate)
{
    for (auto &alert : queue()) {
        if (alert->m_delegate == delegate)
            alert->m_delegate = nullptr;
    }
}

Button *AlertView::buttonAtIndex(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void AlertView::present()
{
    Window *window = Application::sharedApplication()->keyWindow();
    // Without a key window the alert stays at the front with no parent, which is how showNext()
    // later recognises that it still has to be presented.
    if (!window)
        return;
    setFrame(window->bounds());
    window->addSubview(this);
    // Adding the alert would otherwise leave its dimming background over the status bar.
    window->bringSubviewToFront(window->statusBar());
}

void AlertView::showNext()
{
    // An alert that already has a parent is on screen, so repeated calls do nothing.
    if (!queue().empty() && !queue().front()->parentWidget())
        queue().front()->present();
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    // A second tap, or a call made by the delegate from inside its callback, ends here, so the
    // delegate hears of one button only.
    if (m_dismissed)
        return;
    m_dismissed = true;
    // Leaving the queue comes before the delegate call. If the delegate shows another alert and
    // none is waiting, that one is alone in the queue and is presented at once; the showNext()
    // below then finds it parented and leaves it.
    std::unique_ptr<AlertView> self;
    for (auto it = queue().begin(); it != queue().end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            queue().erase(it);
            break;
        }
    }
    setHidden(true);
    // The delegate may destroy itself in this call, since m_delegate is not read afterwards.
    if (m_delegate)
        m_delegate->clickedButtonAtIndex(this, index);
    // Empty when the alert was never queued; its deletion is then left to whoever owns it.
    if (self) {
        // Deleted once the tap that closed it has been handled.
        self->setParent(nullptr);
        self.release()->deleteLater();
    }
    showNext();
}

// Adds up the same heights and gaps that layoutSubviews() steps through, so the two must change
// together. With a title 22 high, a message 40 high and two buttons, the height is 16 + 30 + 52 +
// 51 + 8 = 157; three buttons are stacked and make it 259.
QRectF AlertView::boxFrame() const
{
    const double textWidth = boxWidth - 32;
    double h = 16;
    if (!m_title.isEmpty())
        h += m_titleLabel->font().heightOfText(m_title, textWidth) + 8;
    if (!m_message.isEmpty())
        h += m_messageLabel->font().heightOfText(m_message, textWidth) + 12;
    const bool sideBySide = m_buttons.size() == 2;
    h += (sideBySide ? 1 : m_buttons.size()) * (buttonHeight + 8) + 8;
    QRectF box(0, 0, boxWidth, h);
    box.moveCenter(bounds().center());
    return box;
}

void AlertView::layoutSubviews()
{
    const QRectF box = boxFrame();
    const double textWidth = boxWidth - 32;
    double y = box.top() + 16;
    if (!m_title.isEmpty()) {
        const double th = m_titleLabel->font().heightOfText(m_title, textWidth);
        m_titleLabel->setFrame(QRectF(box.left() + 16, y, textWidth, th));
        y += th + 8;
    }
    if (!m_message.isEmpty()) {
        const double mh = m_messageLabel->font().heightOfText(m_message, textWidth);
        m_messageLabel->setFrame(QRectF(box.left() + 16, y, textWidth, mh));
        y += mh + 12;
    }
    if (m_buttons.size() == 2) {
        // Gives (284 - 32 - 8) / 2 = 122 each, so the second button ends at 268, 16 short of the
        // right edge.
        const double bw = (boxWidth - 16 * 2 - 8) / 2;
        m_buttons[0]->setFrame(QRectF(box.left() + 16, y, bw, buttonHeight));
        m_buttons[1]->setFrame(QRectF(box.left() + 16 + bw + 8, y, bw, buttonHeight));
        return;
    }
    // One button, or three and more, take the full width from top to bottom, with a cancel button
    // uppermost.
    for (Button *button : std::as_const(m_buttons)) {
        button->setFrame(QRectF(box.left() + 16, y, boxWidth - 32, buttonHeight));
        y += buttonHeight + 8;
    }
}

void AlertView::drawRect(QPainter &painter)
{
    const QRectF box = boxFrame();
    painter.setPen(QPen(QColor(255, 255, 255, 220), 2));
    painter.setBrush(QColor(8, 24, 72, 225));
    painter.drawRoundedRect(box, 10, 10);
    // The buttons themselves have a clear background; their faces are painted here, beneath them,
    // and are more opaque while pressed.
    for (Button *button : std::as_const(m_buttons)) {
        painter.setPen(QPen(QColor(255, 255, 255, 120), 1));
        painter.setBrush(QColor(255, 255, 255, button->isHighlighted() ? 90 : 40));
        painter.drawRoundedRect(button->frame(), 6, 6);
    }
}

} // namespace kit
