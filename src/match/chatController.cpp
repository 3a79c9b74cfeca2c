/*
 * Runs the board as a small state machine around one loader. loadChat() replaces the rows with a
 * loading row, loadChatWithOffset() keeps them on screen, and both are answered by chatDidLoad()
 * or chatLoadingFail(), which end the loading state, reload the table and close the pull-down
 * view. m_isLoading decides what the table callbacks return, m_reloading spans a pull from release
 * to reply, and m_checkForRefresh marks a drag that may turn the arrow. Comments gather in one
 * data source that lives as long as the board.
 */
#include "match/chatController.h"

#include "account/User.h"
#include "league/Match.h"
#include "league/Team.h"
#include "match/Comment.h"
#include "match/RefreshTableHeaderView.h"
#include "match/chatControllerCell.h"
#include "match/chatControllerDataSource.h"
#include "match/chatLoader.h"
#include "match/chatMessageController.h"
#include "match/chatNewMessageController.h"
#include "match/loadMoreCell.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/UINoContentView.h"
#include "ui/loadingCell.h"

#include <kit/foundation/Log.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Strings.h>
#include <kit/foundation/Timer.h>
#include <kit/ui/Animation.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>

namespace {

// The sender of a new message and this board meet only through this text, so it has to be the same
// on both sides.
const QString MessageDidSentNotification = QStringLiteral("NSNotificationMessageDidSent");
constexpr double loadingRowHeight = 44;
constexpr double reloadDelaySeconds = 0.5;
constexpr double loadMoreDelaySeconds = 1.2;

} // namespace

chatController::chatController(const std::shared_ptr<Match> &match, const std::shared_ptr<Team> &team)
    : kit::TableViewController(kit::TableView::Style::Plain)
    , m_match(match)
    , m_team(team)
{
    // Comes after m_match and m_team are set: building the view runs viewDidLoad() and loadChat(),
    // which read both.
    initTable();
    const QString name = DeviceDetection::isPad() ? m_team->team_name : m_team->abbreviation;
    setTitle(kit::Strings::format(QStringLiteral("%1 %2"), { kit::Strings::localized(QStringLiteral("NSLocalizedStringMatchChat")), name }));
}

chatController::~chatController()
{
    // The observer and the delayed calls captured this, and the loader has it as its delegate, so
    // all three are dealt with before the members go.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    kit::Timer::cancelPerforms(this);
    releaseLoader(m_loader);
}

void chatController::initTable()
{
    // Reading the view's height builds the view, and so starts the first load.
    const double height = view()->frame().height();
    // As tall as the view and placed directly above the content: for a view 480 high it spans y
    // from -480 to 0, so its lower edge touches the first row. The width is provisional;
    // viewDidLayoutSubviews() fits it to the table.
    m_refreshHeaderView = new RefreshTableHeaderView(QRectF(0, -height, DeviceDetection::screenBounds().width(), height));
    tableView()->addSubview(m_refreshHeaderView);
}

void chatController::viewDidLoad()
{
    kit::TableViewController::viewDidLoad();
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Compose, [this](kit::BarButtonItem *) { writeNewMessage(); }));
    // m_refreshHeaderView is still null here, since initTable() creates it after the view is
    // built. The reply uses it unchecked, so it has to arrive after initTable() is done.
    loadChat();
    // The notification's content is not looked at: any message sent reloads this board.
    kit::NotificationCenter::defaultCenter().addObserver(this, MessageDidSentNotification, [this](const kit::Notification &) { loadChat(); });
}

bool chatController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void chatController::viewDidLayoutSubviews()
{
    // Null if a layout happens while initTable() is still building the view.
    if (m_refreshHeaderView) {
        QRectF frame = m_refreshHeaderView->frame();
        frame.setWidth(tableView()->bounds().width());
        m_refreshHeaderView->setFrame(frame);
    }
    m_sizeWatch.reloadIfResized(tableView());
}

void chatController::loadChat()
{
    if (!m_loader)
        m_loader = std::make_unique<chatLoader>(this);
    m_loader->loadChat(m_team->team_id, m_match->match_id, pageSize, QString());
    // Makes numberOfRowsInSection() answer 1, so the reload below swaps the comments for the
    // loading row. The comments themselves stay in m_dataSource.
    m_isLoading = true;
    tableView()->reloadData();
}

void chatController::loadChatWithOffset()
{
    // The id of the last held comment marks where the older page starts. With nothing held there
    // is no such point, and no request is made.
    const std::shared_ptr<Comment> last = m_dataSource ? m_dataSource->getLastComment() : nullptr;
    if (!last)
        return;
    if (!m_loader)
        m_loader = std::make_unique<chatLoader>(this);
    // m_isLoading stays false on this path, so the comments remain readable while the older page
    // is fetched.
    m_loader->loadChat(m_team->team_id, m_match->match_id, pageSize, last->comment_id);
}

