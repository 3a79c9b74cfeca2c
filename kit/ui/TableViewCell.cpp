/*
 * Builds one table row from child views over a background the cell paints itself. Accessors and
 * setters create labels, image, buttons and mark when first needed, keep them in members and then
 * run layoutSubviews(), which splits the row between editing inset, content, accessory and delete
 * button. Selection goes through updateHighlight() to the labels, background view and mark, while
 * drawRect() reads the same state for the gradient. Taps on the buttons leave through the
 * std::function members. A setter that changes which views take up room must end in a layout pass.
 */
#include "kit/ui/TableViewCell.h"

#include "kit/ui/Animation.h"
#include "kit/ui/Button.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {
constexpr double margin = 10;
constexpr double accessorySlot = 30;
const Color detailBlue = Color::rgb(56, 84, 135);
}

// The chevron or the check mark. It is a view of its own, above a background
// view the cell may have, so the mark is never hidden under it.
class TableViewCell::AccessoryMark : public View {
public:
    explicit AccessoryMark(TableViewCell *cell) : View(QRectF(0, 0, accessorySlot, 44)), m_cell(cell)
    {
        setBackgroundColor(Color::clear());
        setUserInteractionEnabled(false);
    }

protected:
    // Reads the cell's state at paint time, so a selection change shows once updateHighlight()
    // calls update() on the mark. Types other than the chevron fall into the check mark branch;
    // layoutSubviews() hides the mark for those that have neither.
    void drawRect(QPainter &painter) override
    {
        const bool light = m_cell->isSelected() && m_cell->selectionStyle() != SelectionStyle::None;
        const QPointF c(bounds().width() / 2, bounds().height() / 2);
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        if (m_cell->accessoryType() == AccessoryType::DisclosureIndicator) {
            path.moveTo(c + QPointF(-3, -6));
            path.lineTo(c + QPointF(3, 0));
            path.lineTo(c + QPointF(-3, 6));
            painter.setPen(QPen(light ? QColor(Qt::white) : QColor(128, 128, 128), 2.5));
        } else {
            path.moveTo(c + QPointF(-7, 0));
            path.lineTo(c + QPointF(-2, 6));
            path.lineTo(c + QPointF(7, -7));
            painter.setPen(QPen(light ? QColor(Qt::white) : detailBlue.toQColor(), 3));
        }
        painter.drawPath(path);
    }

private:
    TableViewCell *m_cell;
};

// The content view and the separator exist from here on, so other methods use them without a null
// check; the other child views may be null. The 320 by 44 size is only a start, as
// layoutSubviews() works from the current bounds.
TableViewCell::TableViewCell(Style style, const QString &reuseIdentifier)
    : View(QRectF(0, 0, 320, 44)), m_style(style), m_reuseIdentifier(reuseIdentifier)
{
    setBackgroundColor(Color::whiteColor());
    m_contentView = new View(bounds());
    addSubview(m_contentView);
    m_separator = new View(QRectF(0, 43, 320, 1));
    m_separator->setBackgroundColor(Color::rgb(224, 224, 224));
    m_separator->setUserInteractionEnabled(false);
    addSubview(m_separator);
}

TableViewCell::~TableViewCell() = default;

// Creates the label on the first call, even if the caller only wants to read it. Code inside the
// cell therefore tests m_textLabel instead, which also avoids reaching a subclass's override.
Label *TableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new Label();
        m_textLabel->setBackgroundColor(Color::clear());
        m_textLabel->setFont(m_style == Style::Subtitle ? Font::boldSystemFont(18)
                             : m_style == Style::Value2 ? Font::boldSystemFont(12)
                             : m_style == Style::Value1 ? Font::boldSystemFont(17)
                                                        : Font::boldSystemFont(20));
        if (m_style == Style::Value2) {
            m_textLabel->setTextColor(detailBlue);
            m_textLabel->setTextAlignment(TextAlignment::Right);
        }
        m_contentView->addSubview(m_textLabel);
        layoutSubviews();
    }
    return m_textLabel;
}

