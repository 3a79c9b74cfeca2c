#pragma once
// The card of one player: a header with photo, name, position, age and date
// of birth, nationality and biography; rows for the photo, the goal videos
// and the transfer date; and the season's statistics. Opened with a record
// that may be partial (a player id and a club id are enough), it always
// reloads the full record with biography and statistics.
#include "league/teamMembersLoaderDelegate.h"
#include "ui/dataSourceImageLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <memory>

namespace kit {
class ImageView;
}
class dataSourceImageLoader;
class teamMembersLoader;

class teamMemberController : public kit::TableViewController, public teamMembersLoaderDelegate, public dataSourceImageLoaderDelegate {
    Q_OBJECT
public:
    enum Section { PlayerSection = 0, StatsSection = 1 };
    enum PlayerRow { PhotoRow, VideoRow, TransferDateRow };

    // initWithPlayer:
    explicit teamMemberController(const std::shared_ptr<Player> &player);
    ~teamMemberController() override;

    const std::shared_ptr<Player> &player() const { return m_player; }
    bool isLoading() const { return m_isLoading; }
    const QList<QVariantMap> &dataSourceArray() const { return m_dataSourceArray; }
    kit::ImageView *photoView() const { return m_photoView; }

    void loadPlayer();
    void rightBarButtonItemDidPress() { loadPlayer(); }
    void showBigPhoto();

    // One statistics row: "key" the label, "value" the text; a missing one
    // becomes an empty text.
    static QVariantMap dictionaryWithValue(const QString &value, const QString &keyValue);
    // The transfer date in the device's short date style; empty when the
    // server sent no date or no number of seconds.
    static QString transferDateText(const QString &transferDate);

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn) builds the header again for it.
    void viewDidLayoutSubviews() override;

    void teamMembersDidLoad(const QList<std::shared_ptr<Player>> &players) override;
    void teamMembersLoadingFail(int code) override;
    void dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject) override;
    void dataSourceLoaderLoadingFail(const QVariant &keyObject) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    QString titleForHeaderInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    kit::View *makeHeader();
    void stopPhotoLoader();

    std::shared_ptr<Player> m_player;
    std::unique_ptr<teamMembersLoader> m_loader;
    std::unique_ptr<dataSourceImageLoader> m_playerPhotoLoader;
    QList<QVariantMap> m_dataSourceArray;
    bool m_isLoading { false };
    QPointer<kit::ImageView> m_photoView;
    tableSizeWatch m_sizeWatch;
};
