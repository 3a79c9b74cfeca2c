// The comment message screen on a navigation stack: the comment in full,
// its toolbar, the complaint with its confirmation and answers, and the reply.
#include "CommentFixture.h"

#include "account/User.h"
#include "account/userLoginController.h"
#include "league/Match.h"
#include "league/Team.h"
#include "match/Comment.h"
#include "match/chatMessageController.h"
#include "match/chatNewMessageController.h"
#include "match/updateMessageLoader.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Animation.h>
#include <kit/ui/BarButton.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/TextView.h>
#include <kit/ui/Toolbar.h>

#include <QPlainTextEdit>

namespace {

// Drives the comment screen by taps on a real navigation stack and compares what it shows and
// posts with the sample server's records. Each open() turns a sample element into a Comment,
// builds the screen from it with the board's match and club, and pushes it. It replaces both
// members, so after several calls they refer to the latest screen. Tests set the device profile or
// sign in before they open. Toolbar items are found by their localized titles, and a complaint is
// checked against the exact request body the helper builds.
class chatMessageControllerTest : public CommentScreenFixture {
protected:
    // A seeded comment of the sample board, by the author of another club.
    void open()
    {
        QVariantMap element = commentElement(commentId, QStringLiteral("1766150000"));
        QVariantMap author = element.value(QStringLiteral("user")).toMap();
        // The author is moved to team 2, so the club in the title can be told from the club the
        // board was opened for.
        author.insert(QStringLiteral("team"), QVariantMap { { QStringLiteral("team_id"), QStringLiteral("2") },
                                                  { QStringLiteral("team_alias"), QStringLiteral("brennock") },
                                                  { QStringLiteral("team_name"), QStringLiteral("Brennock") } });
        // toMap() returned a copy, so the changed author has to be put back. Without this the
        // element would keep its former team.
        element.insert(QStringLiteral("user"), author);
        comment = CommentFixture::comment(element);
        screen = kit::ViewController::create<chatMessageController>(comment, match(), club());
        push(screen);
    }
    bool tapToolbar(const char *key) { return driver.tapToolbarItem(navigation.get(), localized(key)); }
    QString complaintBody() const
    {
        // The expected tid stays 1 although open() puts the author in team 2, so a complaint that
        // carried the author's team would not match. Both arguments go in with one arg() call, the
        // match id for %1 and the comment id for %2.
        return QStringLiteral("&task=updateComment&fid=%1&tid=1&id=%2&field=violation&value=1").arg(QString::fromLatin1(finishedMatchId), commentId);
    }

