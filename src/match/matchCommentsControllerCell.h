#pragma once
// A commentary row: the minute at the top of a grey column on the left, the
// comment's text, of any length, beside it.
#include <kit/ui/TableViewCell.h>

class matchCommentsEvent;

class matchCommentsControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit matchCommentsControllerCell(const QString &reuseIdentifier);

    // 70 points on the phone, 120 on the tablet.
    static double minuteWidth();
    // The system font of 15 points on the phone, 18 on the tablet.
    static kit::Font textFont();

    kit::Label *minuteLabel() const { return m_minuteLabel; }
    kit::Label *textLabel() override { return m_textLabel; }
    kit::View *separator() const { return m_separator; }

    void setCellContent(const matchCommentsEvent &event);

protected:
    void layoutSubviews() override;

private:
    void makeSeparator();

    kit::Label *m_minuteLabel { nullptr };
    kit::Label *m_textLabel { nullptr };
    kit::View *m_separator { nullptr };
};
