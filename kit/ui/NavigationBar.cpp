/*
 * Shows one navigation item at a time as buttons and a title. showItem() subscribes to the item's
 * changes, and each change runs rebuild(), which throws the buttons away, makes new ones and lays
 * them out. Button pointers obtained from the bar are therefore good only until the next rebuild.
 * The title label is made once and kept throughout.
 */
#include "kit/ui/NavigationBar.h"

#include "kit/ui/BarButton.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationItem.h"

#include <QPainter>

namespace kit {

NavigationBar::NavigationBar(const QRectF &frame) : View(frame)
{
    m_titleLabel = new Label();
    m_titleLabel->setBackgroundColor(Color::clear());
    m_titleLabel->setFont(Font::boldSystemFont(20));
    m_titleLabel->setTextColor(Color::whiteColor());
    m_titleLabel->setTextAlignment(TextAlignment::Center);
    m_titleLabel->setShadowColor(Color::white(0, 0.5));
    addSubview(m_titleLabel);
}

void NavigationBar::setTintColor(const Color &tint)
{
    m_tint = tint;
    // A button the current item does not call for is null. Buttons made later take the tint from
    // m_tint.
    for (BarButton *b : { m_backButton, m_leftButton, m_rightButton }) {
        if (b)
            b->setTint(tint);
    }
    update();
}

void NavigationBar::showItem(NavigationItem *item, const QString &backTitle)
{
    // Without this, changes to the earlier item would go on rebuilding the bar.
    if (m_itemConnection)
        disconnect(m_itemConnection);
    m_item = item;
    m_backTitle = backTitle;
    if (item)
        m_itemConnection = connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild);
    rebuild();
}

QString NavigationBar::title() const
{
    return m_item ? m_item->title() : QString();
}

void NavigationBar::rebuild()
{
    // Pointers to the members are used so that each can be reset to null. A press on the back
    // button can lead here through onBack, so this may run while that button's own action is still
    // being carried out.
    for (BarButton **b : { &m_backButton, &m_leftButton, &m_rightButton }) {
        if (*b)
            discardView(*b);
        *b = nullptr;
    }
    // Title views of items no longer shown leave the bar (their item keeps them).
    for (View *child : subviews()) {
        // Spares the title label, any button and the current item's title view; other children are
        // earlier title views. They are detached rather than deleted because the bar does not own
        // them.
        if (child != m_titleLabel && !qobject_cast<BarButton *>(child) && (!m_item || child != m_item->titleView())) {
            child->setHidden(true);
            child->setParent(nullptr);
        }
    }
    if (!m_item) {
        m_titleLabel->setText({});
        return;
    }
    // A left item takes the place of the back button, so at most one of the two exists.
    if (m_item->leftBarButtonItem()) {
        m_leftButton = new BarButton(m_item->leftBarButtonItem(), m_tint);
        addSubview(m_leftButton);
    } else if (!m_backTitle.isEmpty() && !m_item->hidesBackButton()) {
        m_backButton = new BarButton(BarButtonItem::withTitle(m_backTitle, BarButtonItem::Style::Bordered), m_tint, true);
        // onBack is looked up at the press, so it may be set after the button was made.
        m_backButton->addAction(ControlEvent::TouchUpInside, [this](Control *) {
            if (onBack)
                onBack();
        });
        addSubview(m_backButton);
    }
    if (m_item->rightBarButtonItem()) {
        m_rightButton = new BarButton(m_item->rightBarButtonItem(), m_tint);
        addSubview(m_rightButton);
    }
    m_titleLabel->setText(m_item->title());
    if (View *titleView = m_item->titleView()) {
        addSubview(titleView);
        m_titleLabel->setHidden(true);
    } else {
        m_titleLabel->setHidden(false);
    }
    // The new buttons have no place yet, so the layout runs at once.
    layoutSubviews();
}

void NavigationBar::layoutSubviews()
{
    const double w = bounds().width();
    const double h = bounds().height();
    double left = 5;
    double right = w - 5;
    for (BarButton *b : { m_backButton, m_leftButton }) {
        if (b) {
            // Neither side may take more than a third of the bar: at a width of 320, about 106.
            const double bw = std::min(b->preferredWidth(), w / 3);
            b->setFrame(QRectF(left, 0, bw, h));
            left += bw + 5;
        }
    }
    if (m_rightButton) {
        const double bw = std::min(m_rightButton->preferredWidth(), w / 3);
        m_rightButton->setFrame(QRectF(right - bw, 0, bw, h));
        right -= bw + 5;
    }
    // The title is centred on the bar when it fits there, else it takes the
    // whole room between the buttons (and is cut short only if that is too
    // narrow as well).
    const double margin = std::max(left, w - right);
    QRectF titleBox(margin, 0, std::max(0.0, w - 2 * margin), h);
    if (titleBox.width() < m_titleLabel->font().widthOfText(m_titleLabel->text()) || titleBox.width() < 60)
        titleBox = QRectF(left, 0, std::max(0.0, right - left), h);
    m_titleLabel->setFrame(titleBox);
    if (m_item && m_item->titleView()) {
        View *titleView = m_item->titleView();
        QRectF f = titleView->frame();
        // A title view keeps its own size and is only centred, whatever room the buttons leave.
        f.moveCenter(QPointF(w / 2, h / 2));
        titleView->setFrame(f);
    }
}

void NavigationBar::drawTintedBackground(QPainter &painter, const QRectF &box, const Color &tintColor)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    const QColor tint = tintColor.toQColor();
    gradient.setColorAt(0, tint.lighter(135));
    gradient.setColorAt(0.5, tint.lighter(110));
    // Two stops this close together make a sharp edge across the middle, which gives the glossy
    // look.
    gradient.setColorAt(0.51, tint);
    gradient.setColorAt(1, tint.darker(110));
    painter.fillRect(box, gradient);
}

void NavigationBar::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    drawTintedBackground(painter, box, m_tint);
    const QColor tint = m_tint.toQColor();
    painter.setPen(tint.darker(160));
    // Half a pixel up from the edge is the middle of the last pixel row, so the line stays inside
    // the bar.
    painter.drawLine(QPointF(0, box.bottom() - 0.5), QPointF(box.right(), box.bottom() - 0.5));
}

} // namespace kit