    const QString commentId = QString::fromLatin1(finishedMatchId) + QStringLiteral("0103");
    std::shared_ptr<Comment> comment;
    std::shared_ptr<chatMessageController> screen;
};

TEST_F(chatMessageControllerTest, ShowsTheWholeCommentUnderItsAuthorsClubWithTheToolbarWhileOnTop)
{
    // The width is what each of the two toolbar buttons must have on that device, both as an item
    // and as drawn.
    const struct { kit::Device::Profile profile; double width; } cases[] = { { kit::Device::Profile::Phone, 140 }, { kit::Device::Profile::Tablet, 364 } };
    for (const auto &c : cases) {
        kit::Device::currentDevice().setProfile(c.profile);
        // The resize comes between the new profile and open(), because the frame expected below is
        // worked out from the window's current size.
        window.resizeToScreen();
        open();
        // The author's club, not the board's.
        EXPECT_EQ(screen->title(), QStringLiteral("Brennock"));
        auto *text = qobject_cast<kit::TextView *>(driver.findView("kit::TextView"));
        ASSERT_EQ(text, screen->textView());
        EXPECT_EQ(text->text(), comment->comment);
        // Between the bars (status 20, navigation 44) and the toolbar, in
        // the system font of 16 points.
        EXPECT_EQ(text->convertRectToView(text->bounds(), &window),
            QRectF(0, 20 + 44, window.frame().width(), window.frame().height() - 20 - 44 - navigation->toolbar()->frame().height()));
        // The font is read from the Qt editor inside the text view, so the check covers what is
        // drawn and not just a property of the wrapper.
        auto *editor = text->findChild<QPlainTextEdit *>();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->font(), kit::Font::systemFont(16).toQFont());
        EXPECT_FALSE(text->isEditable());
        EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
        EXPECT_FALSE(navigation->isToolbarHidden());
        EXPECT_EQ(navigation->toolbar()->tintColor(), navigation->navigationBar()->tintColor());

        const auto items = screen->toolbarItems();
        // Flexible spaces at 0, 2 and 4 surround the buttons at 1 and 3. The size is asserted
        // first because at() must not be called with an index outside the list.
        ASSERT_EQ(items.size(), 5);
        for (int i : { 0, 2, 4 })
            EXPECT_EQ(items.at(i)->systemItem(), kit::BarButtonItem::SystemItem::FlexibleSpace) << i;
        const struct { int index; const char *key; int tag; } buttons[] = {
            { 1, "NSLocalizedBarButtonItemComplain", 1 }, { 3, "NSLocalizedBarButtonItemReply", 2 } };
        for (const auto &b : buttons) {
            EXPECT_EQ(items.at(b.index)->title(), localized(b.key));
            EXPECT_EQ(items.at(b.index)->tag(), b.tag);
            EXPECT_EQ(items.at(b.index)->style(), kit::BarButtonItem::Style::Bordered);
            EXPECT_EQ(items.at(b.index)->width(), c.width);
            // On the toolbar, as wide as its item.
            kit::View *shown = driver.findView("kit::BarButton", localized(b.key));
            ASSERT_TRUE(shown) << b.key;
            EXPECT_TRUE(navigation->toolbar()->isAncestorOf(shown)) << b.key;
            EXPECT_EQ(shown->frame().width(), c.width) << b.key;
        }

        // The toolbar belongs to the navigation controller and outlives the screen, so going back
        // has to hide it again.
        ASSERT_TRUE(driver.tapBackButton(navigation.get()));
        ASSERT_TRUE(waitForTop(root.get()));
        EXPECT_TRUE(navigation->isToolbarHidden());
        // The tablet round must not inherit the phone's stack, so the window lets go of its root
        // controller and the fixture drops the navigation controller before the next open().
        window.setRootViewController(nullptr);
        navigation.reset();
    }
}

// Cancels one complaint, then confirms two. The server's record is compared as a whole list, so a
// request sent by the cancelled alert would show up as one body too many.
TEST_F(chatMessageControllerTest, AComplaintIsConfirmedFirstAndEachConfirmationSendsOne)
{
    signIn();
    open();
    ASSERT_TRUE(tapToolbar("NSLocalizedBarButtonItemComplain"));
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alertTexts(), (QStringList { localized("UIAlertViewTitleComplainMessage"), localized("UIAlertViewBodyComplainMessage") }));
    // This order fixes the indexes tapped below: 0 cancels and 1 confirms.
    EXPECT_EQ(alert->buttonTitles(), (QStringList { localized("UIAlertViewCancelButtonTitle"), localized("UIAlertViewOKButtonTitle") }));
    ASSERT_TRUE(driver.tapAlertButton(0));

    // The second round shows that a comment can be complained about again. By then the list must
    // hold two equal bodies and the backend must count 2.
    for (int complaint = 1; complaint <= 2; ++complaint) {
        ASSERT_TRUE(tapToolbar("NSLocalizedBarButtonItemComplain"));
        ASSERT_TRUE(driver.tapAlertButton(1));
        ASSERT_TRUE(UIDriver::runUntil([&] { return !alertTexts().isEmpty(); }, 5000));
        // The first string is the alert's title, which is empty here; the thanks are in the body
        // alone.
        EXPECT_EQ(alertTexts(), (QStringList { QString(), localized("UIAlertViewBodyComplainSent") }));
        ASSERT_TRUE(driver.tapAlertButton(0));
        // The cancelled alert sent nothing: one request per confirmation.
        EXPECT_EQ(taskBodies(QStringLiteral("updateComment")), QStringList(complaint, complaintBody()));
        EXPECT_EQ(server->backend().comments().complaints(commentId), complaint);
    }
    EXPECT_EQ(top(), screen.get());
}

