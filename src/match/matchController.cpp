/*
 * Runs the match card: it asks for the match by identifier, then builds a menu in which each row
 * holds a ready-made screen. Creating the card loads its view, which registers the observer and
 * sends the first request. A successful reply renews the band, title and rows; a failure leaves
 * the rows as they were and may put a message in their place. Updates posted by other screens
 * change the band and m_match but not the rows. The table callbacks read m_isLoading,
 * m_matchUnknown and m_dataSourceArray, so these are set before each table reload.
 */
#include "match/matchController.h"

#include "app/KaldoConfiguration.h"
#include "league/Match.h"
#include "league/PlayDay.h"
#include "league/Team.h"
#include "league/calendarMatchEntryView.h"
#include "match/channelsController.h"
#include "match/liveScoreController.h"
#include "match/matchCommentsController.h"
#include "match/matchControllerCell.h"
#include "match/matchHeader.h"
#include "match/matchInformationDidUpdate.h"
#include "match/matchStatistics.h"
#include "match/matchTables.h"
#include "match/matchTeamMembersController.h"
#include "media/webViewController.h"
#include "net/LoaderFailureCode.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TableView.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QLatin1String(key));
}

// "key text, a blank, the club's name".
QString withClubName(const char *key, const std::shared_ptr<Team> &team)
{
    // Without a club the key's text stands alone, with no trailing blank.
    return team ? QStringLiteral("%1 %2").arg(localized(key), team->team_name) : localized(key);
}

// The alias picks the file and the device picks the folder: for alias "abc" and postfix "-x" the
// tablet gets soccer.bundle/team/abc-x.png and the phone soccer.bundle/team-icon/abc-icon-x.png.
// Without a club the name is empty.
QString emblemName(const std::shared_ptr<Team> &team)
{
    if (!team)
        return {};
    const QString postfix = DeviceDetection::getImagePostfixIgnoringRetina();
    if (DeviceDetection::isPad())
        return QStringLiteral("soccer.bundle/team/%1%2.png").arg(team->team_alias, postfix);
    return QStringLiteral("soccer.bundle/team-icon/%1-icon%2.png").arg(team->team_alias, postfix);
}

QString pictureName(const char *name)
{
    return QStringLiteral("images.bundle/%1%2.png").arg(QLatin1String(name), DeviceDetection::getImagePostfixIgnoringRetina());
}

std::shared_ptr<webViewController> htmlScreen(const QString &html, const char *titleKey)
{
    auto screen = webViewController::initWithHTML(html);
    screen->setTitle(localized(titleKey));
    return screen;
}

std::shared_ptr<webViewController> linkScreen(const QString &link, int type, const QString &title)
{
    auto screen = webViewController::initWithLink(link);
    screen->setType(type);
    screen->setTitle(title);
    return screen;
}

double rowHeight()
{
    return DeviceDetection::isPad() ? 80 : 44;
}

} // namespace

// The card works on its own copy of match. While view() builds the view, viewDidLoad reloads the
// table with m_matchView still null; m_isLoading is already true by then, so
// viewForHeaderInSection returns before it touches the band.
matchController::matchController(const Match &match)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_match(std::make_shared<Match>(match))
{
    // Reading the view builds it now: the refresh button, the observer and
    // the reload are set up as the card is made, before it is pushed.
    m_matchView = matchHeader::make(*m_match, view()->frame().width());
}

matchController::~matchController()
{
    // The observer's lambda captured this, so it is removed before any member is torn down.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    releaseLoader(m_loader);
    // The card owns the band, even while the table shows it. The QPointer turns null if the band
    // was destroyed earlier, and the delete then does nothing.
    delete m_matchView;
}

void matchController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    matchTables::setRefreshButton(this, [this] { rightBarButtonItemDidPress(); });
    kit::NotificationCenter::defaultCenter().addObserver(
        this, NSNotificationMatchInformationDidUpdate, [this](const kit::Notification &notification) { updateMatch(notification); });
    loadMatch();
}

void matchController::loadMatch()
{
    if (!m_loader)
        m_loader = std::make_unique<calendarLoader>(this);
    // Both flags change before the table reload, so a "not found" message from an earlier try
    // gives way to the loading row. The rows of the last successful load stay in m_dataSourceArray
    // meanwhile.
    m_isLoading = true;
    m_matchUnknown = false;
    tableView()->reloadData();
    m_loader->loadMatch(m_match->match_id);
}

