#include "kit/ui/AlertView.h"
#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {
class Recorder : public AlertViewDelegate {
public:
    QList<QPair<int, int>> clicks; // tag, index
    void clickedButtonAtIndex(AlertView *alert, int index) override { clicks.append({ alert->tag(), index }); }
};
} // namespace

TEST(AlertView, TellsTheButtonIndexAndShowsQueuedAlertsOneAtATime)
{
    Window window;
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    Recorder recorder;
    auto first = std::make_unique<AlertView>(QString(), QStringLiteral("Call?"), &recorder, QStringLiteral("Cancel"),
                                             QStringList { QStringLiteral("OK") });
    first->setTag(2);
    auto second = std::make_unique<AlertView>(QStringLiteral("Title"), QStringLiteral("Second"), &recorder, QStringLiteral("Cancel"));
    second->setTag(3);
    AlertView::show(std::move(first));
    AlertView::show(std::move(second));

    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->message(), QStringLiteral("Call?"));
    EXPECT_EQ(driver.visibleAlert()->buttonTitles(), QStringList({ QStringLiteral("Cancel"), QStringLiteral("OK") }));
    ASSERT_TRUE(driver.tapAlertButton(1));
    ASSERT_NE(driver.visibleAlert(), nullptr);
    EXPECT_EQ(driver.visibleAlert()->message(), QStringLiteral("Second"));
    ASSERT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(driver.visibleAlert(), nullptr);
    EXPECT_EQ(recorder.clicks, (QList<QPair<int, int>> { { 2, 1 }, { 3, 0 } }));
}

TEST(AlertView, ADelegateThatWentAwayIsNotCalled)
{
    Window window;
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    {
        Recorder gone;
        AlertView::show(std::make_unique<AlertView>(QStringLiteral("T"), QStringLiteral("M"), &gone, QStringLiteral("OK")));
    }
    EXPECT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(driver.visibleAlert(), nullptr);
}
