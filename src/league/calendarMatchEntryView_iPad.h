#pragma once
// The one-fixture band of the tablet, 124 points high.
#include "league/calendarMatchEntryView.h"

class calendarMatchEntryView_iPad : public calendarMatchEntryView {
    Q_OBJECT
public:
    calendarMatchEntryView_iPad();

    void setContent(const Match &match) override;

protected:
    void layoutSubviews() override;
};
