// The comment composer on a navigation stack against the sample server: the
// Send rule, the 2.0 s delayed send with its progress bar, the outcomes of
// the server's answers, and the sending state's end in every case.
#include "CommentFixture.h"

#include "account/userLoginController.h"
#include "league/Match.h"
#include "league/Team.h"
#include "match/chatNewMessageController.h"

#include "support/QtPrinters.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/SecureStore.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Animation.h>
#include <kit/ui/BarButton.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/ProgressView.h>
#include <kit/ui/TextView.h>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace {

// Takes the composer from opening through editing and the delayed send to the server's answer, and
// checks the screen, the posted bodies and the notification at each stage. open() creates and
// pushes a composer, type() and tapSend() act on it, and composerTimer() finds its running clocks
// so that a test can step them. The notification count and the server's record add up over a test,
// so loops compare them with running totals. Faults and accounts are set up before the send they
// are meant to affect. The two parameterized suites reuse the same fixture with a table of devices
// and a table of refusals.
class chatNewMessageControllerTest : public CommentScreenFixture {
protected:
    chatNewMessageControllerTest()
    {
        // The observer is registered under this fixture's address and its lambda writes to a
        // member, so the destructor has to remove it; otherwise a later notification would reach a
        // destroyed object.
        kit::NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("NSNotificationMessageDidSent"),
            [this](const kit::Notification &) { ++sentNotifications; });
    }
    ~chatNewMessageControllerTest() override { kit::NotificationCenter::defaultCenter().removeObserver(this); }

    // With the defaults this opens an empty new comment on a finished match. Text and recipient
    // are set before the push, as for a reply, so the composer has them when it appears.
    void open(const char *matchId = finishedMatchId, const QString &text = {}, const QString &recepient = {})
    {
        composer = kit::ViewController::create<chatNewMessageController>(match(matchId), club());
        if (!text.isEmpty())
            composer->setText(text);
        composer->setRecepient(recepient);
        push(composer);
    }
    bool sendEnabled() const { return composer->sendButton()->isEnabled(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on to
    // its next line.
    void tapSend() { ASSERT_TRUE(driver.tapRightBarButton(navigation.get())); }
    // Inserts the whole string at once as an edit, which is what switches Send on. Text given
    // through setText() before the screen opens does not do that.
    void type(const QString &text) { composer->message()->insertText(text); }
    int addCommentCount() { return int(taskBodies(QStringLiteral("addComment")).size()); }
    // The composer is back to idle: no bar, no timer, no send pending.
    void expectIdle()
    {
        EXPECT_EQ(composer->navigationItem()->titleView(), nullptr);
        EXPECT_FALSE(composer->isSending());
    }
    // The composer's running timer of that interval: the bar's ticks
    // (0.01 s) or the delayed send (2.0 s), for a test to step them.
    kit::Timer *composerTimer(double seconds) const
    {
        // The intervals are compared exactly, so the argument must be the same number the composer
        // gave its timer. A stopped timer may still be a child object, hence isValid(); with no
        // match the result is null.
        for (kit::Timer *timer : composer->findChildren<kit::Timer *>())
            if (timer->isValid() && timer->interval() == seconds)
                return timer;
        return nullptr;
    }
    // Past the 2.0 s a send waits for: nothing can be waited for when
    // nothing must happen.
    void waitPastTheSendDelay() { QTest::qWait(2400); }

    std::shared_ptr<chatNewMessageController> composer;
    int sentNotifications { 0 };
};

// The limit counts UTF-16 units and governs Send alone: text that is too long still goes into the
// editor unchanged.
TEST_F(chatNewMessageControllerTest, SendIsOnForOneTo511Utf16UnitsAndTypingIsNeverRefused)
{
    open();
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(composer->title(), localized("UIViewControllerNewMessageTitle"));
    EXPECT_EQ(composer->sendButton()->title(), localized("UIBarButtonItemLocalizedStringSend"));
    EXPECT_EQ(composer->sendButton()->style(), kit::BarButtonItem::Style::Plain);
    EXPECT_TRUE(composer->message()->isFirstResponder());

    typeKeys(composer->message(), QStringLiteral("a"));
    EXPECT_TRUE(sendEnabled());
    // Removing the one letter brings the length back to 0, and Send must go off again.
    typeKey(composer->message(), Qt::Key_Backspace);
    EXPECT_EQ(composer->message()->text(), QString());
    EXPECT_FALSE(sendEnabled());

    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    // The face rows tell units from characters: 255 faces and a letter make 2 x 255 + 1 = 511
    // units and pass, while 256 faces are 512 units and do not, although both rows have 256
    // characters.
    const struct { const char *name; QString text; bool enabled; } cases[] = {
        { "511 letters", QString(511, QLatin1Char('x')), true },
        { "512 letters", QString(512, QLatin1Char('x')), false },
        { "255 faces and a letter", face.repeated(255) + QLatin1Char('a'), true },
        { "256 faces", face.repeated(256), false },
        { "one face", face, true },
    };
    for (const auto &c : cases) {
        // Each round starts from an empty text, so the length tested is that of the row alone.
        composer->setText(QString());
        type(c.text);
        EXPECT_EQ(composer->message()->text(), c.text) << c.name;
        EXPECT_EQ(sendEnabled(), c.enabled) << c.name;
    }
}

// The prefilled text has 13 units, well within the limit, so it is the missing edit and not the
// length that keeps Send off.
TEST_F(chatNewMessageControllerTest, AReplyOpensWithItsTextAndSendOffUntilTheFirstEdit)
{
    open(finishedMatchId, QStringLiteral("Harbour Fan, "), QStringLiteral("42"));
    EXPECT_EQ(composer->message()->text(), QStringLiteral("Harbour Fan, "));
    EXPECT_FALSE(sendEnabled());
    // Phone: below the status bar and the navigation bar, down to the
    // keyboard's top.
    EXPECT_EQ(composer->message()->convertRectToView(composer->message()->bounds(), &window), QRectF(0, 20 + 44, 320, 480 - 216 - 20 - 44));
    typeKeys(composer->message(), QStringLiteral("hi"));
    EXPECT_TRUE(sendEnabled());
}

// One device with the frames expected on it, in window coordinates. The view reaches the bottom of
// the window, while the text ends where the keyboard begins.
struct ComposerLayout {
    const char *name;
    kit::Device::Profile profile;
    // The screen's view and its text in the window: below the status bar
    // (20) and the navigation bar (44), the text down to the keyboard.
    QRectF view;
    QRectF text;
    // GoogleTest finds this friend by the argument's type and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const ComposerLayout &c, std::ostream *os) { *os << c.name; }
};

class chatNewMessageControllerLayout : public chatNewMessageControllerTest, public ::testing::WithParamInterface<ComposerLayout> { };

// Follows one reply from opening to the start of the send. The steps build on each other: Send is
// off at first, a single key turns it on, and the tap turns it off again and swaps the title for
// the bar.
TEST_P(chatNewMessageControllerLayout, ShowsTheReplyIn16PointsAboveTheKeyboardUnderTheTitleAndSendThenTheBarInPlaceOfTheTitle)
{
    const ComposerLayout &layout = GetParam();
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    open(finishedMatchId, QStringLiteral("Quayside Rover, "), QStringLiteral("77"));

    // The screen shows its white view and the text in it, nothing else.
    const auto shown = [](const char *className, const QRectF &f) {
        // Writes a frame the way the driver lists it, with one decimal. The phone's text becomes
        // "kit::TextView (0.0, 64.0, 320.0 x 200.0)".
        return QStringLiteral("%1 (%2, %3, %4 x %5)").arg(QLatin1String(className)).arg(f.x(), 0, 'f', 1).arg(f.y(), 0, 'f', 1)
            .arg(f.width(), 0, 'f', 1).arg(f.height(), 0, 'f', 1);
    };
    // The lists are compared in order, with the text before the view that holds it, so an
    // additional visible view would fail here too.
    EXPECT_EQ(driver.layoutOf(composer->view()), (QStringList { shown("kit::TextView", layout.text), shown("kit::View", layout.view) }));
    EXPECT_EQ(composer->view()->backgroundColor(), kit::Color::whiteColor());
    auto *text = qobject_cast<kit::TextView *>(driver.findView("kit::TextView"));
    ASSERT_EQ(text, composer->message());
    EXPECT_EQ(text->text(), QStringLiteral("Quayside Rover, "));
    // The editor draws the text in the system font of 16 points.
    auto *editor = text->findChild<QPlainTextEdit *>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->font(), kit::Font::systemFont(16).toQFont());
    EXPECT_TRUE(text->isFirstResponder());

    // The bar: the title in the middle, Send on the right, off until an edit.
    kit::NavigationBar *bar = navigation->navigationBar();
    kit::View *title = driver.findView("kit::Label", localized("UIViewControllerNewMessageTitle"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(bar->isAncestorOf(title));
    auto *send = qobject_cast<kit::BarButton *>(driver.findView("kit::BarButton", localized("UIBarButtonItemLocalizedStringSend")));
    ASSERT_TRUE(send);
    EXPECT_TRUE(bar->isAncestorOf(send));
    const QRectF sendFrame = send->convertRectToView(send->bounds(), &window);
    // Send must begin right of the middle: beyond 160 on the phone and beyond 384 on the tablet.
    EXPECT_GT(sendFrame.left(), window.frame().width() / 2);
    EXPECT_EQ(send->item()->style(), kit::BarButtonItem::Style::Plain);
    EXPECT_FALSE(send->isEnabled());
    typeKeys(text, QStringLiteral("!"));
    EXPECT_TRUE(send->isEnabled());

    // Sending: the bar, empty, where the title was; Send off.
    tapSend();
    // No label with the title may be left, which shows that the bar replaces the title instead of
    // lying over it.
    EXPECT_EQ(driver.findView("kit::Label", localized("UIViewControllerNewMessageTitle")), nullptr);
    auto *progress = qobject_cast<kit::ProgressView *>(driver.findView("kit::ProgressView"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(bar->isAncestorOf(progress));
    EXPECT_EQ(progress->style(), kit::ProgressView::Style::Bar);
    // Read straight after the tap, before the bar's clock has ticked.
    EXPECT_EQ(progress->progress(), 0.0f);
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(text->text(), QStringLiteral("Quayside Rover, !"));
}

// The phone leaves 480 - 64 = 416 for the view and 416 - 216 = 200 for the text above the
// keyboard. The tablet leaves 1024 - 64 = 960 and 960 - 264 = 696.
INSTANTIATE_TEST_SUITE_P(Devices, chatNewMessageControllerLayout,
    ::testing::Values(ComposerLayout { "Phone", kit::Device::Profile::Phone, QRectF(0, 64, 320, 416), QRectF(0, 64, 320, 416 - 216) },
        ComposerLayout { "Tablet", kit::Device::Profile::Tablet, QRectF(0, 64, 768, 960), QRectF(0, 64, 768, 960 - 264) }),
    [](const auto &info) { return std::string(info.param.name); });

// Sends a new comment and then a reply. Both must wait, post once, close the composer and notify
// once; they differ in the pid field, which a new comment leaves out altogether.
TEST_F(chatNewMessageControllerTest, SendShowsTheBarAndPostsTwoSecondsLaterThenClosesAndTellsTheBoard)
{
    signIn();
    const QString answered = QString::fromLatin1(finishedMatchId) + QStringLiteral("0101");
    const struct { const char *name; QString recepient; QString tail; } cases[] = {
        { "new comment", QString(), QString() },
        { "reply", answered, QStringLiteral("&pid=") + answered },
    };
    // Counts the sends over both rounds, because neither the server's record nor the notification
    // count is reset between them.
    int sent = 0;
    for (const auto &c : cases) {
        open(finishedMatchId, QString(), c.recepient);
        // The spaces and the ampersand test the encoding: a bare & in the body would end the
        // comment field early.
        type(QStringLiteral("Hello & goodbye"));
        QElapsedTimer clock;
        // Started before the tap, so the time measured covers the whole wait.
        clock.start();
        tapSend();
        EXPECT_FALSE(sendEnabled()) << c.name;
        EXPECT_TRUE(qobject_cast<kit::ProgressView *>(composer->navigationItem()->titleView())) << c.name;
        EXPECT_EQ(composer->progress()->style(), kit::ProgressView::Style::Bar);
        // The bar moves with its ticks (stepped here: a loaded machine
        // drops ticks of a 0.01 s timer); the send waits for its 2.0 s.
        kit::Timer *ticks = composerTimer(0.01);
        ASSERT_NE(ticks, nullptr) << c.name;
        for (int tick = 0; tick < 35; ++tick)
            ticks->fireNow();
        // 35 steps of 0.00289 make about 0.101, just past the limit; 34 would make 0.098.
        EXPECT_GT(composer->progress()->progress(), 0.1f) << c.name;
        EXPECT_NE(composerTimer(2.0), nullptr) << c.name;
        EXPECT_EQ(addCommentCount(), sent) << c.name;

        ASSERT_TRUE(waitForTaskCount(QStringLiteral("addComment"), ++sent, 30000)) << c.name;
        // Leaves 50 ms of room below the nominal 2.0 s. Together with the count checked before the
        // wait, it shows that the post was held back.
        EXPECT_GE(clock.elapsed(), 1950) << c.name;
        // arg() replaces only the lowest-numbered marker, here %1. To QString the escapes %20 and
        // %26 are markers too, and they survive because arg() is called just once; a second
        // chained call would overwrite %20.
        EXPECT_EQ(taskBodies(QStringLiteral("addComment")).last(),
            QStringLiteral("&task=addComment&fid=%1&tid=1&comment=Hello%20%26%20goodbye").arg(QString::fromLatin1(finishedMatchId)) + c.tail)
            << c.name;
        // Nothing here pops the screen, so reaching the root means that the composer closed itself
        // after the answer.
        ASSERT_TRUE(waitForTop(root.get(), 30000)) << c.name;
        EXPECT_EQ(sentNotifications, sent) << c.name;
        EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr) << c.name;
    }
}

// Steps the bar's clock by hand up to its end, then fires the delayed send and looks at the
// composer while the server is still holding back its answer.
TEST_F(chatNewMessageControllerTest, TheBarFillsTo0971OnThe336thTickAndStaysUntilTheAnswer)
{
    signIn();
    // The answer comes long after the bar is full.
    TaskFault slow;
    slow.delayMs = 8000;
    faultFor(QStringLiteral("addComment"), slow);
    open();
    type(QStringLiteral("Slow network"));
    tapSend();
    // These QPointers turn null if the composer deletes the object, so a bar or a timer that has
    // gone can be tested for without touching freed memory.
    const QPointer<kit::ProgressView> bar = composer->progress();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->progress(), 0.0f);
    // The composer's two clocks, stepped instead of waited for.
    const QPointer<kit::Timer> ticks = composerTimer(0.01);
    const QPointer<kit::Timer> send = composerTimer(2.0);
    ASSERT_TRUE(ticks);
    ASSERT_TRUE(send);

    // 336 steps of 0.00289, each summed as a double and kept as a float.
    float expected = 0;
    // After 335 ticks the bar is at about 0.968, still below 0.97, and the 336th takes it to about
    // 0.971. The limit is therefore checked before each tick and not after it.
    for (int tick = 1; tick <= 336; ++tick) {
        EXPECT_LT(bar->progress(), 0.97f) << "before tick " << tick;
        ticks->fireNow();
        // Repeats the addition step by step, because rounding to float after each one can give a
        // slightly different value from a single multiplication by 336.
        expected = float(double(expected) + 0.0028900000000000006);
        ASSERT_EQ(bar->progress(), expected) << "tick " << tick;
    }
    EXPECT_NEAR(expected, 0.971, 0.0005);
    // Full: the next tick stops the bar's clock and leaves the bar as it is.
    ASSERT_TRUE(ticks && ticks->isValid());
    ticks->fireNow();
    // A timer that has been deleted counts as stopped, just like one that is still there but no
    // longer valid.
    EXPECT_FALSE(ticks && ticks->isValid());
    EXPECT_EQ(bar->progress(), expected);

    // The send goes out; until its answer the bar stays full and on show.
    send->fireNow();
    // Returns when the server has the request. The answer is held back for 8 seconds, so the
    // checks below look at the composer between the two.
    ASSERT_TRUE(UIDriver::runUntil([&] { return addCommentCount() == 1; }, 10000));
    EXPECT_EQ(bar->progress(), expected);
    EXPECT_TRUE(composer->isSending());
    EXPECT_EQ(composer->navigationItem()->titleView(), bar.data());
}

// One way a send can fail: the account, match and scripted answer that bring it about, and the
// alert and screen that must follow.
struct Refusal {
    const char *name;
    // How this device stands with the server.
    enum { SignedOut, SignedIn, NoNickname } account;
    const char *matchId;
    // Without a fault the sample server answers by its own rules, from the account and the match.
    std::optional<TaskFault> fault;
    const char *title;
    const char *message;
    // True where the user has to sign in or complete the profile, so the account screen must open
    // above the composer.
    bool signInScreen;
};

void PrintTo(const Refusal &refusal, std::ostream *os)
{
    *os << refusal.name;
}

class chatNewMessageControllerRefusal : public chatNewMessageControllerTest, public ::testing::WithParamInterface<Refusal> { };

// Whatever the reason, a failed send must show its alert, send no notification, keep the text and
// return to idle with Send on, so that the user can try again without editing first.
TEST_P(chatNewMessageControllerRefusal, ShowsWhyKeepsTheTextAndLetsTheUserTryAgain)
{
    const Refusal &c = GetParam();
    if (c.account == Refusal::SignedIn)
        signIn();
    if (c.account == Refusal::NoNickname) {
        Accounts &accounts = server->accounts();
        // Registers this device with a copy of the fields of the sample account that has no
        // nickname, so the server knows the user but finds the profile incomplete.
        accounts.add(kit::DeviceIdentifier::identifier(), QString::fromLatin1(SampleSeason::barePassword),
            accounts.fields(QString::fromLatin1(SampleSeason::bareUdid)));
        kit::SecureStore::shared().setValue(QStringLiteral("password"), QString::fromLatin1(SampleSeason::barePassword));
        // The password must be stored before the composer sends; otherwise the request could go
        // out without it and be answered as signed out.
        kit::SecureStore::shared().waitForPendingWrites();
    }
    if (c.fault)
        faultFor(QStringLiteral("addComment"), *c.fault);
    open(c.matchId);
    type(QStringLiteral("Come on!"));
    tapSend();
    ASSERT_TRUE(UIDriver::runUntil([&] { return kit::AlertView::visibleAlert(); }, 5000));
    EXPECT_EQ(alertTexts(), (QStringList { localized(c.title), localized(c.message) }));
    EXPECT_EQ(sentNotifications, 0);
    EXPECT_EQ(composer->message()->text(), QStringLiteral("Come on!"));
    expectIdle();
    EXPECT_TRUE(sendEnabled());
    if (c.signInScreen) {
        ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<userLoginController *>(top()); }));
        // Above the composer, on the same stack.
        const auto stack = navigation->viewControllers();
        // With the sign-in screen last in the stack, the entry before it must be this same
        // composer, still holding the text to go back to.
        EXPECT_EQ(stack.at(stack.size() - 2), composer);
    } else {
        EXPECT_EQ(top(), composer.get());
    }
}

