#pragma once
// Told by the week switcher which week the user chose with its arrows.
class calendarChangeWeekView;

class calendarChangeWeekViewDelegate {
public:
    virtual ~calendarChangeWeekViewDelegate() = default;

    // Called on every arrow tap, also when the week stayed at 1 or at the
    // last week of the season.
    virtual void calendarWeekChanger(calendarChangeWeekView *changer, int week) = 0;
};
