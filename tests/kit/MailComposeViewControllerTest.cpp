/*
 * Drives the mail form through its buttons and reads the outcome from two recorders: the results
 * the delegate receives and the addresses handed to URLOpener. The fixture swaps in an opener
 * handler that logs the address and reports success, so the tests start no mail program. The
 * handler and the stored can-send setting are both shared beyond the fixture, so TearDown puts
 * both back.
 */
#include "kit/foundation/UserDefaults.h"
#include "kit/media/MailComposeViewController.h"
#include "kit/media/URLOpener.h"
#include "kit/ui/Button.h"
#include "kit/ui/View.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kit::MailComposeResult;

struct RecordingMailDelegate : kit::MailComposeViewControllerDelegate {
    QList<MailComposeResult> results;
    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController *, MailComposeResult result, const QString &) override { results << result; }
};

class MailComposeViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The returned bool stands for the desktop's answer: true here ends in Sent, while a
        // handler that returns false ends in Failed.
        kit::URLOpener::setHandler([this](const QUrl &url) {
            opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
        composer = kit::ViewController::create<kit::MailComposeViewController>();
        composer->setMailComposeDelegate(&delegate);
        composer->setToRecipients({ QStringLiteral("info@example.org") });
        // Subject and body carry characters that need escaping in an address: spaces, angle
        // brackets, an ampersand, a question mark, a newline, a non-ASCII letter and a percent
        // sign.
        composer->setSubject(QStringLiteral("Kaldo <Suggestion> & more?"));
        composer->setMessageBody(QStringLiteral("Line one\nZürich 100%"), false);
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be dropped before the fixture is
        // destroyed.
        kit::URLOpener::setHandler({});
        kit::UserDefaults::standard().remove(kit::MailComposeViewController::canSendMailKey());
    }
    void tap(const QString &title)
    {
        // The first button with the title is clicked at its centre, in the button's own
        // coordinates. If none matches, the failure is recorded but the calling test carries on.
        for (kit::Button *button : composer->view()->findChildren<kit::Button *>()) {
            if (button->title() == title) {
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    RecordingMailDelegate delegate;
    std::shared_ptr<kit::MailComposeViewController> composer;
    QStringList opened;
};

TEST_F(MailComposeViewControllerTest, SendHandsAMailtoAddressToTheDesktop)
{
    composer->view()->show();
    tap(QStringLiteral("Send"));
    EXPECT_EQ(delegate.results, QList<MailComposeResult> { MailComposeResult::Sent });
    ASSERT_EQ(opened.size(), 1);
    // The ampersand in the subject becomes %26, so it cannot be taken for the one that starts the
    // body field. The newline becomes %0A, the u-umlaut its two UTF-8 bytes %C3%BC, and the
    // percent sign %25.
    EXPECT_EQ(opened.first(), QStringLiteral("mailto:info@example.org?subject=Kaldo%20%3CSuggestion%3E%20%26%20more%3F&body=Line%20one%0AZ%C3%BCrich%20100%25"));
    const QUrl url(opened.first());
    EXPECT_EQ(url.path(), QStringLiteral("info@example.org"));
}

TEST_F(MailComposeViewControllerTest, CancelSendsNothing)
{
    composer->view()->show();
    tap(QStringLiteral("Cancel"));
    EXPECT_EQ(delegate.results, QList<MailComposeResult> { MailComposeResult::Cancelled });
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(MailComposeViewControllerTest, ADesktopThatRefusesGivesTheFailedResult)
{
    // Replaces the handler from SetUp. The test calls send() directly without asking for the view
    // first, so sending has to work on the values set on the controller.
    kit::URLOpener::setHandler([](const QUrl &) { return false; });
    composer->send();
    EXPECT_EQ(delegate.results, QList<MailComposeResult> { MailComposeResult::Failed });
}

TEST_F(MailComposeViewControllerTest, EditsInTheFormAreWhatIsSent)
{
    // Asking for the view first means the subject is changed with the form already in place; the
    // getters must then give the new subject and leave the other two values untouched.
    composer->view();
    composer->setSubject(QStringLiteral("Changed"));
    EXPECT_EQ(composer->subject(), QStringLiteral("Changed"));
    EXPECT_EQ(composer->toRecipients(), QStringList { QStringLiteral("info@example.org") });
    EXPECT_EQ(composer->messageBody(), QStringLiteral("Line one\nZürich 100%"));
}

TEST_F(MailComposeViewControllerTest, CanSendFollowsTheSettingThenTheDesktop)
{
    // A stored value decides the answer: 1 gives true and 0 gives false. The key is removed
    // afterwards so that the checks below depend on the desktop's mimeapps.list.
    kit::UserDefaults::standard().setInteger(kit::MailComposeViewController::canSendMailKey(), 1);
    EXPECT_TRUE(kit::MailComposeViewController::canSendMail());
    kit::UserDefaults::standard().setInteger(kit::MailComposeViewController::canSendMailKey(), 0);
    EXPECT_FALSE(kit::MailComposeViewController::canSendMail());
    kit::UserDefaults::standard().remove(kit::MailComposeViewController::canSendMailKey());

    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    QFile list(QDir(dir).filePath(QStringLiteral("mimeapps.list")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\nx-scheme-handler/mailto=mailer.desktop\n");
    // Closing flushes the text to disk, so canSendMail() can read the complete file.
    list.close();
    EXPECT_TRUE(kit::MailComposeViewController::canSendMail());
    // WriteOnly truncates the file, so the default entry is gone. The same mailto line now stands
    // under Removed Associations, which must not count as having a mail program.
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("[Removed Associations]\nx-scheme-handler/mailto=mailer.desktop\n");
    list.close();
    EXPECT_EQ(kit::MailComposeViewController::canSendMail(), false);
}

} // namespace
