#pragma once
#include "kit/ui/Color.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

class QPainter;

namespace kit {

class ViewController;

// The base of every view: a widget with a frame in points in its
// superview's coordinates, placed absolutely.
//
// Ownership: a subview belongs to its superview (its Qt parent). A view taken
// out of its superview (removeFromSuperview(), or replaced as a table header,
// accessory, title or background view) is deleted once control returns to
// the event loop, unless it is a view controller's root view, which its
// controller keeps. Hold a QPointer to a view that may be removed.
//
// Subviews draw in the order they were added: a later one over an earlier.
// layoutSubviews() runs on every change of size, before setFrame() returns.
class View : public QWidget {
    Q_OBJECT
public:
    explicit View(const QRectF &frame = {});
    ~View() override;

    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF &frame);
    // (origin, size): the origin is where the subviews' coordinates start,
    // (0, 0) but for scroll views, whose origin is the content offset.
    QRectF bounds() const { return QRectF(m_boundsOrigin, m_frame.size()); }
    QPointF center() const { return m_frame.center(); }
    void setCenter(const QPointF &center);

    Color backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const Color &color);
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // This view or the first descendant with the tag, depth first.
    View *viewWithTag(int tag);

    View *superview() const;
    // Subviews from back to front.
    QList<View *> subviews() const;
    void addSubview(View *view);
    void insertSubviewAtIndex(View *view, int index);
    void insertSubviewBelow(View *view, View *sibling);
    void bringSubviewToFront(View *view);
    void sendSubviewToBack(View *view);
    void removeFromSuperview();
    bool isDescendantOfView(const View *view) const;

    // Stops every animation running on this view's properties.
    void removeAllAnimations();
    void setNeedsDisplay() { update(); }
    // Asks for a layout pass when the event loop turns, or at the next
    // layoutIfNeeded(), whichever comes first.
    void setNeedsLayout();
    void layoutIfNeeded();
    // The frame of a rectangle of this view in another view's coordinates.
    QRectF convertRectToView(const QRectF &rect, const View *other) const;

    // Marks the view as a controller's root view, which its controller owns.
    void setOwnedByController(bool owned) { m_ownedByController = owned; }
    bool isOwnedByController() const { return m_ownedByController; }
    // The controller whose root view this is, told after each layout pass.
    ViewController *viewController() const { return m_viewController; }
    void setViewController(ViewController *controller) { m_viewController = controller; }

protected:
    virtual void layoutSubviews() { }
    // Custom drawing over the background colour, in points.
    virtual void drawRect(QPainter &painter);
    void paintEvent(QPaintEvent *event) override;
    // Takes a view out of whatever holds it and deletes it later, unless a
    // controller owns it. Containers of single views (headers, accessories)
    // call this for the view they drop.
    static void discardView(View *view);
    // Moves every subview so that this point of the subviews' coordinates is
    // at the view's top left (scrolling).
    void setBoundsOrigin(const QPointF &origin);

private:
    void applyFrame(const QRectF &frame);
    void runLayout();
    void attach(View *view);
    void placeGeometry();

    QRectF m_frame;
    Color m_backgroundColor { Color::clear() };
    double m_alpha { 1.0 };
    bool m_hidden { false };
    bool m_userInteractionEnabled { true };
    bool m_ownedByController { false };
    ViewController *m_viewController { nullptr };
    int m_tag { 0 };
    QSizeF m_laidOutSize { -1, -1 };
    QPointF m_boundsOrigin { 0, 0 };
    bool m_needsLayout { false };
};

} // namespace kit