// Returns nullptr for Style::Default, so callers that don't know the style must check.
Label *TableViewCell::detailTextLabel()
{
    if (m_style == Style::Default)
        return nullptr;
    if (!m_detailTextLabel) {
        m_detailTextLabel = new Label();
        m_detailTextLabel->setBackgroundColor(Color::clear());
        switch (m_style) {
        case Style::Subtitle:
            m_detailTextLabel->setFont(Font::systemFont(14));
            m_detailTextLabel->setTextColor(Color::grayColor());
            break;
        case Style::Value1:
            m_detailTextLabel->setFont(Font::systemFont(17));
            m_detailTextLabel->setTextColor(detailBlue);
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
            break;
        case Style::Value2:
            m_detailTextLabel->setFont(Font::boldSystemFont(15));
            break;
        case Style::Default:
            break;
        }
        m_contentView->addSubview(m_detailTextLabel);
        layoutSubviews();
    }
    return m_detailTextLabel;
}

ImageView *TableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView();
        m_contentView->addSubview(m_imageView);
        layoutSubviews();
    }
    return m_imageView;
}

// The detail button and the mark are built once, then hidden or shown as the type changes. The
// button's visibility is set here and in setAccessoryView(), the mark's in layoutSubviews(), which
// has to run anyway because accessoryWidth() may differ.
void TableViewCell::setAccessoryType(AccessoryType type)
{
    if (m_accessoryType == type)
        return;
    m_accessoryType = type;
    if (type == AccessoryType::DetailDisclosureButton && !m_detailButton) {
        m_detailButton = new Button(Button::Type::DetailDisclosure);
        m_detailButton->addAction(ControlEvent::TouchUpInside, [this](Control *) {
            // Calling an empty std::function throws, so a tap is dropped while no handler is set.
            if (onAccessoryButtonTapped)
                onAccessoryButtonTapped(this);
        });
        addSubview(m_detailButton);
    }
    if (m_detailButton)
        m_detailButton->setHidden(type != AccessoryType::DetailDisclosureButton || m_accessoryView);
    if ((type == AccessoryType::DisclosureIndicator || type == AccessoryType::Checkmark) && !m_mark) {
        m_mark = new AccessoryMark(this);
        addSubview(m_mark);
    }
    layoutSubviews();
    update();
}

// The early return matters: with the same pointer, the code below would discard the view and then
// add it again. The accessory type stays stored and shows again after nullptr.
void TableViewCell::setAccessoryView(View *view)
{
    if (m_accessoryView == view)
        return;
    if (m_accessoryView)
        discardView(m_accessoryView);
    m_accessoryView = view;
    if (view)
        addSubview(view);
    if (m_detailButton)
        m_detailButton->setHidden(m_accessoryType != AccessoryType::DetailDisclosureButton || view);
    layoutSubviews();
    update();
}

void TableViewCell::setBackgroundView(View *view)
{
    if (m_backgroundView == view)
        return;
    if (m_backgroundView)
        discardView(m_backgroundView);
    m_backgroundView = view;
    if (view) {
        insertSubviewAtIndex(view, 0);
        view->setFrame(bounds());
    }
    // A background set while the row is highlighted has to start hidden, or it would cover the
    // gradient.
    updateHighlight();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    // m_selected is already false here, so isSelected() answers at once and only updateHighlight()
    // waits for the callback. That call reads the state anew, so a cell selected again meanwhile
    // stays highlighted. The QPointer covers a cell deleted before the callback runs.
    if (animated && !selected) {
        // Let the highlight fade rather than vanish.
        Animation::animate(0.3, [] { }, [self = QPointer<TableViewCell>(this)] {
            if (self)
                self->updateHighlight();
        });
        return;
    }
    updateHighlight();
}

// The cell paints the gradient itself and children paint on top of it, so the background view must
// be hidden for the gradient to be seen. With SelectionStyle::None a row can be selected yet look
// unchanged.
void TableViewCell::updateHighlight()
{
    const bool highlight = m_selected && m_selectionStyle != SelectionStyle::None;
    if (m_textLabel)
        m_textLabel->setHighlighted(highlight);
    if (m_detailTextLabel)
        m_detailTextLabel->setHighlighted(highlight);
    if (m_backgroundView)
        m_backgroundView->setHidden(highlight);
    if (m_mark)
        m_mark->update();
    update();
}

void TableViewCell::setSeparatorVisible(bool visible)
{
    m_separator->setHidden(!visible);
}

