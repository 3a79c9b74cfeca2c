#include "kit/ui/ScrollView.h"

#include "kit/ui/Animation.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>

namespace kit {

namespace {
constexpr double dragThreshold = 4;
constexpr double decelerationThreshold = 300; // points per second
}

ScrollView::ScrollView(const QRectF &frame) : View(frame)
{
    m_wheelIdle = new QTimer(this);
    m_wheelIdle->setSingleShot(true);
    m_wheelIdle->setInterval(150);
    // Each wheel step restarts the timer, so 150 ms without one ends the wheel's drag. The false
    // tells the delegate that no glide follows.
    connect(m_wheelIdle, &QTimer::timeout, this, [this] {
        m_dragging = false;
        if (m_scrollDelegate)
            m_scrollDelegate->scrollViewDidEndDragging(this, false);
    });
}

void ScrollView::setContentSize(const QSizeF &size)
{
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    limitsChanged();
}

void ScrollView::layoutSubviews()
{
    View::layoutSubviews();
    limitsChanged();
}

void ScrollView::limitsChanged()
{
    // Content that shrank, or bounds that grew (a list filtered, a turn to a
    // taller shape), would leave the content above the top of a list that
    // fits: it comes back within the limits, in the animation of the change
    // if there is one. Under a finger it stays. An offset set beyond the
    // limits on purpose (a list shown without the search bar at its top
    // while it has one loading row) stays until the limits close in.
    const double maximum = maximumOffsetY();
    const bool closedIn = maximum < m_maximumOffsetY;
    m_maximumOffsetY = maximum;
    if (closedIn && !m_dragging)
        keepOffsetWithinLimits();
}

void ScrollView::keepOffsetWithinLimits()
{
    const double y = std::clamp(contentOffset().y(), minimumOffsetY(), maximumOffsetY());
    if (y != contentOffset().y())
        setContentOffset(QPointF(contentOffset().x(), y));
}

// While the inset animates the content already heads for where the new
// inset lets it rest, so the limits follow the inset's final value.
double ScrollView::minimumOffsetY() const
{
    return -m_restingInset.top();
}

double ScrollView::maximumOffsetY() const
{
    // Content 1000 high with a bottom inset of 50 in a view of 400 rests at 650 at most. Content
    // of 100 would give a negative limit, so it is raised to the minimum; std::clamp() needs its
    // bounds in order.
    return std::max(minimumOffsetY(), m_contentSize.height() + m_restingInset.bottom() - bounds().height());
}

void ScrollView::setContentOffset(const QPointF &offset)
{
    // When transition() takes the change over, applyOffset() is called from the animation, so the
    // delegate hears of the steps and not just of the end.
    if (Animation::transition(this, contentOffset(), offset, [this](const QVariant &v) { applyOffset(v.toPointF()); }, "contentOffset"))
        return;
    applyOffset(offset);
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (animated)
        Animation::animate(0.3, [&] { setContentOffset(offset); });
    else
        setContentOffset(offset);
}

void ScrollView::applyOffset(const QPointF &offset)
{
    if (offset == contentOffset())
        return;
    setBoundsOrigin(offset);
    contentOffsetChanged();
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewDidScroll(this);
}

void ScrollView::setContentInset(const QMarginsF &inset)
{
    auto apply = [this](const QVariant &v) {
        const QRectF r = v.toRectF();
        m_contentInset = QMarginsF(r.left(), r.top(), r.width(), r.height());
        contentOffsetChanged();
    };
    const QRectF from(m_contentInset.left(), m_contentInset.top(), m_contentInset.right(), m_contentInset.bottom());
    const QRectF to(inset.left(), inset.top(), inset.right(), inset.bottom());
    m_restingInset = inset;
    if (!Animation::transition(this, from, to, apply, "contentInset"))
        apply(to);
    // Content at rest moves with the inset to stay within the new limits, in
    // the same animation (a band above the first row that closes takes the
    // rows back up to the top). Under a finger it stays where it is.
    m_maximumOffsetY = maximumOffsetY();
    if (!m_dragging)
        keepOffsetWithinLimits();
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_swiped = false;
    m_pressPoint = event->position();
    m_lastPoint = m_pressPoint;
    m_pressOffset = contentOffset();
    m_lastMoveTime = QDateTime::currentMSecsSinceEpoch();
    m_velocity = 0;
    // A press catches gliding content. The flag is cleared first, so the glide's end callback
    // finds it false and reports nothing.
    if (m_decelerating) {
        m_decelerating = false;
        removeAllAnimations();
    }
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF delta = event->position() - m_pressPoint;
    if (!m_dragging && !m_swiped) {
        // More than 30 across and over twice the vertical travel: 40 by 15 is a swipe, 40 by 25 is
        // not. With scrolling enabled, a drag that has already begun rules a swipe out.
        if (std::abs(delta.x()) > 30 && std::abs(delta.x()) > 2 * std::abs(delta.y())) {
            m_swiped = true;
            handleSwipe(m_pressPoint + contentOffset());
            return;
        }
        if (!m_scrollEnabled || std::abs(delta.y()) < dragThreshold)
            return;
        m_dragging = true;
        if (m_scrollDelegate)
            m_scrollDelegate->scrollViewWillBeginDragging(this);
    }
    if (!m_dragging)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // At least 1 ms, so two events within the same millisecond do not divide by zero.
    const double dt = std::max<qint64>(1, now - m_lastMoveTime) / 1000.0;
    m_velocity = (m_lastPoint.y() - event->position().y()) / dt;
    m_lastPoint = event->position();
    m_lastMoveTime = now;
    // Measured from the press rather than the last move, so the halving below does not build up.
    // With a minimum of 0, a y of -80 shows as -40.
    double y = m_pressOffset.y() - delta.y();
    // Past either end the content follows at half the finger's pace.
    if (y < minimumOffsetY())
        y = minimumOffsetY() - (minimumOffsetY() - y) / 2;
    else if (y > maximumOffsetY())
        y = maximumOffsetY() + (y - maximumOffsetY()) / 2;
    setContentOffset(QPointF(contentOffset().x(), y));
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    // The swipe was handled during the move, so its release must not count as a tap too.
    if (m_swiped)
        return;
    if (!m_dragging) {
        if (!handleTap(event->position() + contentOffset()))
            event->ignore();
        return;
    }
    m_dragging = false;
    // A finger that rested before lifting throws nothing.
    if (QDateTime::currentMSecsSinceEpoch() - m_lastMoveTime > 30)
        m_velocity = 0;
    // Content pulled past an end has to return even when the finger had stopped.
    const bool outside = contentOffset().y() < minimumOffsetY() || contentOffset().y() > maximumOffsetY();
    const bool decelerate = outside || std::abs(m_velocity) > decelerationThreshold;
    if (m_scrollDelegate)
        m_scrollDelegate->scrollViewDidEndDragging(this, decelerate);
    endScrolling(decelerate, m_velocity);
}

void ScrollView::endScrolling(bool decelerate, double velocity)
{
    if (!decelerate)
        return;
    m_decelerating = true;
    // A velocity of 1000 aims 300 points further; from 500 with a maximum of 650 it stops at 650.
    const double target = std::clamp(contentOffset().y() + velocity * 0.3, minimumOffsetY(), maximumOffsetY());
    // The view may be gone before the animation ends, hence the guarded pointer.
    QPointer<ScrollView> self(this);
    Animation::animate(0.4, [&] { setContentOffset(QPointF(contentOffset().x(), target)); }, [self] {
        if (!self || !self->m_decelerating)
            return;
        self->m_decelerating = false;
        if (self->m_scrollDelegate)
            self->m_scrollDelegate->scrollViewDidEndDecelerating(self);
    });
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // One wheel notch is 120 units and moves 40 points; rolling up lowers the offset. Unlike a
    // drag, the wheel stops dead at the limits.
    const double dy = -event->angleDelta().y() / 120.0 * 40;
    if (!m_dragging) {
        m_dragging = true;
        if (m_scrollDelegate)
            m_scrollDelegate->scrollViewWillBeginDragging(this);
    }
    const double y = std::clamp(contentOffset().y() + dy, minimumOffsetY(), maximumOffsetY());
    setContentOffset(QPointF(contentOffset().x(), y));
    m_wheelIdle->start();
    event->accept();
}

} // namespace kit
