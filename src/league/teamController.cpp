/*
 * Fills a grouped table of two fixed sections from one Team record and turns a tap into a pushed
 * screen, a mail form or a phone call. loadTeam raises m_isLoading, redraws and asks for the club;
 * either reply lowers the flag and redraws, and a good one also replaces m_team. Row texts and tap
 * actions are tied together only by position, so the two Row arrays must keep the order of the row
 * enums in the class.
 */
#include "league/teamController.h"

#include "app/KaldoAppDelegate.h"
#include "league/Team.h"
#include "league/cardHeader.h"
#include "league/teamFormController.h"
#include "league/teamMembersController.h"
#include "league/teamStadiumController.h"
#include "league/teamsLoader.h"
#include "media/iPhoneStreamingPlayerViewController.h"
#include "media/image.h"
#include "media/webViewController.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MailComposeViewController.h>
#include <kit/media/URLOpener.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Button.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>

#include <QTextDocumentFragment>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// The rows of the two sections: the text key and, for the contacts, the
// field shown as the detail.
struct Row {
    const char *textKey;
    // A pointer to a member rather than a value, so the same constant table serves whichever
    // record m_team holds; null leaves the detail empty.
    QString Team::*detail;
};

// Indexed by TeamInformationRow: entry 3, the emblem's text, has to stand at EmblemRow. The row
// count follows the array by itself, but a new entry also needs its enum value and its case in
// didSelectRowAtIndexPath.
const Row teamInformationRows[] = {
    { "NSLocalizedStringSquad", nullptr },     { "NSLocalizedStringTeamPhoto", nullptr }, { "NSLocalizedStringStadium", nullptr },
    { "NSLocalizedStringTeamHerb", nullptr },  { "NSLocalizedStringTeamForm", nullptr },  { "NSLocalizedStringHymn", nullptr },
    { "NSLocalizedStringTeamVideo", nullptr }, { "NSLocalizedStringTeamNews", nullptr },  { "NSLocalizedStringForum", nullptr },
};

// Indexed by ContactRow under the same rule.
const Row contactInformationRows[] = {
    { "NSLocalizedStringWebsite", nullptr },      { "NSLocalizedStringOfficialForum", nullptr }, { "NSLocalizedStringWriteEmail", nullptr },
    { "NSLocalizedStringCallPhone", &Team::phone }, { "NSLocalizedStringFax", &Team::fax },          { "NSLocalizedStringAddress", &Team::address },
};

// The address comes as HTML (its own row opens it as a page); the row's
// detail shows its text, its lines joined on one line, never the markup.
QString addressLine(const QString &html)
{
    // Two paragraphs reading A and B become "A, B". A line of blanks gets past SkipEmptyParts, so
    // it is tested again after trimming; otherwise it would leave an empty item between two
    // commas.
    QStringList lines;
    for (const QString &line : QTextDocumentFragment::fromHtml(html).toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines.join(QStringLiteral(", "));
}

const Row &rowAt(const kit::IndexPath &indexPath)
{
    // Every section but the first counts as contacts. The row must lie within the chosen array,
    // which holds for the table's own index paths because numberOfRowsInSection returns the array
    // sizes.
    return indexPath.section == teamController::TeamInformationSection ? teamInformationRows[indexPath.row]
                                                                        : contactInformationRows[indexPath.row];
}

} // namespace

teamController::teamController(const std::shared_ptr<Team> &team) : kit::TableViewController(kit::TableView::Style::Grouped), m_team(team)
{
    // A null club is logged and the screen goes on: the header is built from an empty record, the
    // rows show no details, taps open nothing, and loadTeam asks with an empty identifier.
    if (!m_team)
        kit::log("%s error: no club to show", "initWithTeam:");
}

teamController::~teamController()
{
    // The loader was given this screen as its receiver, so it is released first, while the screen
    // is still whole.
    releaseLoader(m_loader);
    m_team.reset();
}

void teamController::viewDidLoad()
{
    // Taken from the record handed in, so the title stands before the first reply.
    if (m_team)
        setTitle(m_team->team_name);
    tableView()->setBackgroundColor(cardHeader::tableBackgroundColor());
    loadTeam();
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));
}

void teamController::loadTeam()
{
    // One loader serves the first load and every refresh.
    if (!m_loader)
        m_loader = std::make_unique<teamsLoader>(this);
    // Raised before the reload, so that the old rows disappear while the request runs, and before
    // the request, so that a reply cannot be overwritten by a late flag.
    m_isLoading = true;
    tableView()->reloadData();
    m_loader->loadTeam(m_team ? m_team->team_id : QString());
}