// The control is created once and only hidden afterwards, so its handler is attached a single
// time. Leaving editing mode also takes down an open delete confirmation. The final update() is
// for the red disc, which drawRect() paints on the cell and not on the button.
void TableViewCell::setEditing(bool editing, bool showsDeleteControl)
{
    m_editing = editing;
    if (editing && showsDeleteControl && !m_deleteControl) {
        m_deleteControl = new Button(Button::Type::Custom);
        m_deleteControl->setTitle(QStringLiteral("\u2212"));
        m_deleteControl->setTitleColor(Color::whiteColor());
        m_deleteControl->setBackgroundColor(Color::clear());
        m_deleteControl->addAction(ControlEvent::TouchUpInside, [this](Control *) {
            if (onDeleteControlTapped)
                onDeleteControlTapped(this);
        });
        addSubview(m_deleteControl);
    }
    if (m_deleteControl)
        m_deleteControl->setHidden(!(editing && showsDeleteControl));
    if (!editing)
        showDeleteConfirmation(false);
    layoutSubviews();
    update();
}

// m_deleteButton doubles as the state: non-null means shown. The guard thus prevents a second
// button on a repeated call, and the pointer must be cleared before layoutSubviews() so that
// content and accessory get their room back.
void TableViewCell::showDeleteConfirmation(bool shown)
{
    if (shown == isShowingDeleteConfirmation())
        return;
    if (!shown) {
        discardView(m_deleteButton);
        m_deleteButton = nullptr;
    } else {
        m_deleteButton = new Button(Button::Type::Custom);
        m_deleteButton->setTitle(QCoreApplication::translate("kit::TableViewCell", "Delete"));
        m_deleteButton->setTitleColor(Color::whiteColor());
        m_deleteButton->setBackgroundColor(Color::rgb(204, 24, 24));
        m_deleteButton->addAction(ControlEvent::TouchUpInside, [this](Control *) {
            if (onDeleteConfirmed)
                onDeleteConfirmed(this);
        });
        addSubview(m_deleteButton);
    }
    layoutSubviews();
}

// An accessory view gets a margin on both sides: one 94 wide reserves 114, leaving 206 of a 320
// row.
double TableViewCell::accessoryWidth() const
{
    if (m_accessoryView)
        return m_accessoryView->frame().width() + 2 * margin;
    return m_accessoryType == AccessoryType::None ? 0 : accessorySlot;
}

