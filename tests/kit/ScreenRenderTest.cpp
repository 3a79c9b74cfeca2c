#include "kit/ui/Device.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/TableViewController.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace kit;

namespace {
// A league-style list in two titled sections, built only from kit.
class Standings : public TableViewController {
public:
    Standings() { setTitle(QStringLiteral("Standings")); }
    int numberOfSectionsInTableView(TableView *) override { return 2; }
    int numberOfRowsInSection(TableView *, int section) override { return section == 0 ? 3 : 2; }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        return section == 0 ? QStringLiteral("Top") : QStringLiteral("Bottom");
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Value1, QStringLiteral("Cell"));
        cell->textLabel()->setText(QStringLiteral("Club %1").arg(path.section * 3 + path.row + 1));
        cell->detailTextLabel()->setText(QString::number(30 - path.row));
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
};
} // namespace

TEST(ScreenRender, NavigationBarTableWithSectionsAndTabBarRenderToPng)
{
    Device::currentDevice().setProfile(Device::Profile::Phone);
    Window window;
    auto standings = ViewController::create<Standings>();
    auto nav = ViewController::create<NavigationController>(standings);
    nav->navigationBar()->setTintColor(Color::rgb(0, 81, 186));
    auto other = ViewController::create<ViewController>();
    other->setTitle(QStringLiteral("Fixtures"));
    auto tabs = ViewController::create<TabBarController>();
    tabs->setViewControllers({ nav, ViewController::create<NavigationController>(other) });
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();

    UIDriver driver(&window);
    TableView *table = standings->tableView();
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(driver.numberOfRows(table, 1), 2);
    EXPECT_EQ(driver.headerTitle(table, 1), QStringLiteral("Bottom"));
    EXPECT_EQ(driver.cellText(table, IndexPath { 1, 1 }), QStringLiteral("Club 5"));
    EXPECT_EQ(driver.cellDetail(table, IndexPath { 0, 0 }), QStringLiteral("30"));
    ASSERT_NE(driver.findView("kit::Label", QStringLiteral("Standings")), nullptr) << "the bar shows the title";

    const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/screen.png");
    ASSERT_TRUE(driver.renderToPNG(path));
    const QImage png(path);
    ASSERT_EQ(png.size(), QSize(320, 480));
    // Bar tint at the top (below the status bar), white rows, dark tab bar.
    const QColor bar = png.pixelColor(160, 30);
    EXPECT_GT(bar.blue(), bar.red() + 60);
    EXPECT_EQ(png.pixelColor(200, 64 + 22 + 30), QColor(Qt::white));
    EXPECT_LT(png.pixelColor(5, 470).lightness(), 60);
    if (!qEnvironmentVariableIsEmpty("KIT_SCREENSHOT"))
        png.save(qEnvironmentVariable("KIT_SCREENSHOT"));
}
