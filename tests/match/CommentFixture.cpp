/*
 * Runs comment tests against an in-process server and gives them ready-made records, expected
 * request bodies and a screen stack. Loader callbacks land in the recorder as text events, which
 * tests wait for by count, while requests are read back from the server's log and trimmed for
 * comparison. Sign-in puts one password both in the server's account list and in the shared secure
 * store, and the constructor and destructor each remove it from the store. The window's navigation
 * stack is built on the first push.
 */
#include "CommentFixture.h"

#include "app/KaldoConfiguration.h"
#include "league/Match.h"
#include "league/Team.h"
#include "match/Comment.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/SecureStore.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Animation.h>
#include <kit/ui/Device.h>


#include <QJsonDocument>
#include <QTest>

// Each load replaces the kept list, while the events pile up: a reply of 15 comments adds
// "chatDidLoad:15".
void CommentRecorder::chatDidLoad(const QList<std::shared_ptr<Comment>> &list)
{
    comments = list;
    events << QStringLiteral("chatDidLoad:%1").arg(list.size());
}

// The count covers everything still in events, not just what arrives during the wait, so waiting
// for a second callback takes a count of 2.
bool CommentRecorder::waitForEvents(int count) const
{
    return QTest::qWaitFor([&] { return events.size() >= count; }, 5000);
}

CommentFixture::CommentFixture()
    : server(SampleSeason::now())
{
    // The store is shared, so a password left by an earlier test would still be there when this
    // one starts.
    kit::SecureStore::shared().removeValue(NSDefaultsUserPasswordKey);
}

CommentFixture::~CommentFixture()
{
    kit::SecureStore::shared().removeValue(NSDefaultsUserPasswordKey);
}

std::shared_ptr<Match> CommentFixture::match(const char *matchId)
{
    auto match = std::make_shared<Match>();
    match->match_id = QString::fromLatin1(matchId);
    return match;
}

std::shared_ptr<Team> CommentFixture::club()
{
    return VMModelObject::withFieldsDictionary<Team>(QVariantMap {
        { QStringLiteral("team_id"), QStringLiteral("1") },
        { QStringLiteral("team_alias"), QStringLiteral("arnsholm") },
        { QStringLiteral("team_name"), QStringLiteral("Arnsholm") },
        { QStringLiteral("abbreviation"), QStringLiteral("ARN") },
    });
}

QVariantMap CommentFixture::commentElement(const QString &id, const QString &cdate, const QString &shortText, const QString &alias,
    const QString &countryCode)
{
    QVariantMap author { { QStringLiteral("username"), QStringLiteral("Author %1").arg(id) }, { QStringLiteral("country_code"), countryCode } };
    // An empty alias leaves the team key out altogether, which stands for an author without a
    // club; an empty country code is still sent.
    if (!alias.isEmpty())
        author.insert(QStringLiteral("team"), QVariantMap { { QStringLiteral("team_id"), QStringLiteral("7") }, { QStringLiteral("team_alias"), alias } });
    return {
        { QStringLiteral("comment_id"), id },
        { QStringLiteral("cdate"), cdate },
        { QStringLiteral("title"), shortText },
        { QStringLiteral("comment"), QStringLiteral("The whole of comment %1").arg(id) },
        { QStringLiteral("comment_s"), shortText },
        { QStringLiteral("user"), author },
    };
}

std::shared_ptr<Comment> CommentFixture::comment(const QVariantMap &element)
{
    return VMModelObject::withFieldsDictionary<Comment>(element);
}

QString CommentFixture::pageBody(const QString &encodedTeamId, const QString &encodedOffset)
{
    // The three values go in with one arg() call, so a percent escape such as %2C inside an
    // encoded value is not taken for a place marker.
    return QStringLiteral("&task=getComment&fid=%1&tid=%2&rows=15&offset=%3").arg(QString::fromLatin1(finishedMatchId), encodedTeamId, encodedOffset);
}

void CommentFixture::signIn()
{
    Accounts &accounts = server->accounts();
    // The account is filed under this device's own identifier but carries the sample account's
    // fields, so requests from here are answered as that account.
    accounts.add(kit::DeviceIdentifier::identifier(), QString::fromLatin1(SampleSeason::password), accounts.fields(QString::fromLatin1(SampleSeason::udid)));
    kit::SecureStore::shared().setValue(NSDefaultsUserPasswordKey, QString::fromLatin1(SampleSeason::password));
    // The test goes on only when the write is through, so what it starts next does not race with
    // it.
    kit::SecureStore::shared().waitForPendingWrites();
}

void CommentFixture::replyTo(const QString &task, const QByteArray &body, int delayMs)
{
    TaskFault fault;
    fault.body = body;
    fault.delayMs = delayMs;
    server->setTaskFault(task, fault);
}

QStringList CommentFixture::taskBodies(const QString &task)
{
    QStringList bodies;
    // The closing ampersand keeps a task from matching a longer name that begins the same way; a
    // body that ends right after the task is caught by the second comparison below.
    const QString prefix = QStringLiteral("&task=") + task + QLatin1Char('&');
    for (const RecordedRequest &request : server->http().requests()) {
        const QString body = QString::fromUtf8(request.body);
        if (body.startsWith(prefix) || body == QStringLiteral("&task=") + task)
            bodies << body.left(body.indexOf(QStringLiteral("&udid=")));
    }
    return bodies;
}

bool CommentFixture::waitForTaskCount(const QString &task, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return taskBodies(task).size() >= count; }, timeoutMs);
}

void CommentScreenFixture::TearDown()
{
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
    // Another alert may become visible once one is dismissed, so this repeats until none is left.
    while (kit::AlertView::visibleAlert())
        kit::AlertView::visibleAlert()->dismissWithClickedButtonIndex(0, false);
}

void CommentScreenFixture::push(const std::shared_ptr<kit::ViewController> &screen)
{
    // Later pushes reuse the stack and lie above the earlier screens.
    if (!navigation) {
        root = kit::ViewController::create<kit::ViewController>();
        navigation = kit::ViewController::create<kit::NavigationController>(root);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
    }
    navigation->pushViewController(screen, true);
    // A failed ASSERT returns from this helper only; the calling test carries on with the failure
    // recorded.
    ASSERT_TRUE(waitForTop(screen.get()));
}

bool CommentScreenFixture::waitForTop(kit::ViewController *controller, int timeoutMs)
{
    return UIDriver::runUntil(
        [&] { return top() == controller && controller->isViewOnScreen() && kit::Animation::runningCount() == 0; }, timeoutMs);
}

QStringList CommentScreenFixture::alertTexts() const
{
    kit::AlertView *alert = kit::AlertView::visibleAlert();
    return alert ? QStringList { alert->title(), alert->message() } : QStringList();
}

namespace {

QWidget *keyTarget(kit::TextView *textView)
{
    // QTest delivers keys to the very widget it is given, so they must go to the proxy that takes
    // the focus for the text view, if there is one.
    return textView->focusProxy() ? textView->focusProxy() : textView;
}

} // namespace

void CommentScreenFixture::typeKeys(kit::TextView *textView, const QString &text)
{
    ASSERT_TRUE(textView->isFirstResponder());
    QTest::keyClicks(keyTarget(textView), text);
}

void CommentScreenFixture::typeKey(kit::TextView *textView, Qt::Key key)
{
    ASSERT_TRUE(textView->isFirstResponder());
    QTest::keyClick(keyTarget(textView), key);
}