// Takes the fixed parts off the row's width first, then places the labels within the content
// view's remaining width. It tests members and does not call the creating accessors, so a layout
// pass adds no views.
void TableViewCell::layoutSubviews()
{
    const QRectF box = bounds();
    const double w = box.width();
    const double h = box.height();
    // 32 is the control's left offset of 4 plus its width of 28, so the content starts where the
    // control ends.
    const double editInset = (m_editing && m_deleteControl && !m_deleteControl->isHidden()) ? 32 : 0;
    const double deleteWidth = m_deleteButton ? 64 : 0;
    const double accessory = m_deleteButton ? 0 : accessoryWidth();

    if (m_backgroundView)
        m_backgroundView->setFrame(QRectF(0, 0, w, h));
    m_contentView->setFrame(QRectF(editInset, 0, std::max(0.0, w - editInset - accessory - deleteWidth), h));
    m_separator->setFrame(QRectF(0, h - 1, w, 1));
    // Children added after the separator would otherwise lie over it.
    bringSubviewToFront(m_separator);

    if (m_deleteControl)
        m_deleteControl->setFrame(QRectF(4, (h - 28) / 2, 28, 28));
    if (m_deleteButton)
        m_deleteButton->setFrame(QRectF(w - deleteWidth - 6, (h - 30) / 2, deleteWidth, 30));
    if (m_accessoryView) {
        const QSizeF size = m_accessoryView->frame().size();
        m_accessoryView->setFrame(QRectF(w - margin - size.width(), (h - size.height()) / 2, size.width(), size.height()));
        m_accessoryView->setHidden(m_deleteButton != nullptr);
    }
    if (m_detailButton)
        m_detailButton->setFrame(QRectF(w - accessorySlot - 2, (h - 31) / 2, 29, 31));
    if (m_mark) {
        m_mark->setFrame(QRectF(w - accessorySlot - 4, 0, accessorySlot, h));
        m_mark->setHidden(m_accessoryView || m_deleteButton
            || (m_accessoryType != AccessoryType::DisclosureIndicator && m_accessoryType != AccessoryType::Checkmark));
    }

    // The built-in views, inside the content view.
    const double cw = m_contentView->frame().width();
    double x = margin;
    // Tall images shrink to the row height in proportion and small ones are not enlarged: 60 by 88
    // in a 44 row becomes 30 by 44, and the text starts at 40. The max() avoids a division by
    // zero.
    if (m_imageView && !m_imageView->image().isNull()) {
        const QSizeF size = m_imageView->image().size();
        const double ih = std::min(size.height(), h);
        m_imageView->setFrame(QRectF(0, (h - ih) / 2, size.width() * (ih / std::max(1.0, size.height())), ih));
        x = m_imageView->frame().right() + margin;
    } else if (m_imageView) {
        m_imageView->setFrame(QRectF(0, 0, 0, 0));
    }
    const double textWidth = std::max(0.0, cw - x - margin);
    switch (m_style) {
    case Style::Default:
        if (m_textLabel)
            m_textLabel->setFrame(QRectF(x, 0, textWidth, h));
        break;
    case Style::Subtitle: {
        const double th = m_textLabel ? m_textLabel->font().lineHeight() : 0;
        const double dh = m_detailTextLabel ? m_detailTextLabel->font().lineHeight() : 0;
        const bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().isEmpty();
        // Both lines are centred as one block: line heights of 22 and 18 in a 44 row give a top of
        // 2 and a detail at 24. An empty detail is not counted, so the title alone is centred.
        const double top = (h - th - (hasDetail ? dh : 0)) / 2;
        if (m_textLabel)
            m_textLabel->setFrame(QRectF(x, top, textWidth, th));
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame(QRectF(x, top + th, textWidth, dh));
        break;
    }
    case Style::Value1: {
        // The label keeps its whole width (up to 60 % of the row) and the
        // detail takes what is left, so "Telephone" is not cut short for a
        // long number.
        const double labelWidth = m_textLabel ? std::min(textWidth * 0.6, m_textLabel->font().widthOfText(m_textLabel->text())) : 0;
        // With textWidth 300, a label text of 80 and a detail text of 400, the detail gets
        // min(216, 400) = 216 and the label's frame 80. A detail text of 100 leaves the label a
        // frame of 196.
        const double detailWidth = m_detailTextLabel ? std::max(0.0, std::min(textWidth - labelWidth - 4, m_detailTextLabel->font().widthOfText(m_detailTextLabel->text()))) : 0;
        if (m_textLabel)
            m_textLabel->setFrame(QRectF(x, 0, std::max(0.0, textWidth - detailWidth - 4), h));
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame(QRectF(cw - margin - detailWidth, 0, detailWidth, h));
        break;
    }
    case Style::Value2: {
        // A narrow row gives the label a third: textWidth 150 yields 50, while 300 yields 67 and a
        // detail 227 wide.
        const double left = std::min(67.0, textWidth / 3);
        if (m_textLabel)
            m_textLabel->setFrame(QRectF(x, 0, left, h));
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame(QRectF(x + left + 6, 0, std::max(0.0, textWidth - left - 6), h));
        break;
    }
    }
}

void TableViewCell::drawRect(QPainter &painter)
{
    const QRectF box = bounds();
    if (m_selected && m_selectionStyle != SelectionStyle::None) {
        QLinearGradient gradient(box.topLeft(), box.bottomLeft());
        if (m_selectionStyle == SelectionStyle::Blue) {
            gradient.setColorAt(0, QColor(5, 140, 245));
            gradient.setColorAt(1, QColor(1, 93, 230));
        } else {
            gradient.setColorAt(0, QColor(190, 190, 190));
            gradient.setColorAt(1, QColor(150, 150, 150));
        }
        painter.fillRect(box, gradient);
    }
    if (m_accessoryView || m_deleteButton)
        return;
    if (m_deleteControl && !m_deleteControl->isHidden()) {
        // Insetting the 28 square frame by 3 gives a disc 22 across, with the button's minus sign
        // drawn above it.
        const QRectF disc = m_deleteControl->frame().adjusted(3, 3, -3, -3);
        painter.setBrush(QColor(220, 30, 30));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(disc);
    }
}

} // namespace kit