// The first three rows rely on the server's own rules, the others on scripted answers. With auth 0
// the sign-in alert must appear even though query is 1; with auth 1 and query 0 the message counts
// as not sent.
INSTANTIATE_TEST_SUITE_P(Answers, chatNewMessageControllerRefusal, ::testing::Values(
    Refusal { "not signed in", Refusal::SignedOut, CommentFixture::finishedMatchId, std::nullopt,
        "UIAlertViewTitleNeedAuth", "UIAlertViewBodyNeedAuth", true },
    Refusal { "no nickname", Refusal::NoNickname, CommentFixture::finishedMatchId, std::nullopt,
        "UIAlertViewTitleNeedUserPersonalInformation", "UIAlertViewBodyNeedUserPersonalInformation", true },
    Refusal { "match not started", Refusal::SignedIn, CommentFixture::futureMatchId, std::nullopt,
        "UIAlertViewTitleCannotPostMessageBeforeMatchStarts", "UIAlertViewBodyCannotPostMessageBeforeMatchStarts", false },
    Refusal { "refused", Refusal::SignedIn, CommentFixture::finishedMatchId, TaskFault { .body = QByteArray(R"({"auth":1,"query":0})") },
        "UIAlertViewTitleConnectionFailedError", "UIAlertViewBodyMessageDidNotSent", false },
    Refusal { "signed out whatever the query", Refusal::SignedIn, CommentFixture::finishedMatchId, TaskFault { .body = QByteArray(R"({"auth":0,"query":1})") },
        "UIAlertViewTitleNeedAuth", "UIAlertViewBodyNeedAuth", true },
    Refusal { "server error", Refusal::SignedIn, CommentFixture::finishedMatchId, TaskFault { .status = 500, .body = QByteArray("oops") },
        "UIAlertViewTitleConnectionFailedError", "UIAlertViewBodyConnectionFailedError", false }),
    [](const auto &info) {
        // GoogleTest allows letters, digits and underscores in these names, so "not signed in"
        // becomes "not_signed_in".
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

// The state of sending begins with the tap and not with the request, so an edit during the 2.0 s
// must not turn Send on again.
TEST_F(chatNewMessageControllerTest, TheWaitCountsAsSendingSoSendStaysOffAndStopSendingCancelsIt)
{
    signIn();
    open();
    type(QStringLiteral("Only once"));
    tapSend();
    // An edit during the wait cannot bring Send back for a second comment.
    typeKeys(composer->message(), QStringLiteral("!"));
    EXPECT_FALSE(sendEnabled());
    EXPECT_TRUE(composer->isSending());

    // Called while the delay is still running, so it has to cancel the timer as well as remove the
    // bar.
    composer->stopSending();
    expectIdle();
    // The text is still there and within the limit, so Send comes back without another edit.
    EXPECT_TRUE(sendEnabled());
    // The 2.4 s are counted from the stop, so a timer left running from the tap would have fired
    // before the count is read.
    waitPastTheSendDelay();
    EXPECT_EQ(addCommentCount(), 0);
}

// Going back before the delay is over must drop the comment together with its composer.
TEST_F(chatNewMessageControllerTest, LeavingDuringTheWaitSendsNothing)
{
    signIn();
    open();
    type(QStringLiteral("Changed my mind"));
    tapSend();
    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(waitForTop(root.get()));
    std::weak_ptr<chatNewMessageController> gone = composer;
    // The fixture holds a reference of its own; until it is given up the composer cannot be
    // destroyed, and the weak pointer would never expire.
    composer.reset();
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired(); }));
    // Waits on after the composer is gone, so a timer that outlived it would still be caught
    // sending.
    waitPastTheSendDelay();
    EXPECT_EQ(addCommentCount(), 0);
}