void teamController::teamsDidLoad(const QList<std::shared_ptr<Team>> &teams)
{
    m_isLoading = false;
    // An empty answer (the null club, say) keeps the record the card has.
    if (!teams.isEmpty() && teams.first())
        m_team = teams.first();
    tableView()->reloadData();
}

void teamController::teamsLoadingFail(int code)
{
    m_isLoading = false;
    // Only code 1 brings up a message. Whatever the code, the reload below shows the record held
    // so far again.
    if (code == 1)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

int teamController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // Asking for the sections also renews the header, which keeps it in step with the rows after a
    // reload. makeHeader goes in as a callback, so no view is built before showInTable calls for
    // one.
    cardHeader::showInTable(tableView, view()->bounds().size(), m_isLoading, [this] { return makeHeader(); });
    // The single section shown while loading has no rows and no title.
    return m_isLoading ? 1 : 2;
}

kit::View *teamController::makeHeader()
{
    // Stands in for a null club, so the texts below need no tests of their own.
    const Team empty;
    const Team &team = m_team ? *m_team : empty;
    kit::ImageView *emblem = cardHeader::clubEmblem(team.team_alias);
    const cardHeader::Layout layout = cardHeader::standardLayout(QRectF(8, 13, 57, 57), 22, 1);
    const QStringList facts {
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringCoach"), team.team_coach),
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringCity"), team.town),
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringStadium"), team.stadium_name),
    };
    kit::View *header = cardHeader::build(view()->bounds().width(), layout, emblem,
                                          QStringLiteral("%1 - %2").arg(team.name_full, team.team_date), facts, team.team_history);

    // An invisible button over the emblem opens the large emblem.
    auto *button = new kit::Button(kit::Button::Type::Custom, emblem->frame());
    // Leads to the same method as the emblem row. The callback holds a bare pointer to the
    // controller, so the button must not be pressed after the controller is gone.
    button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control *) { showBigPhoto(); });
    header->addSubview(button);
    return header;
}

int teamController::numberOfRowsInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return 0;
    // Nine rows for the club, six for the contacts.
    return section == TeamInformationSection ? int(std::size(teamInformationRows)) : int(std::size(contactInformationRows));
}

QString teamController::titleForHeaderInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return {};
    return localized(section == TeamInformationSection ? "NSLocalizedStringTeamInformation" : "NSLocalizedStringContactInformation");
}

kit::TableViewCell *teamController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
    // A reused cell still carries its last row's texts and, on a tablet, perhaps the bare look of
    // a call row. All four properties are therefore reset before this row's own values go in.
    cell->textLabel()->setText({});
    cell->detailTextLabel()->setText({});
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Blue);

    const Row &row = rowAt(indexPath);
    cell->textLabel()->setText(localized(row.textKey));
    // The address alone goes through addressLine; the other fields are read straight through the
    // member pointer, so &Team::phone yields m_team->phone.
    if (row.detail && m_team)
        cell->detailTextLabel()->setText(row.detail == &Team::address ? addressLine(m_team->address) : (*m_team).*row.detail);

    // A tablet places no calls: its telephone and fax rows only show the numbers.
    const bool callRow = indexPath.section == ContactInformationSection && (indexPath.row == PhoneRow || indexPath.row == FaxRow);
    if (callRow && DeviceDetection::isPad()) {
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::None);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    }
    return cell;
}

