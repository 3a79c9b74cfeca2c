#pragma once
// A live-event row: the club's emblem, the minute over a grey column and the
// event's text; for a club event a second line with the player and the
// event's picture under the minute.
#include <kit/ui/TableViewCell.h>

class liveScoreEvent;

class liveScoreControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit liveScoreControllerCell(const QString &reuseIdentifier);

    // 22 points on the phone, 40 on the tablet; a club event's row is twice that.
    static double baseHeight();
    static double rowHeight(const liveScoreEvent &event);

    kit::ImageView *teamEmblemImageView() const { return m_teamEmblemImageView; }
    kit::Label *minuteLabel() const { return m_minuteLabel; }
    kit::Label *textLabel() override { return m_textLabel; }
    kit::Label *detailTextLabel() override { return m_detailTextLabel; }
    kit::ImageView *imageView() override { return m_imageView; }
    kit::View *separator() const { return m_separator; }

    void setCellContent(const liveScoreEvent &event);

private:
    void makeSeparator(double rowHeight);

    kit::ImageView *m_teamEmblemImageView { nullptr };
    kit::Label *m_minuteLabel { nullptr };
    kit::Label *m_textLabel { nullptr };
    kit::Label *m_detailTextLabel { nullptr };
    kit::ImageView *m_imageView { nullptr };
    kit::View *m_separator { nullptr };
};
