#pragma once
// The password row of the user screen: a bold caption on the left and the
// given text field beside it, never selectable.
#include <kit/ui/TableViewCell.h>

#include <kit/ui/TextField.h>

#include <QPointer>


class addUserViewCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // The cell adopts the field as its subview.
    addUserViewCell(Style style, const QString &reuseIdentifier, const QString &text, kit::TextField *field);

    kit::Label *captionLabel() const { return m_captionLabel; }
    kit::TextField *field() const { return m_field; }

protected:
    void layoutSubviews() override;

private:
    kit::Label *m_captionLabel { nullptr };
    QPointer<kit::TextField> m_field;
};