QString matchController::cardTitle() const
{
    const bool pad = DeviceDetection::isPad();
    const auto name = [pad](const std::shared_ptr<Team> &team) { return team ? (pad ? team->team_name : team->abbreviation) : QString(); };
    // A missing club leaves its place empty but keeps the blanks. The three-argument arg() fills
    // all places in one pass, so a "%1" inside a name would not be replaced.
    return QStringLiteral("%1 %2 %3").arg(name(m_match->team1), localized("NSLocalizedStringVersus"), name(m_match->team2));
}

void matchController::calendarDidLoad(const QList<std::shared_ptr<PlayDay>> &days)
{
    m_isLoading = false;
    // With an empty reply, or a first day without a match, the card keeps the match it had and
    // builds the band, title and rows from that.
    if (!days.isEmpty()) {
        if (const std::shared_ptr<Match> reloaded = days.first()->matchWithNumber(0))
            m_match = reloaded;
    }
    m_matchView->setContent(*m_match);
    // Has to come before the rows are made: makeDataSourceArray reads title() for the video
    // screen's title.
    setTitle(cardTitle());
    // The old rows and their screens go; the new screens start loading.
    m_dataSourceArray.reset();
    m_dataSourceArray = makeDataSourceArray(*m_match);
    tableView()->reloadData();
}

void matchController::calendarLoadingFail(int code)
{
    m_isLoading = false;
    // A transport failure shows the alert and never marks the match unknown; the table goes back
    // to the rows of the last successful load, or to none if there was no such load.
    if (code == LoaderFailureCode::Transport)
        JSONResponseConnectionLoader::showError(code);
    // Opened for an identifier alone (a push) that the server does not
    // know: there is no fixture to show, only a "0 — 0" without clubs.
    m_matchUnknown = code != LoaderFailureCode::Transport && !m_match->team1 && !m_match->team2;
    tableView()->reloadData();
}

void matchController::updateMatch(const kit::Notification &notification)
{
    const std::shared_ptr<Match> updated = matchFromNotification(notification);
    // Every open card hears every update: each takes only its own match's.
    if (!updated || updated->match_id != m_match->match_id)
        return;
    // The rows and their screens are left alone, so a preview or video link that is new in the
    // update gets its row only at the card's own next reload.
    m_matchView->setContent(*updated);
    m_match = updated;
    tableView()->reloadData();
}

// The order of the add calls is the order of the menu. Four rows are unconditional (channels, live
// score, statistics, commentary), so a match with both clubs but no texts, video or forums gives 4
// + 2 = 6. Although const, a call has effects: the commentary screen, for one, starts its request
// as it is constructed.
QList<matchController::Row> matchController::makeDataSourceArray(const Match &match) const
{
    QList<Row> rows;
    const auto add = [&rows](const QString &text, const QString &imageName, const std::shared_ptr<kit::ViewController> &controller) {
        rows.append(Row { text, imageName, controller });
    };

    add(localized("NSLocalizedStringMatchSchedule"), pictureName("icon-tv"), create<channelsController>(match));
    if (match.team1)
        add(withClubName("NSLocalizedStringMatchSquad", match.team1), emblemName(match.team1), create<matchTeamMembersController>(match, match.team1));
    if (match.team2)
        add(withClubName("NSLocalizedStringMatchSquad", match.team2), emblemName(match.team2), create<matchTeamMembersController>(match, match.team2));
    if (!match.preview.isEmpty())
        add(localized("NSLocalizedStringMatchPreview"), pictureName("icon-announcement"), htmlScreen(match.preview, "NSLocalizedStringMatchPreview"));
    add(localized("NSLocalizedStringLiveScore"), pictureName("icon-livescore"), create<liveScoreController>(match));
    add(localized("NSLocalizedStringMatchStatistics"), pictureName("icon-stats"), create<matchStatistics>(match));
    add(localized("NSLocalizedStringMatchCommentary"), pictureName("icon-comments"), create<matchCommentsController>(match));
    if (!match.comments.isEmpty())
        add(localized("NSLocalizedStringMatchPostMatchCommentary"), pictureName("icon-quotes"), htmlScreen(match.comments, "NSLocalizedStringMatchCommentary"));
    // comments_h is paired with team1 and comments_v with team2. The club is not checked here:
    // without it the label is the key's text alone and the picture name is empty.
    if (!match.comments_h.isEmpty())
        add(withClubName("NSLocalizedStringMatchQuotes", match.team1), emblemName(match.team1), htmlScreen(match.comments_h, "NSLocalizedStringMatchQuotes"));
    if (!match.comments_v.isEmpty())
        add(withClubName("NSLocalizedStringMatchQuotes", match.team2), emblemName(match.team2), htmlScreen(match.comments_v, "NSLocalizedStringMatchQuotes"));
    if (!match.video.isEmpty()) {
        const QString week = kit::Strings::localizedFormat(QStringLiteral("NSLocalizedStringWeekNumberOfCount"),
            { QString::number(match.match_week), QString::number(TOTAL_SEASON_WEEK_COUNT) });
        add(localized("NSLocalizedStringMatchReport"), pictureName("icon-video"),
            linkScreen(match.video, webViewController::TypeVideo, QStringLiteral("%1, %2").arg(title(), week)));
    }
    if (match.team1 && !match.team1->forum_url.isEmpty())
        add(withClubName("NSLocalizedStringMatchChat", match.team1), emblemName(match.team1),
            linkScreen(match.team1->forum_url, webViewController::TypeNews, localized("NSLocalizedStringForum")));
    if (match.team2 && !match.team2->forum_url.isEmpty())
        add(withClubName("NSLocalizedStringMatchChat", match.team2), emblemName(match.team2),
            linkScreen(match.team2->forum_url, webViewController::TypeNews, localized("NSLocalizedStringForum")));
    return rows;
}