void chatController::writeNewMessage()
{
    if (kit::NavigationController *navigation = navigationController())
        navigation->pushViewController(kit::ViewController::create<chatNewMessageController>(m_match, m_team), true);
}

void chatController::chatDidLoad(const QList<std::shared_ptr<Comment>> &comments)
{
    // Only the first reply creates the data source. Later ones are merged, whether they carry
    // older comments or a refreshed first page, so a refresh does not drop older pages already
    // fetched.
    if (!m_dataSource)
        m_dataSource = std::make_unique<chatControllerDataSource>(comments);
    else
        m_dataSource->addComments(comments);
    m_isLoading = false;
    tableView()->reloadData();
    dataSourceDidFinishLoadingNewData();
}

void chatController::chatLoadingFail(int code)
{
    // Transport failure is the one case shown to the user; other codes are only logged below. The
    // held comments are kept and reappear with the reload.
    if (code == 1)
        JSONResponseConnectionLoader::showError(code);
    m_isLoading = false;
    tableView()->reloadData();
    dataSourceDidFinishLoadingNewData();
    kit::log("%s", "-[chatController chatLoadingFail:]");
}

// Table.

int chatController::numberOfSectionsInTableView(kit::TableView *)
{
    // Asked first on every reload: the place to switch the empty-content view.
    m_sizeWatch.builtFor(view()->bounds().size());
    // Holds only once loading is over, so the empty view does not flash up during the first load.
    const bool empty = !m_isLoading && (!m_dataSource || m_dataSource->getCommentsCount() == 0);
    setLogoAboutEmptyContent(empty);
    return 1;
}

void chatController::setLogoAboutEmptyContent(bool empty)
{
    kit::TableView *table = tableView();
    if (empty) {
        // This runs on every reload, so an empty view already in place is kept instead of being
        // built again.
        if (!qobject_cast<UINoContentView *>(table->tableHeaderView())) {
            auto *noContent = new UINoContentView(QRectF(QPointF(0, 0), table->frame().size()));
            noContent->setText(kit::Strings::localized(QStringLiteral("NSLocalizedStringChatNoMessages")));
            table->setTableHeaderView(noContent);
        }
        table->setScrollEnabled(false);
        table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
        return;
    }
    table->setTableHeaderView(nullptr);
    // While loading, scrolling and separators stay as they were. A board that was empty therefore
    // shows its loading row without lines, and gets both back when comments arrive.
    if (!m_isLoading) {
        table->setScrollEnabled(true);
        table->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    }
}

int chatController::numberOfRowsInSection(kit::TableView *, int)
{
    if (m_isLoading)
        return 1;
    if (!m_dataSource || m_dataSource->getCommentsCount() == 0)
        return 0;
    // One more than the comments, for the load-more row: 15 comments give 16 rows, and isLastRow()
    // holds for row 15.
    return m_dataSource->getCommentsCount() + 1;
}

bool chatController::isLastRow(const kit::IndexPath &indexPath) const
{
    return m_dataSource && indexPath.row == m_dataSource->getCommentsCount();
}

double chatController::heightForRowAtIndexPath(kit::TableView *, const kit::IndexPath &indexPath)
{
    // Tested before the data source is used: during the first load m_dataSource is null, and the
    // load-more row has no comment behind it.
    if (m_isLoading || isLastRow(indexPath))
        return loadingRowHeight;
    const std::shared_ptr<Comment> comment = m_dataSource->getCommentWithNumber(indexPath.row);
    return comment ? commentRowHeight(*comment) : loadingRowHeight;
}

// Measures the text at the width left beside the fixed 46 or 78 points, adds 23 and clamps the
// sum. On a phone, text 30 high gives 53, raised to 58; 50 gives 73, kept; 70 gives 93, cut to 83.
// The font and widths have to agree with what chatControllerCell draws.
double chatController::commentRowHeight(const Comment &comment)
{
    const bool pad = DeviceDetection::isPad();
    const kit::Font font = kit::Font::fontWithName(QStringLiteral("Arial"), pad ? 16 : 15);
    const double width = view()->frame().width() - (pad ? 78 : 46);
    const double height = font.heightOfText(comment.comment_s, width) + 19 + 4;
    return pad ? std::clamp(height, 67.0, 110.0) : std::clamp(height, 58.0, 83.0);
}

