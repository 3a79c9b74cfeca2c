/*
 * Builds the week switcher by itself, outside any screen, and checks which week it takes from the
 * stored defaults, what an arrow tap sets off and where its parts sit on each device. The value
 * under NSDefaultsWeekNumberKey links the steps: a test writes it, builds the view, and reads it
 * back after a tap. Taps enter through the buttons and come out at a mock delegate and in the same
 * defaults. Defaults and device profile outlive a single test, so the fixture puts them back.
 */
#include "league/calendarChangeWeekView.h"
#include "league/calendarChangeWeekViewDelegate.h"

#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"

#include <kit/foundation/Strings.h>
#include <kit/foundation/UserDefaults.h>
#include <kit/ui/Application.h>
#include <kit/ui/Button.h>
#include <kit/ui/Device.h>
#include <kit/ui/Label.h>

#include "support/QtPrinters.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Used inside a StrictMock, so a call with another view or week, or a second call for one tap,
// fails the test.
class MockWeekDelegate : public calendarChangeWeekViewDelegate {
public:
    MOCK_METHOD(void, calendarWeekChanger, (calendarChangeWeekView *, int), (override));
};

// Returned by reference, so that what a test writes reaches the store the view reads.
kit::UserDefaults &defaults()
{
    return KaldoAppDelegate::sharedUserDefaults();
}

// Goes through the localized format instead of a fixed text; for week 5 the arguments are "5" and
// "44".
QString weekText(int week)
{
    return kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"),
        { QString::number(week), QString::number(TOTAL_SEASON_WEEK_COUNT) });
}

class WeekSwitcher : public ::testing::Test {
protected:
    void SetUp() override { defaults().remove(NSDefaultsWeekNumberKey); }
    void TearDown() override
    {
        defaults().remove(NSDefaultsWeekNumberKey);
        // The layout test leaves the shared device as a tablet, and the next test would start with
        // that.
        kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    }
};

} // namespace

// Weeks run from 1 to 44. 45, 0, -3 and text without a number are shown as week 1, while the text
// "7" is converted and shown as 7.
TEST_F(WeekSwitcher, AStoredWeekOutsideTheSeasonShowsWeekOneAndStaysStored)
{
    const struct {
        const char *name;
        QVariant stored;
        int shown;
    } cases[] = {
        { "missing", QVariant(), 1 },
        { "45", 45, 1 },
        { "0", 0, 1 },
        { "-3", -3, 1 },
        { "text 7", QStringLiteral("7"), 7 },
        { "text", QStringLiteral("abc"), 1 },
        { "44", 44, 44 },
        { "1", 1, 1 },
    };
    for (const auto &c : cases) {
        defaults().setObject(NSDefaultsWeekNumberKey, c.stored);
        calendarChangeWeekView view;
        EXPECT_EQ(view.weekNumber(), c.shown) << c.name;
        EXPECT_EQ(view.weekNumberLabel()->text(), weekText(c.shown)) << c.name;
        // The correction lives in the view alone: after 45 is shown as 1, the store must still say
        // 45.
        EXPECT_EQ(defaults().object(NSDefaultsWeekNumberKey), c.stored) << c.name;
    }
}

// A left tap on week 1 and a right tap on week 44 keep the number, yet they store and report it
// like any other tap.
TEST_F(WeekSwitcher, EveryArrowTapStoresTellsAndShowsTheWeekAlsoAtTheEnds)
{
    const struct {
        const char *name;
        int start;
        int tag;
        int week;
    } cases[] = {
        { "left on 5", 5, calendarChangeWeekView::LeftButtonTag, 4 },
        { "right on 5", 5, calendarChangeWeekView::RightButtonTag, 6 },
        { "left on 1", 1, calendarChangeWeekView::LeftButtonTag, 1 },
        { "right on 44", 44, calendarChangeWeekView::RightButtonTag, 44 },
    };
    for (const auto &c : cases) {
        defaults().setInteger(NSDefaultsWeekNumberKey, c.start);
        calendarChangeWeekView view;
        ::testing::StrictMock<MockWeekDelegate> delegate;
        view.setDelegate(&delegate);
        // The week is stored before the delegate hears of it, so a reload reads it back.
        EXPECT_CALL(delegate, calendarWeekChanger(&view, c.week)).WillOnce([&] {
            EXPECT_EQ(defaults().integer(NSDefaultsWeekNumberKey), c.week) << c.name;
        });
        // The tag picks the button and is then checked on it, so swapped tags would be noticed.
        kit::Button *arrow = c.tag == calendarChangeWeekView::LeftButtonTag ? view.leftBtn() : view.rightBtn();
        EXPECT_EQ(arrow->tag(), c.tag);
        arrow->sendActions(kit::ControlEvent::TouchUpInside);
        EXPECT_EQ(view.weekNumber(), c.week) << c.name;
        EXPECT_EQ(view.weekNumberLabel()->text(), weekText(c.week)) << c.name;
        ::testing::Mock::VerifyAndClearExpectations(&delegate);
    }
}

