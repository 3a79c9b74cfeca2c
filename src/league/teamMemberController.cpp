/*
 * Shows one player's card: a header with photo and facts, a section of player rows and a section
 * of statistics. The player handed in serves as the query and as a stand-by; the loaded record
 * replaces it and is turned into the statistics rows. Each reload goes through
 * numberOfSectionsInTableView, which installs the loading panel or a new header, and a new header
 * starts its own photo download. The loading flag decides which of the two states the table
 * callbacks describe, so it is set before each reload.
 */
#include "league/teamMemberController.h"

#include "league/Player.h"
#include "league/cardHeader.h"
#include "league/teamMemberGoalsController.h"
#include "league/teamMembersLoader.h"
#include "media/image.h"
#include "net/releaseLoader.h"
#include "ui/DeviceDetection.h"
#include "ui/ImageScaling.h"
#include "ui/dataSourceImageLoader.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/Log.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Button.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

// The statistics rows, in order: the label's key and the field shown.
struct StatsRow {
    const char *key;
    // A pointer to a member, so one loop can read any of these fields from whichever Player is
    // current; the field has to be a QString.
    QString Player::*field;
};

// The order here is the order on screen. The row count follows from the list built out of this
// table, so a new line needs no other change.
const StatsRow statsRows[] = {
    { "NSLocalizedStringPlayerNumber", &Player::number },
    { "NSLocalizedStringPlayerSobriquet", &Player::sobriquet },
    { "NSLocalizedStringPlayingTime", &Player::play_time },
    { "NSLocalizedStringPlayMatches", &Player::play_matches },
    { "NSLocalizedStringAppearances", &Player::appearances },
    { "NSLocalizedStringPlayerSubstitutions", &Player::substitutions },
    { "NSLocalizedStringPlayerSubstitutionsIn", &Player::substitutions_in },
    { "NSLocalizedStringPlayerSubstitutionsOut", &Player::substitutions_out },
    { "NSLocalizedStringPlayerGoals", &Player::goals },
    // The own-goals row shows goals_team, not goals_own.
    { "NSLocalizedStringPlayerAutoGoals", &Player::goals_team },
    { "NSLocalizedStringPlayerAssists", &Player::assists },
    { "NSLocalizedStringPlayerShots", &Player::shots },
    { "NSLocalizedStringPlayerPenaltyGoals", &Player::penalty_kicks_goals },
    { "NSLocalizedStringPlayerPenaltyShots", &Player::penalty_kicks_shots },
    { "NSLocalizedStringPlayerTouched", &Player::touched },
    { "NSLocalizedStringPlayerCrosses", &Player::crosses },
    { "NSLocalizedStringPlayerCommitedFouls", &Player::fouls_committed },
    { "NSLocalizedStringPlayerSufferedFouls", &Player::fouls_suffered },
    { "NSLocalizedStringPlayerCardsYellowRed", &Player::cards_yellow_red },
    { "NSLocalizedStringPlayerCardsYellow", &Player::cards_yellow },
    { "NSLocalizedStringPlayerCardsRed", &Player::cards_red },
    { "NSLocalizedStringPlayerOffsides", &Player::offsides },
    { "NSLocalizedStringPlayerHeight", &Player::height },
    { "NSLocalizedStringPlayerWeight", &Player::weight },
};

// Indexed by the row number, so the order has to agree with PhotoRow, VideoRow and
// TransferDateRow, which the cell and tap methods compare with.
const char *const playerRowKeys[] = { "NSLocalizedStringPlayerPhoto", "NSLocalizedStringPlayerVideo", "NSLocalizedStringTransferDate" };

QString placeholderName()
{
    return QStringLiteral("images.bundle/sc-no-player%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina());
}

} // namespace

// A null player is logged and accepted; the methods that read m_player test it or use an empty
// Player.
teamMemberController::teamMemberController(const std::shared_ptr<Player> &player)
    : kit::TableViewController(kit::TableView::Style::Grouped), m_player(player)
{
    if (!m_player)
        kit::log("%s error: no player to show", "initWithPlayer:");
}

teamMemberController::~teamMemberController()
{
    stopPhotoLoader();
    m_dataSourceArray.clear();
    releaseLoader(m_loader);
}