// Runs one complaint per row. A missing sign-in must raise an alert and open the sign-in screen,
// while a refusal or a server error must leave the comment screen as it was, without an alert.
TEST_F(chatMessageControllerTest, OnlyAnAnswerForWantOfASignedInUserIsShownAndOpensTheSignIn)
{
    // The signed-out row has to come first, because nothing signs the user out between rounds.
    const struct { const char *name; bool signedIn; std::optional<TaskFault> fault; bool signInScreen; } cases[] = {
        { "not signed in", false, std::nullopt, true },
        { "refused", true, TaskFault { .body = QByteArray(R"({"auth":1,"query":0})") }, false },
        { "server error", true, TaskFault { .status = 500, .body = QByteArray("oops") }, false },
    };
    // The server's record grows through the rounds, so the awaited count runs 1, 2, 3 instead of
    // starting again.
    int count = 0;
    for (const auto &c : cases) {
        if (c.signedIn)
            signIn();
        // A fault set for one row must not answer the complaint of the next.
        server->clearTaskFaults();
        if (c.fault)
            faultFor(QStringLiteral("updateComment"), *c.fault);
        open();
        ASSERT_TRUE(tapToolbar("NSLocalizedBarButtonItemComplain")) << c.name;
        ASSERT_TRUE(driver.tapAlertButton(1)) << c.name;
        // This shows that the request has reached the server, not that the screen has its answer,
        // so both branches below wait once more.
        ASSERT_TRUE(waitForTaskCount(QStringLiteral("updateComment"), ++count)) << c.name;
        if (c.signInScreen) {
            ASSERT_TRUE(UIDriver::runUntil([&] { return dynamic_cast<userLoginController *>(top()); })) << c.name;
            EXPECT_EQ(alertTexts(), (QStringList { localized("UIAlertViewTitleNeedAuth"), localized("UIAlertViewBodyNeedAuth") })) << c.name;
            // The alert is closed here so that the next round's tap on button 1 meets the
            // confirmation and not this alert.
            ASSERT_TRUE(driver.tapAlertButton(0));
        } else {
            // The screen has heard the answer once its loader is idle again.
            ASSERT_TRUE(UIDriver::runUntil([&] { return !screen->updateLoader()->isLoading(); })) << c.name;
            EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr) << c.name;
            EXPECT_EQ(top(), screen.get()) << c.name;
        }
        // Going to the root works for either outcome: it removes the comment screen alone, or the
        // comment screen and the sign-in screen above it.
        navigation->popToRootViewControllerAnimated(false);
        ASSERT_TRUE(waitForTop(root.get()));
    }
}

// The composer receives the author's name followed by a comma and a space, and the id of the
// comment being answered. Send stays off because the prefilled text does not count as an edit.
TEST_F(chatMessageControllerTest, ReplyOpensTheComposerAddressedToTheAuthor)
{
    open();
    ASSERT_TRUE(tapToolbar("NSLocalizedBarButtonItemReply"));
    auto *composer = dynamic_cast<chatNewMessageController *>(top());
    ASSERT_TRUE(composer);
    // The composer is already on top after the tap; this wait lets the push finish before its
    // state is read.
    ASSERT_TRUE(waitForTop(composer));
    EXPECT_EQ(composer->message()->text(), comment->user->username + QStringLiteral(", "));
    EXPECT_EQ(composer->recepient(), commentId);
    EXPECT_FALSE(composer->sendButton()->isEnabled());
    EXPECT_TRUE(navigation->isToolbarHidden());
}

TEST_F(chatMessageControllerTest, OnATabletTheTextFillsTheViewBetweenTheBarsAfterATurn)
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Tablet);
    open();
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::LandscapeRight));
    // The width alone is not enough, since it may have its final value while the turn is still
    // animating; the frames are compared once no animation runs.
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->view()->frame().width() == 1024 && kit::Animation::runningCount() == 0; }));
    // The height is read after the turn, so the expected frame uses the landscape toolbar.
    const double toolbar = navigation->toolbar()->frame().height();
    // Below the status bar (20) and the landscape bar (32), down to the toolbar.
    const QRectF text = screen->textView()->convertRectToView(screen->textView()->bounds(), &window);
    EXPECT_EQ(text, QRectF(0, 20 + 32, 1024, 768 - 20 - 32 - toolbar));
    // The orientation belongs to the shared device and not to this screen, so it is turned back
    // upright at the end.
    ASSERT_TRUE(driver.turnDevice(kit::InterfaceOrientation::Portrait));
}

} // namespace