TEST_F(WeekSwitcher, ArrowsAndLabelFollowTheWidthOnEachDevice)
{
    const struct {
        const char *name;
        kit::Device::Profile profile;
        QSizeF size;
        // The right arrow keeps the left one's margin: 320 - 15 - 26 = 279 on the phone, 768 - 74
        // - 26 = 668 on the tablet. The label is centred in the height: (57 - 22) / 2 = 17.5.
        QRectF left, right, label;
        double fontSize;
        const char *leftPicture;
    } cases[] = {
        { "phone", kit::Device::Profile::Phone, { 320, 42 }, { 15, 8, 26, 26 }, { 279, 8, 26, 26 }, { 0, 12, 320, 18 }, 18,
            "images.bundle/button-left.png" },
        { "tablet", kit::Device::Profile::Tablet, { 768, 57 }, { 74, 15, 26, 26 }, { 668, 15, 26, 26 }, { 0, 17.5, 768, 22 }, 22,
            "images.bundle/button-left@1x.png" },
        { "tablet landscape", kit::Device::Profile::Tablet, { 1024, 57 }, { 74, 15, 26, 26 }, { 924, 15, 26, 26 }, { 0, 17.5, 1024, 22 }, 22,
            "images.bundle/button-left@1x.png" },
    };
    for (const auto &c : cases) {
        kit::Device::currentDevice().setProfile(c.profile);
        calendarChangeWeekView view;
        // The size arrives after construction, so the layout has to follow a change of frame.
        view.setFrame(QRectF(QPointF(0, 0), c.size));
        EXPECT_EQ(view.backgroundColor(), kit::Color::rgb(240, 240, 240)) << c.name;
        EXPECT_EQ(view.leftBtn()->frame(), c.left) << c.name;
        EXPECT_EQ(view.rightBtn()->frame(), c.right) << c.name;
        EXPECT_EQ(view.weekNumberLabel()->frame(), c.label) << c.name;
        EXPECT_EQ(view.weekNumberLabel()->font().pointSize(), c.fontSize) << c.name;
        // Both pictures exist for the device and are the ones the arrows show.
        const kit::Image left = kit::Image::named(QString::fromLatin1(c.leftPicture));
        // Without this, two missing pictures could pass as equal below.
        ASSERT_FALSE(left.isNull()) << c.name;
        EXPECT_EQ(view.leftBtn()->image().toQImage(), left.toQImage()) << c.name;
        QString rightPicture = QString::fromLatin1(c.leftPicture);
        rightPicture.replace(QStringLiteral("-left"), QStringLiteral("-right"));
        const kit::Image right = kit::Image::named(rightPicture);
        ASSERT_FALSE(right.isNull()) << c.name;
        // If both names led to one picture, mixed-up arrows would go unnoticed.
        EXPECT_NE(right.toQImage(), left.toQImage()) << c.name;
        EXPECT_EQ(view.rightBtn()->image().toQImage(), right.toQImage()) << c.name;
        EXPECT_EQ(view.weekNumberLabel()->textAlignment(), kit::TextAlignment::Center) << c.name;
        // Compares pointers in order, so an extra subview or another stacking fails too.
        EXPECT_EQ(view.subviews(), (QList<kit::View *> { view.leftBtn(), view.rightBtn(), view.weekNumberLabel() })) << c.name;
    }
}
