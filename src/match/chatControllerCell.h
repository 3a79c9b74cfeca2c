#pragma once
// A row of the comment board: the author's club emblem and country flag,
// the author's name, the date and up to three lines (four on a tablet) of
// the comment's short text.
#include <kit/ui/TableViewCell.h>

class Comment;

class chatControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    chatControllerCell(Style style, const QString &reuseIdentifier);

    void setCellContent(const Comment &comment);

    // The club emblem and the short text stand in for the built-in views.
    kit::ImageView *imageView() override { return m_imageView; }
    kit::Label *textLabel() override { return m_textLabel; }
    kit::ImageView *countryImageView() const { return m_countryImageView; }
    kit::Label *authorLabel() const { return m_authorLabel; }
    kit::Label *dateLabel() const { return m_dateLabel; }

protected:
    void layoutSubviews() override;

private:
    void placeTextLabel();

    kit::ImageView *m_imageView { nullptr };
    kit::ImageView *m_countryImageView { nullptr };
    kit::Label *m_authorLabel { nullptr };
    kit::Label *m_textLabel { nullptr };
    kit::Label *m_dateLabel { nullptr };
};