int matchController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    // The band is a section header in this table, so a table header view is taken to be the
    // message, and it is removed only when one is present.
    if (m_matchUnknown)
        matchTables::setLogoAboutEmptyContent(tableView, view(), true, QStringLiteral("NSLocalizedStringMatchNotFound"));
    else if (tableView->tableHeaderView())
        matchTables::setLogoAboutEmptyContent(tableView, view(), false, QString());
    return 1;
}

int matchController::numberOfRowsInSection(kit::TableView *, int)
{
    if (m_isLoading)
        return 1;
    // After a failed first load there is no list yet, which counts as no rows.
    return m_dataSourceArray ? int(m_dataSourceArray->size()) : 0;
}

double matchController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &)
{
    return rowHeight();
}

double matchController::heightForHeaderInSection(kit::TableView *, int)
{
    // Uses the same condition as viewForHeaderInSection; the two must change together, or the
    // table would reserve height for no band or give a band no height.
    return m_isLoading || m_matchUnknown ? 0 : matchHeader::height();
}

kit::View *matchController::viewForHeaderInSection(kit::TableView *, int)
{
    if (m_isLoading || m_matchUnknown)
        return nullptr;
    // The width may have changed since the band was made, so it is fitted again each time the
    // table asks for it.
    matchHeader::resize(m_matchView, view()->frame().width());
    return m_matchView;
}

kit::TableViewCell *matchController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    if (m_isLoading) {
        auto *cell = static_cast<loadingCell *>(tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText()));
        if (!cell)
            cell = new loadingCell;
        cell->setHeight(rowHeight());
        return cell;
    }
    // The cast is unchecked, so in this table the identifier "Cell" must be used for
    // matchControllerCell objects alone.
    auto *cell = static_cast<matchControllerCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new matchControllerCell(QStringLiteral("Cell"));
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    // at() needs a present list and a valid index; both hold while the table asks only for rows
    // that numberOfRowsInSection has counted.
    const Row &row = m_dataSourceArray->at(indexPath.row);
    cell->textLbl()->setText(row.text);
    cell->imageView()->setImage(kit::Image::named(row.imageName));
    return cell;
}

void matchController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // During a reload the old rows are still in m_dataSourceArray, so without the loading test a
    // tap on the loading row would open the first old row's screen.
    if (m_isLoading || !m_dataSourceArray)
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || indexPath.row >= m_dataSourceArray->size() || !navigationController())
        return;
    navigationController()->pushViewController(m_dataSourceArray->at(indexPath.row).controller, true);
}

bool matchController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}
