#pragma once
// The composer of a comment, or of a reply to one: a full-height text view
// with the keyboard up and a Send button, enabled for a text of 1 to 511
// UTF-16 units while nothing is being sent. Send shows a progress bar in
// place of the title and posts the comment 2.0 s later; success tells the
// board ("NSNotificationMessageDidSent") and closes the screen, a refusal
// shows why and keeps the text.
#include "match/sendMessageLoaderDelegate.h"

#include <kit/foundation/Timer.h>
#include <kit/ui/ProgressView.h>
#include <kit/ui/TextViewDelegate.h>
#include <kit/ui/ViewController.h>

#include <QPointer>
#include <memory>

namespace kit {
class BarButtonItem;
class TextView;
}
class Match;
class Team;
class sendMessageLoader;

class chatNewMessageController : public kit::ViewController, public kit::TextViewDelegate, public sendMessageLoaderDelegate {
    Q_OBJECT
public:
    static constexpr int maximumLength = 511;
    static constexpr double sendDelaySeconds = 2.0;
    static constexpr double progressInterval = 0.01;

    // initWithMatch:team:
    chatNewMessageController(const std::shared_ptr<Match> &match, const std::shared_ptr<Team> &team);
    ~chatNewMessageController() override;

    // Callers set the text and the answered comment before pushing the screen.
    void setText(const QString &text);
    QString recepient() const { return m_recepient; }
    void setRecepient(const QString &recepient) { m_recepient = recepient; }

    void loadView() override;
    void viewDidAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // The stack places the view below its bar and sizes it again on every
    // turn (also while the sign-in screen covers it): the text view follows.
    void viewDidLayoutSubviews() override;

    // Every edit is allowed; the Send rule follows the text it leaves.
    void textViewDidChange(kit::TextView *textView) override;

    void barButtonItemDidPress(kit::BarButtonItem *sender);
    void sendMessage();
    void progressTimer();
    void sendMessageDelayed();
    // Ends any sending state: the bar, its timer, a send still waiting and
    // the loader; Send follows the text again.
    void stopSending();

    void messageDidSent() override;
    void messageSentFail(int code) override;

    kit::TextView *message() const { return m_message; }
    kit::ProgressView *progress() const { return m_progress; }
    kit::BarButtonItem *sendButton() const { return m_sendButton.get(); }
    bool isSending() const;

private:
    void applySendRule(const QString &text);
    void layoutMessage();

    std::shared_ptr<Match> m_match;
    std::shared_ptr<Team> m_team;
    QString m_recepient;
    // Owned by the screen.
    kit::TextView *m_message { nullptr };
    // The navigation item owns the bar it shows while sending and drops it
    // when it is removed, so every send shows a new bar.
    QPointer<kit::ProgressView> m_progress;
    std::shared_ptr<kit::BarButtonItem> m_sendButton;
    QPointer<kit::Timer> m_progressTimer;
    // The send that is due 2.0 s after the tap.
    QPointer<kit::Timer> m_delayedSend;
    std::shared_ptr<sendMessageLoader> m_loader;
    // Set while the loader is telling this screen how its transfer ended.
    bool m_inLoaderCallback { false };
};
