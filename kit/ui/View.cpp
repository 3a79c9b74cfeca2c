/*
 * Keeps a fractional frame beside each widget's whole-pixel geometry and derives the second from
 * the first. Frame changes pass through applyFrame(), at once or from an animation's callback,
 * which places the widget and runs a layout pass if the size differs from the last one laid out.
 * Scrolling shifts the children's geometry through m_boundsOrigin and leaves their frames alone.
 * Adding a view goes through attach() and dropping one through discardView(), which schedules
 * deletion unless a controller owns the view.
 */
#include "kit/ui/View.h"

#include "kit/ui/Animation.h"
#include "kit/ui/ViewController.h"

#include <QAbstractAnimation>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace kit {

namespace {
// Rounds the edges, not the size, so that touching frames stay touching. Two frames 10.5 wide at x
// 0 and 10.5 become 0 to 11 and 11 to 21: widths 11 and 10, with no gap or overlap. Negative sizes
// become 0.
QRect pixelRect(const QRectF &frame)
{
    const int left = int(std::floor(frame.x() + 0.5));
    const int top = int(std::floor(frame.y() + 0.5));
    const int right = int(std::floor(frame.x() + frame.width() + 0.5));
    const int bottom = int(std::floor(frame.y() + frame.height() + 0.5));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}
} // namespace

View::View(const QRectF &frame)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    applyFrame(frame);
}

View::~View() = default;

void View::setFrame(const QRectF &frame)
{
    if (Animation::transition(this, m_frame, frame, [this](const QVariant &v) { applyFrame(v.toRectF()); }, "frame"))
        return;
    applyFrame(frame);
}

void View::applyFrame(const QRectF &frame)
{
    m_frame = frame;
    placeGeometry();
    if (m_laidOutSize != frame.size()) {
        // Size and flag are recorded before the pass, so a layoutSubviews() that sets the same
        // size again does not recurse, and a setNeedsLayout() made during the pass still schedules
        // another. A plain move skips layout.
        m_laidOutSize = frame.size();
        m_needsLayout = false;
        runLayout();
    }
}

void View::runLayout()
{
    layoutSubviews();
    if (m_viewController)
        m_viewController->viewDidLayoutSubviews();
}

void View::placeGeometry()
{
    const View *super = superview();
    const QPointF origin = super ? super->m_boundsOrigin : QPointF(0, 0);
    // A child at y 120 in a superview whose origin is y 100 lands at y 20.
    setGeometry(pixelRect(m_frame.translated(-origin)));
}

void View::setBoundsOrigin(const QPointF &origin)
{
    if (m_boundsOrigin == origin)
        return;
    m_boundsOrigin = origin;
    for (View *child : subviews())
        child->placeGeometry();
}

void View::setNeedsLayout()
{
    if (m_needsLayout)
        return;
    m_needsLayout = true;
    // Further requests before the pass return early, so they share this timer. With the view as
    // context, the timer does nothing once the view is deleted.
    QTimer::singleShot(0, this, [this] { layoutIfNeeded(); });
}

void View::layoutIfNeeded()
{
    if (!m_needsLayout)
        return;
    m_needsLayout = false;
    runLayout();
}

void View::setCenter(const QPointF &center)
{
    QRectF frame = m_frame;
    frame.moveCenter(center);
    setFrame(frame);
}

void View::setBackgroundColor(const Color &color)
{
    m_backgroundColor = color;
    update();
}

void View::setAlpha(double alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    auto apply = [this](const QVariant &v) {
        m_alpha = v.toDouble();
        if (m_alpha >= 1.0) {
            // Qt deletes the installed effect here, which is why the branch below looks it up
            // afresh instead of keeping a pointer.
            setGraphicsEffect(nullptr);
        } else {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(this);
                setGraphicsEffect(effect);
            }
            effect->setOpacity(m_alpha);
        }
    };
    if (Animation::transition(this, m_alpha, alpha, apply, "alpha"))
        return;
    apply(alpha);
}

void View::setHidden(bool hidden)
{
    // Recorded even without a parent, since attach() applies it later.
    m_hidden = hidden;
    // A view without a superview is not a window of its own; it shows when added.
    if (parentWidget())
        QWidget::setVisible(!hidden);
}

