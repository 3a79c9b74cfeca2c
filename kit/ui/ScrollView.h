#pragma once
#include "kit/ui/View.h"

#include <QMarginsF>
#include <QPointer>

class QTimer;

namespace kit {

class ScrollView;

// Told of scrolling. Every callback is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView *) { }
    virtual void scrollViewWillBeginDragging(ScrollView *) { }
    virtual void scrollViewDidEndDragging(ScrollView *, bool willDecelerate) { (void)willDecelerate; }
    virtual void scrollViewDidEndDecelerating(ScrollView *) { }
};

// A view whose subviews lie on a content area larger than itself, scrolled
// by dragging or the mouse wheel. Subviews' frames are in content
// coordinates; the content offset is the bounds origin.
class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(const QRectF &frame = {});

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return bounds().topLeft(); }
    // Animatable inside Animation::animate().
    void setContentOffset(const QPointF &offset);
    void setContentOffset(const QPointF &offset, bool animated);
    // Only top and bottom are used. Animatable.
    QMarginsF contentInset() const { return m_contentInset; }
    void setContentInset(const QMarginsF &inset);
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    ScrollViewDelegate *scrollDelegate() const { return m_scrollDelegate; }
    void setScrollDelegate(ScrollViewDelegate *delegate) { m_scrollDelegate = delegate; }

    // The offsets the content rests between, with the inset applied (its
    // final value while it animates).
    double minimumOffsetY() const;
    double maximumOffsetY() const;

protected:
    // Keeps the offset within the limits of the new size.
    void layoutSubviews() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Called after the offset changed, before the delegate hears of it.
    virtual void contentOffsetChanged() { }
    // A press and release that did not scroll, at a point in content
    // coordinates. Return false to let the superview have it.
    virtual bool handleTap(const QPointF &contentPoint) { (void)contentPoint; return false; }
    // A sideways swipe across a point in content coordinates.
    virtual void handleSwipe(const QPointF &contentPoint) { (void)contentPoint; }

private:
    void applyOffset(const QPointF &offset);
    void endScrolling(bool decelerate, double velocity);
    // After a change of content size or bounds.
    void limitsChanged();
    void keepOffsetWithinLimits();

    QSizeF m_contentSize;
    QMarginsF m_contentInset;
    QMarginsF m_restingInset;
    bool m_scrollEnabled { true };
    bool m_pressed { false };
    bool m_dragging { false };
    bool m_swiped { false };
    bool m_decelerating { false };
    QPointF m_pressPoint;
    QPointF m_pressOffset;
    QPointF m_lastPoint;
    qint64 m_lastMoveTime { 0 };
    double m_velocity { 0 };
    // The largest offset when the limits last changed.
    double m_maximumOffsetY { 0 };
    ScrollViewDelegate *m_scrollDelegate { nullptr };
    QTimer *m_wheelIdle { nullptr };
};

} // namespace kit
