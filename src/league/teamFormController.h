#pragma once
// The club's kits: a header with the home kit on the left and the away kit
// on the right, each in a frame, the club's full name between them, and rows
// opening the large home, away and third kit pictures.
#include "ui/dataSourceImageLoaderDelegate.h"
#include "ui/tableSizeWatch.h"

#include <kit/ui/TableViewController.h>

#include <QList>
#include <QPointer>
#include <memory>

namespace kit {
class ImageView;
}
class Team;
class dataSourceImageLoader;

class teamFormController : public kit::TableViewController, public dataSourceImageLoaderDelegate {
    Q_OBJECT
public:
    enum Row { HomeFormRow, GuestFormRow, AdditionalFormRow };

    // initWithTeam:
    explicit teamFormController(const std::shared_ptr<Team> &team);
    ~teamFormController() override;

    const std::shared_ptr<Team> &team() const { return m_team; }
    const QList<std::shared_ptr<dataSourceImageLoader>> &imageLoaders() const { return m_imageLoaders; }
    kit::ImageView *homeKitView() const { return m_homeKit; }
    kit::ImageView *awayKitView() const { return m_awayKit; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    // A new size (a turn) builds the header again for it.
    void viewDidLayoutSubviews() override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void dataSourceLoaderDidLoadImage(const kit::Image &image, const QVariant &keyObject) override;
    void dataSourceLoaderLoadingFail(const QVariant &keyObject) override;

private:
    kit::View *makeHeader();
    void loadKit(const QString &base, kit::ImageView *kitView);

    std::shared_ptr<Team> m_team;
    QList<std::shared_ptr<dataSourceImageLoader>> m_imageLoaders;
    // The kit views of the current header; a loader's key is one of them.
    QPointer<kit::ImageView> m_homeKit;
    QPointer<kit::ImageView> m_awayKit;
    tableSizeWatch m_sizeWatch;
};
