#pragma once
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"

#include <QPointer>
#include <functional>

namespace kit {

class Button;

// One row of a table. Built-in labels and the picture are created on first
// use, so custom cells that put their own views into contentView() pay for
// none; such cells may override textLabel(), detailTextLabel() and
// imageView() to return their own views. layoutSubviews() lays out the
// content view, the built-in views and the accessory; a subclass override
// calls it first or last as it needs.
class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
    enum class SelectionStyle { None, Blue, Gray };
    enum class EditingStyle { None, Delete, Insert };

    explicit TableViewCell(Style style = Style::Default, const QString &reuseIdentifier = {});
    ~TableViewCell() override;

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    virtual Label *textLabel();
    // None for the default style.
    virtual Label *detailTextLabel();
    virtual ImageView *imageView();
    View *contentView() const { return m_contentView; }

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    // A view shown instead of the accessory type (a switch, say); the cell
    // owns it. nullptr returns to the accessory type.
    View *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(View *view);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    View *backgroundView() const { return m_backgroundView; }
    void setBackgroundView(View *view);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected, bool animated = false);
    bool isEditing() const { return m_editing; }
    bool isShowingDeleteConfirmation() const { return m_deleteButton != nullptr; }

    // Called when the table hands the cell out again; reset state here.
    virtual void prepareForReuse() { }

    // Set by the table.
    void setSeparatorVisible(bool visible);
    void setEditing(bool editing, bool showsDeleteControl);
    void showDeleteConfirmation(bool shown);
    Button *deleteConfirmationButton() const { return m_deleteButton; }
    Button *deleteControl() const { return m_deleteControl; }
    Button *detailDisclosureButton() const { return m_detailButton; }

    // Called by the table when the accessory button or the delete
    // confirmation is tapped.
    std::function<void(TableViewCell *)> onAccessoryButtonTapped;
    std::function<void(TableViewCell *)> onDeleteConfirmed;
    std::function<void(TableViewCell *)> onDeleteControlTapped;

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter) override;
    // The built-in views as the base layout places them; none until used.
    Label *builtInTextLabel() const { return m_textLabel; }
    Label *builtInDetailTextLabel() const { return m_detailTextLabel; }
    ImageView *builtInImageView() const { return m_imageView; }

private:
    class AccessoryMark;

    double accessoryWidth() const;
    void updateHighlight();

    Style m_style;
    QString m_reuseIdentifier;
    View *m_contentView { nullptr };
    View *m_separator { nullptr };
    Label *m_textLabel { nullptr };
    Label *m_detailTextLabel { nullptr };
    ImageView *m_imageView { nullptr };
    AccessoryType m_accessoryType { AccessoryType::None };
    QPointer<View> m_accessoryView;
    QPointer<View> m_backgroundView;
    AccessoryMark *m_mark { nullptr };
    Button *m_detailButton { nullptr };
    Button *m_deleteButton { nullptr };
    Button *m_deleteControl { nullptr };
    SelectionStyle m_selectionStyle { SelectionStyle::Blue };
    bool m_selected { false };
    bool m_editing { false };
};

} // namespace kit