// Used by the destructor and before each new header's download. The delegate is cleared first, so
// stopping cannot call back into this screen. Without a loader it does nothing.
void teamMemberController::stopPhotoLoader()
{
    if (!m_playerPhotoLoader)
        return;
    m_playerPhotoLoader->setDelegate(nullptr);
    m_playerPhotoLoader->stop();
    m_playerPhotoLoader.reset();
}

// The value comes first and the key second; both are QStrings, so swapped arguments would still
// compile. A null string is replaced, so both entries hold a string that is not null.
QVariantMap teamMemberController::dictionaryWithValue(const QString &value, const QString &keyValue)
{
    return QVariantMap { { QStringLiteral("key"), keyValue.isNull() ? QString(QLatin1String("")) : keyValue },
                         { QStringLiteral("value"), value.isNull() ? QString(QLatin1String("")) : value } };
}

QString teamMemberController::transferDateText(const QString &transferDate)
{
    // A player without a transfer has no date, not 1 January 1970.
    bool numeric = false;
    // Text that is not a whole number gives an empty result: "" and "12.5" fail, while " 86400 "
    // is trimmed and read as 86400 seconds.
    const qint64 seconds = transferDate.trimmed().toLongLong(&numeric);
    if (!numeric)
        return {};
    return kit::Dates::text(seconds, kit::Dates::Style::Short, kit::Dates::Style::None);
}

void teamMemberController::viewDidLoad()
{
    tableView()->setBackgroundColor(cardHeader::tableBackgroundColor());
    loadPlayer();
    navigationItem()->setRightBarButtonItem(
        kit::BarButtonItem::withSystemItem(kit::BarButtonItem::SystemItem::Refresh, [this](kit::BarButtonItem *) { rightBarButtonItemDidPress(); }));
}

void teamMemberController::loadPlayer()
{
    // One loader serves the first load and the refreshes.
    if (!m_loader)
        m_loader = std::make_unique<teamMembersLoader>(this);
    // Set before the reload, so the table shows the loading panel while the request runs.
    m_isLoading = true;
    tableView()->reloadData();
    // Without a player the request goes out with null identifiers.
    m_loader->loadPlayer(m_player ? m_player->player_id : QString(), m_player ? m_player->team_id : QString());
}

void teamMemberController::teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players)
{
    m_isLoading = false;
    // An empty list or a null first entry leaves the earlier player, title and statistics in
    // place; on a first load the statistics section then has no rows.
    if (!players.isEmpty() && players.first()) {
        m_player = players.first();
        QList<QVariantMap> rows;
        // Pairs each label with its field from the new record: the first line gives the text for
        // the player number key and m_player->number.
        for (const StatsRow &row : statsRows)
            rows.append(dictionaryWithValue((*m_player).*row.field, localized(row.key)));
        m_dataSourceArray = rows;
        setTitle(m_player->name);
    }
    // Reloaded even without a player, because the table still has to leave its loading state.
    tableView()->reloadData();
}

void teamMemberController::teamMembersLoadingFail(int code)
{
    m_isLoading = false;
    // Code 1 raises a message. With other codes the table quietly returns to the player it had.
    if (code == 1)
        JSONResponseConnectionLoader::showError(code);
    tableView()->reloadData();
}

int teamMemberController::numberOfSectionsInTableView(kit::TableView *tableView)
{
    m_sizeWatch.builtFor(view()->bounds().size());
    // The header is renewed here because each reload asks for the section count. While loading
    // there is a single section, for which numberOfRowsInSection gives no rows.
    cardHeader::showInTable(tableView, view()->bounds().size(), m_isLoading, [this] { return makeHeader(); });
    return m_isLoading ? 1 : 2;
}

