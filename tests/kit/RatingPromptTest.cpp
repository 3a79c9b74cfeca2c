/*
 * Checks when the rating question comes up and what each answer does. The fixture replaces the
 * clock, the network check, the question itself and the opening of links, so that days pass at
 * once and answers come without a user. A use is counted in the background and reported by a
 * signal carrying whether the question was asked; the helper waits for that signal before the next
 * step. Counts, dates and answers live in the preferences, which are cleared before each test.
 */
#include "kit/foundation/Dates.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/media/URLOpener.h"
#include "kit/sim/RatingPrompt.h"
#include "kit/ui/AlertView.h"
#include "support/UIDriver.h"

#include <QApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using kit::RatingPrompt;
// The clock and the stored dates count in seconds.
constexpr qint64 Day = 24 * 60 * 60;
constexpr qint64 Start = 1767225600; // 2026-01-01

class RatingPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The prompt is a shared object with stored state, so a count or an answer left by an
        // earlier test would shift every threshold here.
        for (const QString &key : { RatingPrompt::firstUseDateKey(), RatingPrompt::useCountKey(), RatingPrompt::currentVersionKey(),
                 RatingPrompt::ratedCurrentVersionKey(), RatingPrompt::declinedToRateKey(), RatingPrompt::reminderRequestDateKey() })
            kit::UserDefaults::standard().remove(key);
        kit::Dates::setNowForTesting(Start);
        prompt.configure(QStringLiteral("Kaldo"), QStringLiteral("itms-apps://store.example/app/review?id=%1"), 700123456, QStringLiteral("1.0"));
        prompt.setPresenter([this](const QString &name, RatingPrompt::Answer answer) {
            askedFor << name;
            answer(nextChoice);
        });
        prompt.setReachabilityCheck([this] {
            // The flag stays set once any check has run on the main thread, so one look at the end
            // covers all uses.
            countedOnMainThread = countedOnMainThread || QThread::currentThread() == qApp->thread();
            return reachable;
        });
        kit::URLOpener::setHandler([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override
    {
        // These handlers capture the fixture, and the shared objects outlive it, so they must be
        // removed before it is destroyed.
        prompt.setPresenter({});
        prompt.setReachabilityCheck({});
        kit::URLOpener::setHandler({});
        kit::Dates::clearNowForTesting();
    }

    // Counts one use and tells whether the question came up. One spy sees
    // every count, so a count that comes late on a busy machine is waited
    // for and never taken for the next one's.
    bool use(bool canPrompt = true, bool foreground = false)
    {
        // The number of signals seen so far fixes which one belongs to this use: with three
        // already counted, the fourth is awaited and read at index 3.
        const qsizetype expected = counted.size() + 1;
        foreground ? prompt.appEnteredForeground(canPrompt) : prompt.appLaunched(canPrompt);
        EXPECT_TRUE(UIDriver::runUntil([&] { return counted.size() >= expected; }, 20000));
        return counted.size() >= expected && counted.at(expected - 1).first().toBool();
    }
    // Uses the app n times; true when any of them asked.
    bool useTimes(int n)
    {
        bool asked = false;
        for (int i = 0; i < n; ++i)
            asked = use() || asked;
        return asked;
    }

    RatingPrompt &prompt = RatingPrompt::shared();
    // The spy takes the address of the prompt, so it has to be declared after that reference.
    QSignalSpy counted { &prompt, &RatingPrompt::useCounted };
    // Read at the moment of asking, so a test sets it before the use that should bring the
    // question.
    RatingPrompt::Choice nextChoice { RatingPrompt::Choice::RemindLater };
    bool reachable { true };
    bool countedOnMainThread { false };
    QStringList askedFor;
    QStringList opened;
};

TEST_F(RatingPromptTest, AsksOnlyAfterMoreThanTwentyUses)
{
    EXPECT_FALSE(use());
    // The date condition is met from here on, which leaves the number of uses as the only thing
    // holding the question back.
    kit::Dates::advanceNowForTesting(31 * Day);
    EXPECT_FALSE(useTimes(19)); // 20 uses
    EXPECT_TRUE(use(true, true)); // the 21st, coming to the foreground
    EXPECT_EQ(askedFor, QStringList { QStringLiteral("Kaldo") });
    EXPECT_FALSE(countedOnMainThread);
}

TEST_F(RatingPromptTest, AsksOnlyThirtyDaysAfterTheFirstUse)
{
    EXPECT_FALSE(useTimes(25));
    // The uses are already enough at 26, so only the date decides: one second short of 30 days is
    // too early, and exactly 30 days is enough.
    kit::Dates::advanceNowForTesting(30 * Day - 1);
    EXPECT_FALSE(use());
    kit::Dates::advanceNowForTesting(1);
    EXPECT_TRUE(use());
}

TEST_F(RatingPromptTest, NeverAsksWhileUnreachableOrNotAllowed)
{
    useTimes(21);
    kit::Dates::advanceNowForTesting(31 * Day);
    reachable = false;
    EXPECT_FALSE(use());
    reachable = true;
    EXPECT_FALSE(use(false));
    // Uses and date are both satisfied, so it was the missing network and then the caller's
    // refusal that kept the question away.
    EXPECT_TRUE(prompt.ratingConditionsHaveBeenMet());
    EXPECT_TRUE(askedFor.isEmpty());
}

TEST_F(RatingPromptTest, RemindsAfterOneDay)
{
    useTimes(21);
    kit::Dates::advanceNowForTesting(31 * Day);
    nextChoice = RatingPrompt::Choice::RemindLater;
    EXPECT_TRUE(use());
    // The day counts from the moment of the answer. One second before it is over the prompt stays
    // silent, and at exactly one day it asks again.
    kit::Dates::advanceNowForTesting(Day - 1);
    EXPECT_FALSE(use());
    kit::Dates::advanceNowForTesting(1);
    EXPECT_TRUE(use());
}

TEST_F(RatingPromptTest, RatingOpensTheReviewPageAndEndsTheQuestions)
{
    useTimes(21);
    kit::Dates::advanceNowForTesting(31 * Day);
    nextChoice = RatingPrompt::Choice::Rate;
    EXPECT_TRUE(use());
    // The app's number takes the place of %1 in the configured address.
    EXPECT_EQ(opened, QStringList { QStringLiteral("itms-apps://store.example/app/review?id=700123456") });
    kit::Dates::advanceNowForTesting(60 * Day);
    // Even 60 days later the question stays away, so rating is remembered and not merely
    // postponed.
    EXPECT_FALSE(use());
}

TEST_F(RatingPromptTest, TheQuestionIsAnAlertWhoseRateButtonOpensTheReviewPage)
{
    // An empty presenter brings back the built-in alert, which this test needs to see.
    prompt.setPresenter({});
    useTimes(21);
    kit::Dates::advanceNowForTesting(31 * Day);
    EXPECT_TRUE(use());
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), QStringLiteral("Rate Kaldo"));
    EXPECT_EQ(alert->buttonTitles(), (QStringList { QStringLiteral("No, Thanks"), QStringLiteral("Rate Kaldo"), QStringLiteral("Remind me later") }));
    // Index 1 is "Rate Kaldo" in the list above, and dismissing without animation lets the result
    // be checked on the next line.
    alert->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(opened, QStringList { QStringLiteral("itms-apps://store.example/app/review?id=700123456") });
}

TEST_F(RatingPromptTest, ANewVersionStartsTheCountsAgain)
{
    useTimes(21);
    kit::Dates::advanceNowForTesting(31 * Day);
    nextChoice = RatingPrompt::Choice::Decline;
    EXPECT_TRUE(use());
    // The same version does not ask again after a refusal.
    EXPECT_FALSE(use());

    prompt.configure(QStringLiteral("Kaldo"), QStringLiteral("itms-apps://store.example/app/review?id=%1"), 700123456, QStringLiteral("1.1"));
    // The first use under 1.1 restarts the record: the count becomes 1 and the first-use date
    // moves to the present day, 31 days after the start.
    EXPECT_FALSE(use());
    EXPECT_EQ(kit::UserDefaults::standard().integer(RatingPrompt::useCountKey()), 1);
    EXPECT_EQ(kit::UserDefaults::standard().integer(RatingPrompt::firstUseDateKey()), Start + 31 * Day);
    kit::Dates::advanceNowForTesting(31 * Day);
    // One use came before the jump, so the twentieth here is the 21st of this version, and only
    // that one asks.
    EXPECT_TRUE(useTimes(20)); // the declined answer belonged to the old version
}

} // namespace
