/*
 * Shows one comment and lets the user act on it from the navigation stack's toolbar. The
 * constructor makes the text view, loadView hangs it in the screen and builds the two buttons, and
 * toolbarBtnDidPress tells them apart by tag. Reply hands over to the composer at once, while a
 * complaint passes through an alert and clickedButtonAtIndex before the loader sends it. The
 * loader then answers through messageDidUpdated or messageUpdateFail.
 */
#include "match/chatMessageController.h"

#include "account/User.h"
#include "account/userLoginController.h"
#include "league/Match.h"
#include "league/Team.h"
#include "match/Comment.h"
#include "match/chatNewMessageController.h"
#include "match/updateMessageLoader.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/showAlert.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationBar.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TextView.h>
#include <kit/ui/Toolbar.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

} // namespace

chatMessageController::chatMessageController(const std::shared_ptr<Comment> &comment, const std::shared_ptr<Match> &match,
    const std::shared_ptr<Team> &team)
    : m_comment(comment)
    , m_match(match)
    , m_team(team)
{
    // The author's favourite club names the screen, not the board's club.
    const std::shared_ptr<Team> &authorClub = m_comment->user->team;
    // An author without a club leaves the title empty; the comment itself must have its user set.
    setTitle(authorClub ? authorClub->team_name : QString());
    // Made here and not in loadView, so textView() is valid before the view is loaded.
    m_textView = new kit::TextView(DeviceDetection::screenBounds());
    m_textView->setFont(kit::Font::systemFont(16));
    m_textView->setText(m_comment->comment);
    // Only shown: nothing reads the text back.
    m_textView->setEditable(false);
    setHidesBottomBarWhenPushed(true);
}

chatMessageController::~chatMessageController()
{
    releaseLoader(m_updateMessageLoader);
    // Once loadView has run, the root view holds the text view as its subview. Before that no view
    // owns it, so a screen that was never shown has to delete it here.
    if (!isViewLoaded())
        delete m_textView;
}

void chatMessageController::loadView()
{
    auto *root = new kit::View(DeviceDetection::screenBounds());
    root->addSubview(m_textView);
    setView(root);
    // On the phone the two buttons take 2 x 140 = 280 points, and the three flexible spaces share
    // what is left of the toolbar.
    const double width = DeviceDetection::isPad() ? 364 : 140;
    auto button = [this, width](const char *key, int tag) {
        auto item = kit::BarButtonItem::withTitle(localized(key), kit::BarButtonItem::Style::Bordered,
            [this](kit::BarButtonItem *sender) { toolbarBtnDidPress(sender); });
        // The tag is all that toolbarBtnDidPress looks at, as both buttons share one handler.
        item->setTag(tag);
        item->setWidth(width);
        return item;
    };
    setToolbarItems({ kit::BarButtonItem::flexibleSpace(), button("NSLocalizedBarButtonItemComplain", ComplainTag),
        kit::BarButtonItem::flexibleSpace(), button("NSLocalizedBarButtonItemReply", ReplyTag), kit::BarButtonItem::flexibleSpace() });
}

void chatMessageController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // The toolbar belongs to the navigation controller and is shared by its screens, so it is
    // shown on the way in and hidden again in viewWillDisappear.
    if (kit::NavigationController *navigation = navigationController()) {
        navigation->toolbar()->setTintColor(navigation->navigationBar()->tintColor());
        navigation->setToolbarHidden(false, animated);
    }
}

void chatMessageController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    if (kit::NavigationController *navigation = navigationController())
        navigation->setToolbarHidden(true, animated);
}

bool chatMessageController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void chatMessageController::viewDidLayoutSubviews()
{
    m_textView->setFrame(view()->bounds());
}

void chatMessageController::toolbarBtnDidPress(kit::BarButtonItem *button)
{
    switch (button->tag()) {
    case ComplainTag: {
        auto alert = std::make_unique<kit::AlertView>(localized("UIAlertViewTitleComplainMessage"), localized("UIAlertViewBodyComplainMessage"),
            this, localized("UIAlertViewCancelButtonTitle"), QStringList { localized("UIAlertViewOKButtonTitle") });
        // The alert carries the button's tag so that clickedButtonAtIndex can recognise its
        // answer.
        alert->setTag(ComplainTag);
        kit::AlertView::show(std::move(alert));
        break;
    }
    case ReplyTag: {
        auto composer = kit::ViewController::create<chatNewMessageController>(m_match, m_team);
        // For an author named "guest" the composer opens with "guest, ".
        composer->setText(kit::Strings::format(QStringLiteral("%1, "), { m_comment->user->username }));
        // Names the comment being answered; left empty, the composer would post a plain comment
        // instead of a reply.
        composer->setRecepient(m_comment->comment_id);
        if (kit::NavigationController *navigation = navigationController())
            navigation->pushViewController(composer, true);
        break;
    }
    default:
        break;
    }
}

void chatMessageController::clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex)
{
    // Cancel has index 0, so the single other title, OK, is 1. A cancelled alert sends nothing.
    if (alertView->tag() != ComplainTag || buttonIndex != 1)
        return;
    // Made for the first complaint and kept for later ones; the destructor releases it.
    if (!m_updateMessageLoader)
        m_updateMessageLoader = std::make_unique<updateMessageLoader>(this);
    m_updateMessageLoader->updateMessage(m_comment->comment_id, m_match->match_id, m_team->team_id, QStringLiteral("violation"),
        QStringLiteral("1"));
}

void chatMessageController::messageDidUpdated()
{
    showAlert(QString(), localized("UIAlertViewBodyComplainSent"));
}

void chatMessageController::messageUpdateFail(int code)
{
    // Codes other than AuthFailed end without a message. After signing in the user has to press
    // Complain again, as nothing here repeats the request.
    if (code != LoaderFailureCode::AuthFailed)
        return;
    showAlert(localized("UIAlertViewTitleNeedAuth"), localized("UIAlertViewBodyNeedAuth"));
    if (kit::NavigationController *navigation = navigationController())
        navigation->pushViewController(kit::ViewController::create<userLoginController>(), true);
}
