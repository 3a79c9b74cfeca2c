#pragma once
// The week switcher above the fixtures: a left and a right arrow around
// "week n of 44". The week is kept in the preferences, written on every
// arrow tap, so the calendar opens on the week last chosen.
#include <kit/ui/View.h>

class calendarChangeWeekViewDelegate;

namespace kit {
class Button;
class Label;
}

class calendarChangeWeekView : public kit::View {
    Q_OBJECT
public:
    enum ButtonTag { LeftButtonTag = 1, RightButtonTag = 2 };

    // Reads the stored week; a missing one, or one outside the season,
    // shows week 1 (and is left as it is in the preferences).
    calendarChangeWeekView();
    ~calendarChangeWeekView() override;

    int weekNumber() const { return m_weekNumber; }
    kit::Label *weekNumberLabel() const { return m_weekNumberLabel; }
    kit::Button *leftBtn() const { return m_leftBtn; }
    kit::Button *rightBtn() const { return m_rightBtn; }
    calendarChangeWeekViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(calendarChangeWeekViewDelegate *delegate) { m_delegate = delegate; }

    // The arrows' action.
    void btnDidPress(kit::Button *button);

protected:
    void layoutSubviews() override;

private:
    void updateWeekNumberLabel();

    int m_weekNumber { 1 };
    kit::Label *m_weekNumberLabel { nullptr };
    kit::Button *m_leftBtn { nullptr };
    kit::Button *m_rightBtn { nullptr };
    calendarChangeWeekViewDelegate *m_delegate { nullptr };
};
