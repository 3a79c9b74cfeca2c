#pragma once
// What the comment board's tests share: the sample server in process with
// its clock fixed (so SampleSeason::finishedMatch is over and its boards hold
// 20 comments, SampleSeason::futureMatch has not started), the application delegate the loaders count network
// activity on, the board's match and club, signing this device in as the
// sample account, and a delegate that writes down every comment loader
// callback.
#include "app/KaldoAppDelegate.h"
#include "match/chatLoaderDelegate.h"
#include "match/sendMessageLoaderDelegate.h"
#include "match/updateMessageLoaderDelegate.h"

#include "server/SampleSeason.h"
#include "support/KaldoServerFixture.h"
#include "support/UIDriver.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TextView.h>
#include <kit/ui/Window.h>

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class Comment;
class Match;
class Team;

// The app's text of a text key, as the screens show it.
inline QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

class CommentRecorder : public chatLoaderDelegate, public sendMessageLoaderDelegate, public updateMessageLoaderDelegate {
public:
    void chatDidLoad(const QList<std::shared_ptr<Comment>> &list) override;
    void chatLoadingFail(int code) override { events << QStringLiteral("chatLoadingFail:%1").arg(code); }
    void messageDidSent() override { events << QStringLiteral("messageDidSent"); }
    void messageSentFail(int code) override { events << QStringLiteral("messageSentFail:%1").arg(code); }
    void messageDidUpdated() override { events << QStringLiteral("messageDidUpdated"); }
    void messageUpdateFail(int code) override { events << QStringLiteral("messageUpdateFail:%1").arg(code); }

    // Runs the loop until there are `count` events; false on time-out.
    bool waitForEvents(int count = 1) const;

    QStringList events;
    QList<std::shared_ptr<Comment>> comments;
};

class CommentFixture : public ::testing::Test {
public:
    static constexpr const char *finishedMatchId = SampleSeason::finishedMatch;
    static constexpr const char *futureMatchId = SampleSeason::futureMatch;
    static constexpr const char *sampleAuthor = "Harbour Fan";

    CommentFixture();
    ~CommentFixture() override;

    static std::shared_ptr<Match> match(const char *matchId = finishedMatchId);
    // Arnsholm, the sample account's club: "ARN" on the phone.
    static std::shared_ptr<Team> club();
    // A comment record as a reply element; the author has the club of the alias.
    static QVariantMap commentElement(const QString &id, const QString &cdate, const QString &shortText = QStringLiteral("short"),
        const QString &alias = QStringLiteral("arnsholm"), const QString &countryCode = QStringLiteral("NM"));
    static std::shared_ptr<Comment> comment(const QVariantMap &element);
    // The body of a page request for the finished match, as the board sends it.
    static QString pageBody(const QString &encodedTeamId = QStringLiteral("1"), const QString &encodedOffset = {});

protected:

    // This device is the sample account, and the stored password is its own.
    void signIn();
    // The server answers the task with this body (status 200), or with the
    // fault, from now on.
    void replyTo(const QString &task, const QByteArray &body, int delayMs = 0);
    void faultFor(const QString &task, const TaskFault &fault) { server->setTaskFault(task, fault); }
    // The bodies of the requests of a task so far, without the common parameters.
    QStringList taskBodies(const QString &task);
    bool waitForTaskCount(const QString &task, int count, int timeoutMs = 5000);

    // Declared first, so it goes last: no loader outlives the server.
    KaldoServerFixture server;
    KaldoAppDelegate app;
    CommentRecorder delegate;
};

// The comment screens on a navigation stack in a window: a plain root
// screen, and the screen under test pushed above it.
class CommentScreenFixture : public CommentFixture {
protected:
    void TearDown() override;

    // Pushes the screen (animated) above the root and waits for it to show.
    void push(const std::shared_ptr<kit::ViewController> &screen);
    // Waits until the controller is on top and on screen, and every
    // animation (a push's or pop's slide) has ended.
    bool waitForTop(kit::ViewController *controller, int timeoutMs = 5000);
    kit::ViewController *top() const { return navigation ? navigation->topViewController() : nullptr; }
    // The title and message of the alert on screen, or nothing.
    QStringList alertTexts() const;
    // Keys typed into a text view that is first responder (its editor has
    // the focus, or will once the window is active).
    static void typeKeys(kit::TextView *textView, const QString &text);
    static void typeKey(kit::TextView *textView, Qt::Key key);

    kit::Window window;
    UIDriver driver { &window };
    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<kit::NavigationController> navigation;
};
