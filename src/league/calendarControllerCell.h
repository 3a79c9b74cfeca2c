#pragma once
// A fixture row: the one-fixture band of the device as the cell's content.
#include <kit/ui/TableViewCell.h>

class Match;
class calendarMatchEntryView;

class calendarControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    // The band's height: 124 on the tablet, 67 on the phone.
    static double bandHeight();

    explicit calendarControllerCell(Style style = Style::Default, const QString &reuseIdentifier = {});

    void setCellContent(const Match &match);
    calendarMatchEntryView *view() const { return m_view; }

protected:
    void layoutSubviews() override;

private:
    calendarMatchEntryView *m_view { nullptr };
};