// The networking count is shared by the whole app, so each send must take back exactly what it
// added, whether it succeeds, fails or breaks off in the middle of the answer.
TEST_F(chatNewMessageControllerTest, TheEndOfASendCountsDownOnlyItsOwnTransfer)
{
    signIn();
    const struct { const char *name; std::optional<TaskFault> fault; } cases[] = {
        { "sent", std::nullopt },
        { "server error", TaskFault { .status = 500, .body = QByteArray("oops") } },
        { "dropped mid-reply", TaskFault { .drop = ScriptedReply::Drop::MidBody } },
    };
    for (const auto &c : cases) {
        server->clearTaskFaults();
        if (c.fault)
            faultFor(QStringLiteral("addComment"), *c.fault);
        // Another transfer is under way all along.
        app.didStartNetworking();
        open();
        type(QStringLiteral("Counting"));
        tapSend();
        // A successful send closes the composer and a failed one shows an alert, so either of them
        // marks the end.
        ASSERT_TRUE(UIDriver::runUntil([&] { return top() != composer.get() || kit::AlertView::visibleAlert(); }, 5000)) << c.name;
        // The 1 left is the other transfer. A 0 would mean that the send counted down twice, a 2
        // that it never did.
        EXPECT_EQ(app.networkingCount(), 1) << c.name;
        // Closes whatever alerts are up, one after another, so that none is left over for the next
        // round.
        while (kit::AlertView::visibleAlert())
            kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
        // Nor does the loader count down once more when it is released.
        composer.reset();
        // Waits until the root alone is on the stack, so the count below is read after the
        // composer has left it.
        ASSERT_TRUE(UIDriver::runUntil([&] { return navigation->viewControllers().size() == 1; }));
        EXPECT_EQ(app.networkingCount(), 1) << c.name;
        // Ends the other transfer, so the next round starts from 0 again.
        app.didStopNetworking();
    }
}

// Checks the turned layout on a tablet, then asks the same composer again as on a phone.
TEST_F(chatNewMessageControllerTest, OnATabletTheTextFollowsTheTurnAboveTheKeyboard)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    open();
    EXPECT_TRUE(composer->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeLeft));
    // Waits for both the landscape width and the end of the animations, since a frame read during
    // the turn could lie between the two layouts. The text is then 768 - 352 - 20 - 32 = 364 high.
    ASSERT_TRUE(UIDriver::runUntil([&] { return composer->view()->frame().width() == 1024 && kit::Animation::runningCount() == 0; }));
    // The status bar, the landscape bar (32) and keyboard (352) leave the
    // rest to the text.
    EXPECT_EQ(composer->message()->convertRectToView(composer->message()->bounds(), &window), QRectF(0, 20 + 32, 1024, 768 - 352 - 20 - 32));
    // The device is turned upright while it is still a tablet, because the phone does not take the
    // landscape orientation.
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::Portrait));
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    // The composer was opened on a tablet and now refuses, so the answer follows the profile at
    // the time of the call and not the one it was created under.
    EXPECT_FALSE(composer->shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation::LandscapeLeft));
}

} // namespace
