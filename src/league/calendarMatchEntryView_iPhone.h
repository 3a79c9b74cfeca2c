#pragma once
// The one-fixture band of the phone, 67 points high.
#include "league/calendarMatchEntryView.h"

class calendarMatchEntryView_iPhone : public calendarMatchEntryView {
    Q_OBJECT
public:
    calendarMatchEntryView_iPhone();

    void setContent(const Match &match) override;

protected:
    void layoutSubviews() override;
};