void teamController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // This test covers the whole method, including writeEmail, which reads m_team without testing
    // it again.
    if (!m_team)
        return;
    const Team &team = *m_team;
    if (indexPath.section == TeamInformationSection) {
        switch (indexPath.row) {
        case SquadRow:
            push(kit::ViewController::create<teamMembersController>(m_team), {});
            break;
        case PhotoRow:
            push(kit::ViewController::create<image>(team.image_team), localized("NSLocalizedStringTeamPhoto"));
            break;
        case StadiumRow:
            push(kit::ViewController::create<teamStadiumController>(m_team), {});
            break;
        case EmblemRow:
            showBigPhoto();
            break;
        case KitsRow:
            push(kit::ViewController::create<teamFormController>(m_team), {});
            break;
        case HymnRow:
            // A club without an anthem keeps its row, but a tap on it opens nothing.
            if (!team.team_hymn.isEmpty())
                push(kit::ViewController::create<iPhoneStreamingPlayerViewController>(team.team_hymn, team.hymn_text), {});
            break;
        case VideoRow:
            // The video page takes over the card's own title, while the news and forum pages get
            // the names of their rows.
            openLink(team.video_team, webViewController::TypeVideo, title());
            break;
        case NewsRow:
            openLink(team.news_url, webViewController::TypeNews, localized("NSLocalizedStringTeamNews"));
            break;
        case ForumRow:
            openLink(team.forum_url, webViewController::TypeNews, localized("NSLocalizedStringForum"));
            break;
        }
        // Row numbers repeat between the sections: 3 is EmblemRow here and PhoneRow below. Without
        // this return a tap on the emblem row would go on to ask about a call.
        return;
    }
    switch (indexPath.row) {
    case WebsiteRow:
        openLink(team.site_url, webViewController::TypePage, localized("NSLocalizedStringWebsite"));
        break;
    case OfficialForumRow:
        openLink(team.forum_official_url, webViewController::TypePage, localized("NSLocalizedStringOfficialForum"));
        break;
    case EmailRow:
        writeEmail();
        break;
    case PhoneRow:
        // The cell's plain look does not stop a tap from arriving here, so the tablet test is
        // repeated.
        if (!DeviceDetection::isPad())
            confirmCall(team.phone);
        break;
    case FaxRow:
        if (!DeviceDetection::isPad())
            confirmCall(team.fax);
        break;
    case AddressRow:
        // The page gets the address with its markup, unlike the row's detail.
        push(webViewController::initWithHTML(team.address), localized("NSLocalizedStringAddress"));
        break;
    }
}

void teamController::showBigPhoto()
{
    if (m_team)
        push(kit::ViewController::create<image>(m_team->image_emblem_full), localized("NSLocalizedStringTeamHerb"));
}

void teamController::push(const std::shared_ptr<kit::ViewController> &controller, const QString &title)
{
    // An empty title leaves the one the controller gave itself; teamFormController, for one, sets
    // its own on construction.
    if (!title.isEmpty())
        controller->setTitle(title);
    // Without a navigation controller nothing is shown, and the new screen is freed with its last
    // shared pointer.
    if (navigationController())
        navigationController()->pushViewController(controller, true);
}

void teamController::openLink(const QString &link, int type, const QString &title)
{
    auto viewer = webViewController::initWithLink(link);
    // Set before the push, so the viewer has its type by the time it comes on screen.
    viewer->setType(type);
    push(viewer, title);
}

void teamController::writeEmail()
{
    if (!kit::MailComposeViewController::canSendMail()) {
        // With no delegate, closing this alert never reaches clickedButtonAtIndex.
        kit::AlertView::show(std::make_unique<kit::AlertView>(localized("UIAlertViewTitleMailSendError"), localized("UIAlertViewBodyMailSendError"),
                                                              nullptr, QStringLiteral("OK")));
        return;
    }
    // This screen is passed along to be told when the mail form is done; it then closes the form
    // in mailComposeControllerDidFinishWithResult.
    presentModalViewController(KaldoAppDelegate::getEmailControllerWith(m_team->email, QString(), QString(), this), true);
}

void teamController::confirmCall(const QString &number)
{
    // The answer comes later and brings only the alert and a button index, so the number has to
    // wait here. Being a copy, it stays the number the user was asked about even if a reload
    // replaces m_team meanwhile.
    m_contextPhone = number;
    auto alert = std::make_unique<kit::AlertView>(QString(), kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringMakeACall"), { number }),
                                                  this, localized("UIAlertViewCancelButtonTitle"), QStringList { QStringLiteral("OK") });
    // Lets clickedButtonAtIndex tell this alert from others.
    alert->setTag(callAlertTag);
    kit::AlertView::show(std::move(alert));
}

void teamController::clickedButtonAtIndex(kit::AlertView *alertView, int buttonIndex)
{
    // Index 1 is OK, following the cancel button at 0. After a cancel the number stays stored
    // until the next confirmCall overwrites it.
    if (alertView->tag() != callAlertTag || buttonIndex != 1)
        return;
    // The number goes out as the server sent it; one that makes no valid
    // address places no call.
    kit::URLOpener::openURL(QStringLiteral("tel://%1").arg(m_contextPhone));
    m_contextPhone.clear();
}

void teamController::mailComposeControllerDidFinishWithResult(kit::MailComposeViewController *, kit::MailComposeResult, const QString &)
{
    // The form is closed the same way whether the mail was sent, dropped or failed.
    dismissModalViewControllerAnimated(true);
}

bool teamController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
