/*
 * Writes a comment and posts it after a delay, with a progress bar that runs on a timer and not on
 * the real transfer. Send leads to sendMessage, which starts two timers; the one-shot timer calls
 * sendMessageDelayed, which creates the loader. The loader reports to messageDidSent or
 * messageSentFail, and both go through stopSending to clear the sending state. isSending reads
 * that state from the loader and the delayed timer, so both must be null before the Send rule can
 * enable the button again.
 */
#include "match/chatNewMessageController.h"

#include "account/userLoginController.h"
#include "league/Match.h"
#include "league/Team.h"
#include "match/sendMessageLoader.h"
#include "net/LoaderFailureCode.h"
#include "ui/DeviceDetection.h"
#include "ui/showAlert.h"

#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/ProgressView.h>
#include <kit/ui/TextView.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {

const QString MessageDidSentNotification = QStringLiteral("NSNotificationMessageDidSent");
// The bar stops short of full: at one step each 0.01 s it has made 200 steps, about 0.58, when the
// request is due after 2 s, and passes 0.97 on step 336, after about 3.4 s.
constexpr double progressLimit = 0.97;
constexpr double progressStep = 0.0028900000000000006;

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

} // namespace

chatNewMessageController::chatNewMessageController(const std::shared_ptr<Match> &match, const std::shared_ptr<Team> &team)
    : m_match(match)
    , m_team(team)
{
    // Made before the view is loaded because callers use setText before they push the screen.
    m_message = new kit::TextView();
    m_message->setFont(kit::Font::systemFont(16));
    m_message->setDelegate(this);
}

chatNewMessageController::~chatNewMessageController()
{
    // Nothing this screen scheduled may run, or go out, once it is gone.
    if (m_progressTimer)
        m_progressTimer->invalidate();
    // Without this a screen closed during the wait would still post its comment.
    if (m_delayedSend)
        m_delayedSend->invalidate();
    if (m_loader) {
        m_loader->setDelegate(nullptr);
        // Inside a callback the loader is already ending its transfer, so it is only detached and
        // not stopped.
        if (!m_inLoaderCallback)
            m_loader->stop();
    }
    if (!isViewLoaded())
        delete m_message;
}

void chatNewMessageController::setText(const QString &text)
{
    m_message->setText(text);
    // Has no effect before loadView, as there is no Send button yet.
    applySendRule(text);
}

void chatNewMessageController::loadView()
{
    auto *root = new kit::View(DeviceDetection::screenBounds());
    root->setBackgroundColor(kit::Color::whiteColor());
    root->addSubview(m_message);
    setView(root);
    m_sendButton = kit::BarButtonItem::withTitle(localized("UIBarButtonItemLocalizedStringSend"), kit::BarButtonItem::Style::Plain,
        [this](kit::BarButtonItem *sender) { barButtonItemDidPress(sender); });
    // Starts disabled even when the text is prefilled; the rule is next applied on an edit, on
    // setText or when sending ends.
    m_sendButton->setEnabled(false);
    navigationItem()->setRightBarButtonItem(m_sendButton);
    setTitle(localized("UIViewControllerNewMessageTitle"));
    layoutMessage();
    m_message->becomeFirstResponder();
}

void chatNewMessageController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The focus given while the view was built takes only once it is in a window.
    m_message->becomeFirstResponder();
}

void chatNewMessageController::layoutMessage()
{
    // The view lies below the navigation bar once the stack has placed it;
    // the text ends where the keyboard begins.
    const QRectF bounds = view()->bounds();
    // In a view 416 points high with a keyboard of 216 the text gets 200; a keyboard taller than
    // the view gives 0 and not a negative height.
    m_message->setFrame(QRectF(0, 0, bounds.width(), std::max(0.0, bounds.height() - DeviceDetection::keyboardHeight())));
}

bool chatNewMessageController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void chatNewMessageController::viewDidLayoutSubviews()
{
    layoutMessage();
}

bool chatNewMessageController::isSending() const
{
    // The wait before the request counts as sending, so that Send cannot
    // start a second comment meanwhile.
    return m_loader || m_delayedSend;
}

void chatNewMessageController::applySendRule(const QString &text)
{
    if (!m_sendButton)
        return;
    const qsizetype length = text.size();
    // Counts UTF-16 units, so 511 passes, 512 does not, and an emoji outside the basic plane
    // counts as two. Spaces are not trimmed and count as text.
    m_sendButton->setEnabled(length >= 1 && length <= maximumLength && !isSending());
}

void chatNewMessageController::textViewDidChange(kit::TextView *textView)
{
    applySendRule(textView->text());
}

void chatNewMessageController::barButtonItemDidPress(kit::BarButtonItem *sender)
{
    if (sender == m_sendButton.get())
        sendMessage();
}

