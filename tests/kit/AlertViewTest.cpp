/*
 * Checks the queue of alerts, their calls to a delegate and their end with the process.
 * AlertView::show takes over an alert and keeps one at a time on screen; a tapped button reports
 * to the delegate and lets the next alert up. The last two cases belong together: one leaves two
 * alerts up in a window that is never deleted, and the other runs that case alone in a child
 * process and judges how it ended.
 */
#include "kit/ui/AlertView.h"
#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kit;

namespace {
class Recorder : public AlertViewDelegate {
public:
    // One recorder serves several alerts, so the tag is noted to tell which of them was tapped.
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
    // Cancel has index 0 and the other buttons follow, so OK is 1. Tapping OK here and Cancel on
    // the second alert gives the clicks {2, 1} and {3, 0}.
    auto first = std::make_unique<AlertView>(QString(), QStringLiteral("Call?"), &recorder, QStringLiteral("Cancel"),
                                             QStringList { QStringLiteral("OK") });
    first->setTag(2);
    auto second = std::make_unique<AlertView>(QStringLiteral("Title"), QStringLiteral("Second"), &recorder, QStringLiteral("Cancel"));
    second->setTag(3);
    // Both pointers are empty after the moves, so from here on the alerts are reached through the
    // driver.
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
        // The recorder ends with this block while its alert is still up. The alert has to notice
        // that, and the tap below must dismiss it without a call.
        Recorder gone;
        AlertView::show(std::make_unique<AlertView>(QStringLiteral("T"), QStringLiteral("M"), &gone, QStringLiteral("OK")));
    }
    EXPECT_TRUE(driver.tapAlertButton(0));
    EXPECT_EQ(driver.visibleAlert(), nullptr);
}

// Run on its own (as every case is) this process ends with an alert on
// screen and another queued behind it, in a window that lives until the
// process ends, as the device's window does: the process must end cleanly.
TEST(AlertViewAtExit, AlertsLeftUpWhenTheProcessEnds)
{
    auto window = std::make_unique<Window>();
    window->makeKeyAndVisible();
    AlertView::show(std::make_unique<AlertView>(QStringLiteral("T"), QStringLiteral("Shown"), nullptr, QStringLiteral("OK")));
    AlertView::show(std::make_unique<AlertView>(QStringLiteral("T"), QStringLiteral("Queued"), nullptr, QStringLiteral("OK")));
    // The list counts the alert on screen as well as the one waiting behind it.
    ASSERT_EQ(AlertView::queuedAlerts().size(), 2);
    EXPECT_EQ(AlertView::visibleAlert()->parentWidget(), window.get());
    EXPECT_TRUE(UIDriver::runUntil([&] { return AlertView::visibleAlert()->isVisible(); }));
    // Never deleted: the window is still there when the application goes.
    window.release();
}

TEST(AlertView, AlertsStillUpWhenTheApplicationGoesEndTheProcessCleanly)
{
    QProcess child;
    // Starts this same test program again with a filter for one case, so a crash at its end hits
    // the child and not this run.
    child.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=AlertViewAtExit.AlertsLeftUpWhenTheProcessEnds") });
    ASSERT_TRUE(child.waitForFinished(20000));
    const QByteArray output = child.readAllStandardOutput();
    // NormalExit rules out a crash and code 0 a failed check. The line in the output shows that
    // the filter matched a test, since a run that matches none can also end with 0.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