kit::TableViewCell *chatController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    using Cell = kit::TableViewCell;
    if (m_isLoading) {
        Cell *cell = tableView->dequeueReusableCellWithIdentifier(loadingCell::reuseIdentifierText());
        return cell ? cell : new loadingCell();
    }
    if (isLastRow(indexPath)) {
        auto *cell = qobject_cast<loadMoreCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("loadMoreCell")));
        if (!cell)
            cell = new loadMoreCell(Cell::Style::Default, QStringLiteral("loadMoreCell"));
        // A pooled row may still be active from an earlier tap. This also returns the row to rest
        // when a reply, good or bad, reloads the table.
        cell->setActive(false);
        return cell;
    }
    // A pooled row is filled afresh in every view, so it shows what a new one would.
    auto *cell = qobject_cast<chatControllerCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell)
        cell = new chatControllerCell(Cell::Style::Default, QStringLiteral("Cell"));
    cell->setAccessoryType(Cell::AccessoryType::DisclosureIndicator);
    auto *background = new kit::View();
    background->setBackgroundColor(indexPath.row % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
    cell->setBackgroundView(background);
    // Dereferenced without a check: the row equal to the count was handled above, so the index
    // lies within the list.
    cell->setCellContent(*m_dataSource->getCommentWithNumber(indexPath.row));
    return cell;
}

void chatController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (m_isLoading || !m_dataSource)
        return;
    if (isLastRow(indexPath)) {
        // The row turns active at once, while the request itself waits 1.2 s. The reload after the
        // reply resets it.
        if (auto *cell = qobject_cast<loadMoreCell *>(tableView->cellForRowAtIndexPath(indexPath)))
            cell->setActive(true);
        kit::Timer::performAfterDelay(this, loadMoreDelaySeconds, [this] { loadChatWithOffset(); });
        return;
    }
    const std::shared_ptr<Comment> comment = m_dataSource->getCommentWithNumber(indexPath.row);
    if (kit::NavigationController *navigation = navigationController(); comment && navigation)
        navigation->pushViewController(kit::ViewController::create<chatMessageController>(comment, m_match, m_team), true);
}

// Pull to refresh: the content offset's y is negative while the list is pulled down.

void chatController::scrollViewWillBeginDragging(kit::ScrollView *)
{
    // A drag begun during a reload is not tracked, so it leaves the arrow and text alone.
    if (!m_reloading)
        m_checkForRefresh = true;
}

void chatController::scrollViewDidScroll(kit::ScrollView *scrollView)
{
    if (!m_checkForRefresh || m_reloading)
        return;
    const double y = scrollView->contentOffset().y();
    // The arrow turns only when the pull crosses 65 points, because each flip is a toggle and
    // isFlipped() guards against repeating it. A pull to -70 flips it, easing back to -60 flips it
    // again, and at exactly -65 nothing changes.
    if (m_refreshHeaderView->isFlipped() && y > -refreshDistance && y < 0) {
        m_refreshHeaderView->flipImageAnimated(true);
        m_refreshHeaderView->setStatus(RefreshTableHeaderView::StatusReleaseToRefresh);
    } else if (!m_refreshHeaderView->isFlipped() && y < -refreshDistance) {
        m_refreshHeaderView->flipImageAnimated(true);
        m_refreshHeaderView->setStatus(RefreshTableHeaderView::StatusPullToRefresh);
    }
}

void chatController::scrollViewDidEndDragging(kit::ScrollView *scrollView, bool)
{
    // Decided by the offset at release, not by the arrow; here exactly -65 counts as far enough.
    if (!m_reloading && scrollView->contentOffset().y() <= -refreshDistance) {
        showReloadAnimationAnimated(true);
        kit::Timer::performAfterDelay(this, reloadDelaySeconds, [this] { reloadTableViewDataSource(); });
    }
    m_checkForRefresh = false;
}

void chatController::showReloadAnimationAnimated(bool animated)
{
    // Set at release, not when the request goes out, so a second pull during the half-second delay
    // starts no second reload.
    m_reloading = true;
    m_refreshHeaderView->toggleActivityView(true);
    // The top inset holds the list 60 points down, which keeps the lower part of the pull-down
    // view in sight until the reply.
    kit::Animation::animate(animated ? 0.2 : 0, [this] { tableView()->setContentInset(QMarginsF(0, refreshInset, 0, 0)); });
}

void chatController::reloadTableViewDataSource()
{
    loadChat();
}

void chatController::dataSourceDidFinishLoadingNewData()
{
    // Reached after every reply, including a failed one; otherwise m_reloading would stay set and
    // block further pulls.
    m_reloading = false;
    m_refreshHeaderView->flipImageAnimated(false);
    kit::Animation::animate(0.3, [this] {
        kit::TableView *table = tableView();
        table->setContentInset(QMarginsF());
        // The list slides back to its top with the inset: content at rest
        // never stays above its first row.
        if (!table->isDragging() && table->contentOffset().y() < 0)
            table->setContentOffset(QPointF(table->contentOffset().x(), 0));
    });
    m_refreshHeaderView->setStatus(RefreshTableHeaderView::StatusReleaseToRefresh);
    m_refreshHeaderView->toggleActivityView(false);
}
