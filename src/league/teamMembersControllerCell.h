#pragma once
// One player of the squad: the photo icon, the name, and the position with
// the shirt number. A player who left the club (-1) has a dark red name.
#include <kit/ui/TableViewCell.h>

class Player;

class teamMembersControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    static kit::Color departedColor() { return kit::Color::rgb(130, 0, 0); }

    teamMembersControllerCell(Style style, const QString &reuseIdentifier);

    void setCellContent(const Player &player);

    kit::Label *nameLabel() const { return m_nameLabel; }
    kit::Label *positionLabel() const { return m_positionLabel; }
    kit::ImageView *imageView() override { return m_imageView; }

private:
    kit::Label *m_nameLabel { nullptr };
    kit::Label *m_positionLabel { nullptr };
    kit::ImageView *m_imageView { nullptr };
};
