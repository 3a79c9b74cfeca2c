#pragma once
// A row of the match card's menu: a picture and a text.
#include <kit/ui/TableViewCell.h>

class matchControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit matchControllerCell(const QString &reuseIdentifier);

    kit::ImageView *imageView() override { return m_imageView; }
    kit::Label *textLbl() const { return m_textLbl; }

private:
    kit::ImageView *m_imageView { nullptr };
    kit::Label *m_textLbl { nullptr };
};
