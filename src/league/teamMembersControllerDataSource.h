#pragma once
// The players of one squad answer: the current squad and the transfers as
// two sections, the search over the players' names, and the row icons,
// downloaded at most once per row at a time and held for the life of the
// list.
#include "ui/dataSourceImageLoaderDelegate.h"

#include <kit/ui/Image.h>
#include <kit/ui/IndexPath.h>

#include <QHash>
#include <QList>
#include <memory>

class Player;
class dataSourceImageLoader;

// Told that a row's icon arrived.
class teamMembersControllerDataSourceDelegate {
public:
    virtual ~teamMembersControllerDataSourceDelegate() = default;
    virtual void imageDidLoad(const kit::IndexPath &indexPath) = 0;
};

class teamMembersControllerDataSource : public dataSourceImageLoaderDelegate {
public:
    using Players = QList<std::shared_ptr<Player>>;

    // initWithPlayersArray: an empty entry is skipped with a log line.
    explicit teamMembersControllerDataSource(const Players &players);
    ~teamMembersControllerDataSource() override;

    teamMembersControllerDataSourceDelegate *delegate() const { return m_delegate; }
    void setDelegate(teamMembersControllerDataSourceDelegate *delegate) { m_delegate = delegate; }

    const Players &playersArray() const { return m_playersArray; }
    // Section 0 the current squad in reply order; section 1 the transfers,
    // the highest transfer_type first.
    const QList<Players> &sectionRowsArray() const { return m_sectionRowsArray; }

    int numberOfSections() const { return 2; }
    int numberOfRowsInSection(int section) const;
    std::shared_ptr<Player> playerForIndexPath(const kit::IndexPath &indexPath) const;
    int getPlayersCount() const { return int(m_playersArray.size()); }
    std::shared_ptr<Player> getPlayerWithNumber(int number) const;
    // An empty text gives every player; otherwise the players whose name,
    // lower-cased, contains the text, lower-cased; both in reply order.
    int getPlayersCountWithFilter(const QString &filter) const;
    std::shared_ptr<Player> getPlayerWithNumber(int number, const QString &filter) const;

    // The icon received for the row, or a null picture.
    kit::Image playerImageForIndexPath(const kit::IndexPath &indexPath) const { return m_playersImagesDictionary.value(indexPath); }
    // Starts the row's icon download, unless one runs or the icon is held.
    void loadPlayerImageForIndexPath(const kit::IndexPath &indexPath);
    bool isDownloadingImageForIndexPath(const kit::IndexPath &indexPath) const { return m_imageDownloadersDictionary.contains(indexPath); }
    static kit::Image getPlaceholderImage();

    void dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject) override;
    void dataSourceLoaderLoadingFail(const QVariant &keyObject) override;

private:
    Players filtered(const QString &filter) const;

    Players m_playersArray;
    QList<Players> m_sectionRowsArray;
    QHash<kit::IndexPath, kit::Image> m_playersImagesDictionary;
    QHash<kit::IndexPath, std::shared_ptr<dataSourceImageLoader>> m_imageDownloadersDictionary;
    teamMembersControllerDataSourceDelegate *m_delegate { nullptr };
};