void chatNewMessageController::sendMessage()
{
    stopSending();
    // Must follow stopSending, whose last step applies the Send rule and would enable the button
    // for a valid text.
    m_sendButton->setEnabled(false);
    m_progress = new kit::ProgressView(kit::ProgressView::Style::Bar);
    navigationItem()->setTitleView(m_progress);
    m_progressTimer = kit::Timer::scheduled(this, progressInterval, true, [this] { progressTimer(); });
    // The request waits for this timer; until it fires, a non-null m_delayedSend is what marks the
    // screen as sending.
    m_delayedSend = kit::Timer::performAfterDelay(this, sendDelaySeconds, [this] { sendMessageDelayed(); });
}

void chatNewMessageController::progressTimer()
{
    // A bar that is already gone counts as full, so the timer ends itself and m_progress is not
    // dereferenced.
    const double progress = m_progress ? m_progress->progress() : 1.0;
    if (progress < progressLimit) {
        m_progress->setProgress(float(progress + progressStep));
        return;
    }
    if (m_progressTimer)
        m_progressTimer->invalidate();
    m_progressTimer = nullptr;
}

void chatNewMessageController::sendMessageDelayed()
{
    // Leaves no gap in isSending(), because m_loader is set before this call returns.
    m_delayedSend = nullptr;
    if (!m_loader)
        m_loader = std::make_shared<sendMessageLoader>(this);
    // The text is read now and not at the tap, so edits made during the wait are sent too.
    if (!m_recepient.isEmpty())
        m_loader->sendMessage(m_message->text(), m_match->match_id, m_team->team_id, m_recepient);
    else
        m_loader->sendMessage(m_message->text(), m_match->match_id, m_team->team_id);
}

void chatNewMessageController::stopSending()
{
    if (m_progressTimer)
        m_progressTimer->invalidate();
    m_progressTimer = nullptr;
    if (m_delayedSend)
        m_delayedSend->invalidate();
    // Cleared before applySendRule below, which would otherwise still find a send pending and keep
    // the button disabled.
    m_delayedSend = nullptr;
    navigationItem()->setTitleView(nullptr);
    // Removing the title view may already have destroyed the bar; the QPointer is then null.
    if (m_progress)
        m_progress->setProgress(0);
    if (m_loader) {
        // Detached first, so that stopping the loader cannot call back into this screen.
        m_loader->setDelegate(nullptr);
        // Both branches leave m_loader null, since moving a shared_ptr out empties it. The
        // deferred release is tied to the application and not to this screen, so it runs even if
        // the screen has gone by then.
        if (m_inLoaderCallback) {
            // The loader is still ending this transfer (and counts it down
            // itself): it goes once its callback has returned.
            QTimer::singleShot(0, qApp, [loader = std::move(m_loader)] { });
        } else {
            m_loader->stop();
            m_loader.reset();
        }
    }
    applySendRule(m_message->text());
}

void chatNewMessageController::messageDidSent()
{
    // Must be set before stopSending, which would otherwise stop and destroy the loader while it
    // is still on the call stack.
    m_inLoaderCallback = true;
    // Waits for the observers, so the board has been told before this screen is popped.
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(MessageDidSentNotification);
    stopSending();
    m_inLoaderCallback = false;
    // The navigation stack keeps the popped screen until the run loop turns,
    // so this screen outlives the callback.
    if (kit::NavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void chatNewMessageController::messageSentFail(int code)
{
    m_inLoaderCallback = true;
    // Ends the sending state before the reason is shown; the text stays and can be sent again.
    stopSending();
    m_inLoaderCallback = false;
    const auto pushSignIn = [this] {
        if (kit::NavigationController *navigation = navigationController())
            navigation->pushViewController(kit::ViewController::create<userLoginController>(), true);
    };
    switch (code) {
    case LoaderFailureCode::QueryFailed:
        showAlert(localized("UIAlertViewTitleConnectionFailedError"), localized("UIAlertViewBodyMessageDidNotSent"));
        break;
    case LoaderFailureCode::AuthFailed:
        showAlert(localized("UIAlertViewTitleNeedAuth"), localized("UIAlertViewBodyNeedAuth"));
        pushSignIn();
        break;
    case LoaderFailureCode::TooSoon:
        showAlert(localized("UIAlertViewTitleCannotPostMessageBeforeMatchStarts"), localized("UIAlertViewBodyCannotPostMessageBeforeMatchStarts"));
        break;
    case LoaderFailureCode::PersonalInformationMissing:
        showAlert(localized("UIAlertViewTitleNeedUserPersonalInformation"), localized("UIAlertViewBodyNeedUserPersonalInformation"));
        // Missing personal details lead to the same screen as a missing sign-in; the composer
        // stays beneath it with its text.
        pushSignIn();
        break;
    default:
        JSONResponseConnectionLoader::showError(code);
        break;
    }
}
