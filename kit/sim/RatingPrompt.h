#pragma once
// Asks the user, once, to review the app in the store: when 30 days have
// passed since the first use of this version and it has been used more than
// 20 times, only while the network is reachable. A new version starts the
// counts again; "remind me later" asks again a day later. The counters live in
// the preferences and are counted off the main thread.
#include "kit/ui/AlertViewDelegate.h"

#include <QObject>
#include <QString>
#include <functional>

namespace kit {

class RatingPrompt : public QObject, public AlertViewDelegate {
    Q_OBJECT
public:
    enum class Choice { Decline, Rate, RemindLater };
    using Answer = std::function<void(Choice)>;
    // Shows the question with the app's name and calls answer with the choice.
    using Presenter = std::function<void(const QString &appName, Answer answer)>;

    static constexpr qint64 DaysUntilPrompt = 30;
    static constexpr qint64 UsesUntilPrompt = 20;
    static constexpr qint64 DaysBeforeReminding = 1;

    static QString firstUseDateKey() { return QStringLiteral("KitRatingFirstUseDate"); }
    static QString useCountKey() { return QStringLiteral("KitRatingUseCount"); }
    static QString currentVersionKey() { return QStringLiteral("KitRatingCurrentVersion"); }
    static QString ratedCurrentVersionKey() { return QStringLiteral("KitRatingRatedCurrentVersion"); }
    static QString declinedToRateKey() { return QStringLiteral("KitRatingDeclinedToRate"); }
    static QString reminderRequestDateKey() { return QStringLiteral("KitRatingReminderRequestDate"); }

    static RatingPrompt &shared();

    // The store's review page: the template's "%1" takes the app's id.
    void configure(const QString &appName, const QString &reviewURLTemplate, qint64 appId, const QString &version);
    QString reviewURL() const;

    // The two moments the app counts a use and allows the question.
    void appLaunched(bool canPromptForRating);
    void appEnteredForeground(bool canPromptForRating);

    // The conditions as they stand now (time from Dates::now()).
    bool ratingConditionsHaveBeenMet() const;

    // The question is a kit alert unless a presenter is set (tests answer
    // it themselves).
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }
    // Whether the network counts as reachable; by default any interface that
    // is up and is not the loopback one.
    void setReachabilityCheck(std::function<bool()> check) { m_reachable = std::move(check); }
    static bool isNetworkReachable();

    void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override;

Q_SIGNALS:
    // On the main thread, after each counted use; asked tells whether the
    // question was shown.
    void useCounted(bool asked);

private:
    RatingPrompt() = default;
    void countUseInBackground(bool canPrompt);
    static void incrementUseCount(const QString &version);
    void showPrompt();
    void answer(Choice choice);

    QString m_appName;
    QString m_template;
    qint64 m_appId { 0 };
    QString m_version;
    Presenter m_presenter;
    std::function<bool()> m_reachable;
    bool m_showing { false };
};

} // namespace kit
