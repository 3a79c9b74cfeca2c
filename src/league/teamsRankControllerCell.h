#pragma once
// A row of the league table: one club's line, a point shorter than the row
// so the rows stand apart.
#include <kit/ui/TableViewCell.h>

class teamsRankEntryView;
class teamsRankPosition;

class teamsRankControllerCell : public kit::TableViewCell {
    Q_OBJECT
public:
    explicit teamsRankControllerCell(Style style = Style::Default, const QString &reuseIdentifier = {});

    // Shows the row; the first three positions (by the integer value of
    // `rank`) are bold in every column, the others regular.
    void setContent(const teamsRankPosition &position);
    teamsRankEntryView *view() const { return m_view; }

protected:
    void layoutSubviews() override;

private:
    teamsRankEntryView *m_view { nullptr };
};
