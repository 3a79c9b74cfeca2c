/*
 * Keeps plain pointers to subviews that the constructor creates and adds to the content view.
 * setCellContent fills the two labels; the photo is left to the caller, who reaches it through
 * imageView().
 */
#pragma once
// A line-up row: the player's photo, name, and position with shirt number.
#include <kit/ui/TableViewCell.h>

class Player;

class matchTeamMembersControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit matchTeamMembersControllerCell(const QString &reuseIdentifier);

    kit::ImageView *imageView() override { return m_imageView; }
    kit::Label *nameLabel() const { return m_nameLabel; }
    kit::Label *positionLabel() const { return m_positionLabel; }

    void setCellContent(const Player &player);

private:
    kit::ImageView *m_imageView { nullptr };
    kit::Label *m_nameLabel { nullptr };
    kit::Label *m_positionLabel { nullptr };
};