void View::setUserInteractionEnabled(bool enabled)
{
    m_userInteractionEnabled = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

View *View::viewWithTag(int tag)
{
    if (m_tag == tag)
        return this;
    for (View *child : subviews()) {
        if (View *found = child->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

View *View::superview() const
{
    return qobject_cast<View *>(parentWidget());
}

QList<View *> View::subviews() const
{
    // Qt keeps child widgets in stacking order, and raise(), lower() and stackUnder() reorder this
    // same list. Children that are not views, such as a text field's line edit, are skipped.
    QList<View *> list;
    for (QObject *child : children()) {
        auto *view = qobject_cast<View *>(child);
        if (view && view->parentWidget() == this)
            list.append(view);
    }
    return list;
}

void View::attach(View *view)
{
    if (view->parentWidget() != this)
        view->setParent(this);
    // This needs the new parent for its origin. Visibility comes after reparenting because
    // setParent() hides the widget.
    view->placeGeometry();
    view->QWidget::setVisible(!view->m_hidden);
}

void View::addSubview(View *view)
{
    if (!view || view == this)
        return;
    attach(view);
    view->raise();
}

void View::insertSubviewAtIndex(View *view, int index)
{
    if (!view || view == this)
        return;
    const QList<View *> before = subviews();
    attach(view);
    QList<View *> others = before;
    // The index counts siblings without the view itself. Moving A to index 1 in A, B, C leaves B,
    // C and stacks A under C, giving B, A, C. An index out of range puts the view in front.
    others.removeAll(view);
    if (index < 0 || index >= others.size())
        view->raise();
    else
        view->stackUnder(others.at(index));
}

void View::insertSubviewBelow(View *view, View *sibling)
{
    if (!view || view == this)
        return;
    attach(view);
    if (sibling && sibling->parentWidget() == this)
        view->stackUnder(sibling);
    else
        view->raise();
}

void View::bringSubviewToFront(View *view)
{
    if (view && view->parentWidget() == this)
        view->raise();
}

void View::sendSubviewToBack(View *view)
{
    if (view && view->parentWidget() == this)
        view->lower();
}

void View::removeFromSuperview()
{
    if (!parentWidget())
        return;
    discardView(this);
}

void View::discardView(View *view)
{
    if (!view)
        return;
    view->QWidget::setVisible(false);
    view->setParent(nullptr);
    // Deletion waits for the event loop, so a view can be dropped from within its own event
    // handler. Adding it again elsewhere does not cancel the deletion.
    if (!view->m_ownedByController)
        view->deleteLater();
}

bool View::isDescendantOfView(const View *view) const
{
    // The walk starts at this view, so a view counts as its own descendant.
    for (const QWidget *w = this; w; w = w->parentWidget()) {
        if (w == view)
            return true;
    }
    return false;
}

void View::removeAllAnimations()
{
    const auto animations = findChildren<QAbstractAnimation *>(Qt::FindDirectChildrenOnly);
    for (QAbstractAnimation *animation : animations) {
        // Jump to the end so the view is left where the change meant it to be.
        animation->setCurrentTime(animation->totalDuration());
        animation->stop();
    }
}

QRectF View::convertRectToView(const QRectF &rect, const View *other) const
{
    // Both into the coordinates of the outermost view, then into other's.
    auto toTop = [](const View *view, QPointF point) {
        // Each level takes off its scroll origin and adds its place in the superview; the
        // outermost view's own position is left out. Point (0, 0) of a view at (10, 50) inside a
        // top view scrolled to (0, 20) gives (10, 30). Results are meaningful between views under
        // the same outermost view; a null other yields that view's coordinates.
        for (const View *v = view; v; v = v->superview()) {
            point -= v->m_boundsOrigin;
            if (v->superview())
                point += v->m_frame.topLeft();
        }
        return point;
    };
    QPointF point = toTop(this, rect.topLeft());
    if (other)
        point -= toTop(other, QPointF(0, 0));
    return QRectF(point, rect.size());
}

void View::drawRect(QPainter &) { }

void View::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_backgroundColor.isClear())
        painter.fillRect(rect(), m_backgroundColor.toQColor());
    // Turned on after the fill, so it affects just the custom drawing.
    painter.setRenderHint(QPainter::Antialiasing);
    drawRect(painter);
}

} // namespace kit
