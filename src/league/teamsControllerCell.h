#pragma once
// The club row: emblem, name and town, in views of the cell's own that take
// the place of the built-in label and picture views (textLabel(),
// detailTextLabel() and imageView() return them). Its users set the texts,
// the emblem, the name's colour, the labels' background, the accessory, the
// selection style and the background view.
#include <kit/ui/TableViewCell.h>

class teamsControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // Users pass the subtitle style and a reuse identifier of their own.
    explicit teamsControllerCell(Style style = Style::Subtitle, const QString &reuseIdentifier = {});

    kit::Label *textLabel() override { return m_textLabel; }
    kit::Label *detailTextLabel() override { return m_detailTextLabel; }
    kit::ImageView *imageView() override { return m_imageView; }

private:
    kit::Label *m_textLabel { nullptr };
    kit::Label *m_detailTextLabel { nullptr };
    kit::ImageView *m_imageView { nullptr };
};
