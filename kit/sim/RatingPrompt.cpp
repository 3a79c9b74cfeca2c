/*
 * Counts uses of the app per version and asks for a rating once enough days and uses have gone by.
 * A launch and a return to the foreground take the same path: a pool thread stores the use and
 * tests the conditions, then the main thread shows the question and emits useCounted. The alert
 * and a custom presenter both end in answer(), which stores the flag or date that the next test
 * reads.
 */
#include "kit/sim/RatingPrompt.h"

#include "kit/foundation/Dates.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/MainThread.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/media/URLOpener.h"
#include "kit/ui/AlertView.h"

#include <QCoreApplication>
#include <QMutex>
#include <QNetworkInterface>
#include <QThreadPool>

namespace kit {

namespace {
constexpr qint64 SecondsPerDay = 24 * 60 * 60;
}

RatingPrompt &RatingPrompt::shared()
{
    static RatingPrompt prompt;
    return prompt;
}

void RatingPrompt::configure(const QString &appName, const QString &reviewURLTemplate, qint64 appId, const QString &version)
{
    m_appName = appName;
    m_template = reviewURLTemplate;
    m_appId = appId;
    m_version = version;
}

QString RatingPrompt::reviewURL() const
{
    // The template needs a place marker for the id: with id 42, "app/%1" becomes "app/42".
    return QString(m_template).arg(m_appId);
}

bool RatingPrompt::isNetworkReachable()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &i : interfaces) {
        const auto flags = i.flags();
        // Loopback is left out because it is normally up even with no network. No host is
        // contacted.
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) && !flags.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

void RatingPrompt::appLaunched(bool canPromptForRating)
{
    countUseInBackground(canPromptForRating);
}

void RatingPrompt::appEnteredForeground(bool canPromptForRating)
{
    countUseInBackground(canPromptForRating);
}

void RatingPrompt::countUseInBackground(bool canPrompt)
{
    // The preferences file is read and written off the main thread; only the
    // question itself comes back to it. The worker takes its own copies of
    // the version and the reachability check, so configuring the prompt on
    // the main thread meanwhile never races with a count under way.
    const QString version = m_version.isEmpty() ? QCoreApplication::applicationVersion() : m_version;
    const std::function<bool()> reachability = m_reachable;
    QThreadPool::globalInstance()->start([this, canPrompt, version, reachability] {
        incrementUseCount(version);
        const bool reachable = reachability ? reachability() : isNetworkReachable();
        // The use was stored just above, so it already counts towards the conditions tested here.
        const bool ask = canPrompt && ratingConditionsHaveBeenMet() && reachable;
        MainThread::perform([this, ask] {
            if (ask)
                showPrompt();
            Q_EMIT useCounted(ask);
        });
    });
}

void RatingPrompt::incrementUseCount(const QString &version)
{
    // Two uses counted at once must not read the same old count.
    static QMutex counting;
    const QMutexLocker lock(&counting);
    UserDefaults &defaults = UserDefaults::standard();
    // The count of a use is one write: a kill half-way never leaves a version
    // without its first-use date.
    QVariantMap changes;
    QString tracked = defaults.string(currentVersionKey());
    // With no version tracked yet, the running one is adopted and takes the same-version branch
    // below, so the stored count goes on and no answers are reset.
    if (tracked.isEmpty()) {
        tracked = version;
        changes.insert(currentVersionKey(), version);
    }
    if (tracked == version) {
        if (defaults.integer(firstUseDateKey()) == 0)
            changes.insert(firstUseDateKey(), Dates::now());
        changes.insert(useCountKey(), defaults.integer(useCountKey()) + 1);
    } else {
        // A new version: its users are asked afresh.
        changes.insert(currentVersionKey(), version);
        changes.insert(firstUseDateKey(), Dates::now());
        // Starts at 1, not 0, because the use being counted is the new version's first.
        changes.insert(useCountKey(), qint64(1));
        changes.insert(ratedCurrentVersionKey(), qint64(0));
        changes.insert(declinedToRateKey(), qint64(0));
        changes.insert(reminderRequestDateKey(), qint64(0));
    }
    defaults.setObjects(changes);
}

bool RatingPrompt::ratingConditionsHaveBeenMet() const
{
    const UserDefaults &defaults = UserDefaults::standard();
    const qint64 now = Dates::now();
    const qint64 firstUse = defaults.integer(firstUseDateKey());
    // Zero means that no first use is recorded. The wait is in full seconds: a limit of 10 days
    // would need 864000 of them, and 863999 still fails.
    if (firstUse == 0 || now - firstUse < DaysUntilPrompt * SecondsPerDay)
        return false;
    // The count must exceed the limit: with a limit of 20, the 21st use is the first to pass.
    if (defaults.integer(useCountKey()) <= UsesUntilPrompt)
        return false;
    if (defaults.integer(declinedToRateKey()) != 0 || defaults.integer(ratedCurrentVersionKey()) != 0)
        return false;
    // Zero means no reminder was asked for. Otherwise this wait comes on top of the conditions
    // above.
    const qint64 reminder = defaults.integer(reminderRequestDateKey());
    if (reminder != 0 && now - reminder < DaysBeforeReminding * SecondsPerDay)
        return false;
    return true;
}

void RatingPrompt::showPrompt()
{
    if (m_showing)
        return;
    // Set before the presenter runs, since it may answer at once and answer() clears the flag;
    // setting it afterwards would block later questions.
    m_showing = true;
    Answer answer = [this](Choice choice) { this->answer(choice); };
    if (m_presenter) {
        m_presenter(m_appName, answer);
        return;
    }
    // Buttons by index: 0 "No, Thanks", 1 rate, 2 remind later.
    AlertView::show(std::make_unique<AlertView>(tr("Rate %1").arg(m_appName),
        tr("If you enjoy using %1, would you mind taking a moment to rate it? It won't take more than a minute. Thanks for your support!").arg(m_appName),
        this, tr("No, Thanks"), QStringList { tr("Rate %1").arg(m_appName), tr("Remind me later") }));
}

void RatingPrompt::clickedButtonAtIndex(AlertView *, int buttonIndex)
{
    // An index other than 1 or 2 counts as declining, which silences the question until the
    // tracked version changes.
    answer(buttonIndex == 1 ? Choice::Rate : buttonIndex == 2 ? Choice::RemindLater : Choice::Decline);
}

void RatingPrompt::answer(Choice choice)
{
    m_showing = false;
    UserDefaults &defaults = UserDefaults::standard();
    switch (choice) {
    case Choice::Decline:
        defaults.setInteger(declinedToRateKey(), 1);
        break;
    case Choice::Rate:
        // Choosing to rate is what counts, so the flag is stored before the page is opened.
        defaults.setInteger(ratedCurrentVersionKey(), 1);
        if (!URLOpener::openURL(reviewURL()))
            kit::log(QStringLiteral("Rating prompt: the review page %1 could not be opened").arg(reviewURL()));
        break;
    case Choice::RemindLater:
        // Only the date is stored; the declined and rated flags stay as they are, so a use after
        // the reminder wait can ask again.
        defaults.setInteger(reminderRequestDateKey(), Dates::now());
        break;
    }
    defaults.synchronize();
}

} // namespace kit
