#pragma once
// A channel row: the logo and the name, in views of its own that stand in
// for the cell's standard picture and label.
#include <kit/ui/TableViewCell.h>

class channelsControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit channelsControllerCell(const QString &reuseIdentifier);

    kit::ImageView *imageView() override { return m_imageView; }
    kit::Label *textLabel() override { return m_textLabel; }

protected:
    void layoutSubviews() override;

private:
    kit::ImageView *m_imageView { nullptr };
    kit::Label *m_textLabel { nullptr };
};
