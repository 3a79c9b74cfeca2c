#pragma once
// One goal row: the goal's icon and minute over a grey minute column with
// the opponent's emblem under the minute, the goal's text and the opponent's
// full name beside it.
#include <kit/ui/TableViewCell.h>

#include <memory>

class teamMemberGoalEvent;

class teamMemberGoalsControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // The grey of the minute column.
    static kit::Color separatorColor() { return kit::Color::rgb(240, 240, 240); }
    static double rowHeight();

    teamMemberGoalsControllerCell(Style style, const QString &reuseIdentifier);

    void setCellContent(const teamMemberGoalEvent &event);

    kit::Label *minuteLabel() const { return m_minuteLabel; }
    kit::Label *textLabel() override { return m_textLabel; }
    kit::Label *detailTextLabel() override { return m_detailTextLabel; }
    // The opponent's emblem.
    kit::ImageView *imageView() override { return m_imageView; }
    kit::ImageView *eventIconImageView() const { return m_eventIconImageView; }
    kit::View *separator() const { return m_separator; }

private:
    void makeSeparator();

    kit::Label *m_minuteLabel { nullptr };
    kit::Label *m_textLabel { nullptr };
    kit::Label *m_detailTextLabel { nullptr };
    kit::ImageView *m_imageView { nullptr };
    kit::ImageView *m_eventIconImageView { nullptr };
    QPointer<kit::View> m_separator;
};