kit::View *teamMemberController::makeHeader()
{
    const Player empty;
    const Player &player = m_player ? *m_player : empty;

    auto *photo = new kit::ImageView();
    photo->setImage(kit::Image::named(placeholderName()));
    // Must be set before the download starts below: a picture from the cache can arrive during
    // loadImage and is compared with this view.
    m_photoView = photo;
    // On the phone the photo is 57 by 57 points at (8, 13); on the tablet the name starts at y 22.
    // The name gets one line.
    const cardHeader::Layout layout = cardHeader::standardLayout(QRectF(8, 13, 57, 57), 22, 1);
    // Each arg call fills all its places at once, so a percent sign followed by a digit in a
    // player's data is not taken for a place to fill.
    const QStringList facts {
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringPlayerType"), player.type_name),
        QStringLiteral("%1: %2 (%3)").arg(localized("NSLocalizedStringAge"), player.age, player.birthday),
        QStringLiteral("%1: %2").arg(localized("NSLocalizedStringNationality"), player.nationality),
    };
    kit::View *header = cardHeader::build(view()->bounds().width(), layout, photo, player.name, facts, player.notice);

    // The photo gets its frame in build, so the button can copy it only afterwards. Adding the
    // button last puts it above the photo, where it receives the taps.
    auto *button = new kit::Button(kit::Button::Type::Custom, photo->frame());
    button->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control *) { showBigPhoto(); });
    header->addSubview(button);

    // The photo of the header before: its download no longer has a view.
    stopPhotoLoader();
    m_playerPhotoLoader = std::make_unique<dataSourceImageLoader>(this);
    // The header asks for the small picture: a foto of "p7" loads "p7-icon", while the full-screen
    // viewer gets "p7". An empty foto passes an empty name instead of a bare "-icon".
    m_playerPhotoLoader->loadImage(player.foto.isEmpty() ? QString() : QStringLiteral("%1-icon").arg(player.foto),
                                   QVariant::fromValue(static_cast<QObject *>(photo)));
    return header;
}

void teamMemberController::dataSourceLoaderDidLoadImage(const kit::Image &picture, const QVariant &keyObject)
{
    // The key is the view the download was started for, so a picture meant for an earlier header
    // does not match and is dropped.
    if (m_photoView && m_photoView == keyObject.value<QObject *>())
        m_photoView->setImage(ImageScaling::scaleImage(picture, m_photoView->frame().size()));
}

void teamMemberController::dataSourceLoaderLoadingFail(const QVariant &)
{
    // The placeholder stays.
}

int teamMemberController::numberOfRowsInSection(kit::TableView *, int section)
{
    if (m_isLoading)
        return 0;
    // The statistics count comes from the loaded rows, which keeps the row numbers used in
    // cellForRowAtIndexPath within the list.
    return section == PlayerSection ? int(std::size(playerRowKeys)) : int(m_dataSourceArray.size());
}

QString teamMemberController::titleForHeaderInSection(kit::TableView *, int section)
{
    if (m_isLoading || section != StatsSection)
        return {};
    return localized("NSLocalizedStringPlayerStats");
}

kit::TableViewCell *teamMemberController::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
    // Both sections share the "Cell" identifier, so a reused cell may still carry a statistic. The
    // photo and video rows set no detail text and would show the old one without this.
    cell->textLabel()->setText({});
    cell->detailTextLabel()->setText({});

    if (indexPath.section == StatsSection) {
        const QVariantMap &row = m_dataSourceArray.at(indexPath.row);
        cell->textLabel()->setText(row.value(QStringLiteral("key")).toString());
        cell->detailTextLabel()->setText(row.value(QStringLiteral("value")).toString());
        // Selection style and accessory are set on both paths for the same reason: a cell may last
        // have served the other section.
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::None);
        return cell;
    }

    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Blue);
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(localized(playerRowKeys[indexPath.row]));
    // The transfer date opens nothing, so the arrow set above is taken off again and the date is
    // shown on the right.
    if (indexPath.row == TransferDateRow) {
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::None);
        cell->detailTextLabel()->setText(transferDateText(m_player ? m_player->transfer_date : QString()));
    }
    return cell;
}

void teamMemberController::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Statistics rows do not react to a tap. The transfer date row passes this test but is merely
    // deselected, as neither branch below handles it.
    if (indexPath.section != PlayerSection || !m_player || !navigationController())
        return;
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row == PhotoRow) {
        auto viewer = kit::ViewController::create<image>(m_player->foto);
        viewer->setTitle(localized("NSLocalizedStringPlayerPhoto"));
        navigationController()->pushViewController(viewer, true);
    } else if (indexPath.row == VideoRow) {
        navigationController()->pushViewController(kit::ViewController::create<teamMemberGoalsController>(m_player), true);
    }
}

void teamMemberController::showBigPhoto()
{
    if (m_player && navigationController())
        navigationController()->pushViewController(kit::ViewController::create<image>(m_player->foto), true);
}

bool teamMemberController::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

void teamMemberController::viewDidLayoutSubviews()
{
    // After a size change the reload builds a new header, which also stops the running photo
    // download and starts another.
    m_sizeWatch.reloadIfResized(tableView());
}
