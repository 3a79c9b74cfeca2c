#pragma once
// The players of one line-up section (starters or substitutes), in line-up
// order, with their photos as they arrive.
#include "match/rowImageDownloads.h"
#include "ui/dataSourceImageLoaderDelegate.h"

#include <kit/ui/Image.h>

#include <QList>
#include <memory>

class Player;

class matchTeamMembersControllerDataSourceDelegate {
public:
    virtual ~matchTeamMembersControllerDataSourceDelegate() = default;
    virtual void imageDidLoad(int row) = 0;
};

class matchTeamMembersControllerDataSource : public dataSourceImageLoaderDelegate {
public:
    explicit matchTeamMembersControllerDataSource(const QList<std::shared_ptr<Player>> &playersArray);

    matchTeamMembersControllerDataSourceDelegate *delegate() const { return m_delegate; }
    void setDelegate(matchTeamMembersControllerDataSourceDelegate *delegate) { m_delegate = delegate; }

    int getPlayersCount() const { return int(m_playersArray.size()); }
    // None, with a log line, for a row out of range.
    std::shared_ptr<Player> getPlayerWithNumber(int row) const;
    // The row's photo, or a null picture while none is held.
    kit::Image getPlayerImageWithNumber(int row) const { return m_images.image(row); }
    static kit::Image getPlaceholderImage();
    // Starts the row's photo download unless one runs or the photo is here.
    void loadPlayerImageWithNumber(int row);

    void dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject) override;
    void dataSourceLoaderLoadingFail(const QVariant &keyObject) override;

private:
    QList<std::shared_ptr<Player>> m_playersArray;
    rowImageDownloads m_images { this };
    matchTeamMembersControllerDataSourceDelegate *m_delegate { nullptr };
};
