/*
 * Takes two complete screens, a tabbed list and a grouped settings list, from data source answers
 * to painted pixels. A table controller supplies counts, titles, heights and cells; the test wraps
 * it in a navigation controller, shows it in a window and then asks a UIDriver or the table what
 * was laid out. The first test also writes a PNG file, reads it back and samples points in it.
 * Both tests set the phone profile before the window is built, and the expected frames and pixel
 * positions depend on that.
 */
#include "kit/ui/Device.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/Switch.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TabBarController.h"
#include "kit/ui/TabBarItem.h"
#include "kit/ui/TableViewController.h"
#include "kit/ui/Window.h"
#include "support/QtPrinters.h"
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
        // A pooled cell can still carry another row's content, so the text, detail and accessory
        // are set again below for new and reused cells alike.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Value1, QStringLiteral("Cell"));
        // The factor 3 is the row count of section 0, so the numbering runs on across the
        // sections: section 1, row 1 gives 1 * 3 + 1 + 1 = 5, the "Club 5" the test expects. It
        // has to change together with numberOfRowsInSection.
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
    // Fatal, because the checks that follow index into both sections.
    ASSERT_EQ(driver.numberOfSections(table), 2);
    EXPECT_EQ(driver.numberOfRows(table, 0), 3);
    EXPECT_EQ(driver.numberOfRows(table, 1), 2);
    EXPECT_EQ(driver.headerTitle(table, 1), QStringLiteral("Bottom"));
    EXPECT_EQ(driver.cellText(table, IndexPath { 1, 1 }), QStringLiteral("Club 5"));
    EXPECT_EQ(driver.cellDetail(table, IndexPath { 0, 0 }), QStringLiteral("30"));
    // The title was set on the list's controller, not on the bar, so finding the label shows that
    // the navigation controller passed it on.
    ASSERT_NE(driver.findView("kit::Label", QStringLiteral("Standings")), nullptr) << "the bar shows the title";

    const QString dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The location Qt names need not exist yet, so the directory is made before the picture is
    // written into it.
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/screen.png");
    ASSERT_TRUE(driver.renderToPNG(path));
    const QImage png(path);
    // The sample points below are fixed positions in a picture of this size. A file that cannot be
    // read gives a null image of size 0 by 0 and stops here too.
    ASSERT_EQ(png.size(), QSize(320, 480));
    // Bar tint at the top (below the status bar), white rows, dark tab bar.
    const QColor bar = png.pixelColor(160, 30);
    // The tint given above has blue 186 and red 0. Asking for a lead of just 60 tolerates shading
    // of the bar but still fails for a grey one.
    EXPECT_GT(bar.blue(), bar.red() + 60);
    // This is the point (200, 116). It has to fall on the bare background of a row, since text, a
    // header or a separator there would not be pure white.
    EXPECT_EQ(png.pixelColor(200, 64 + 22 + 30), QColor(Qt::white));
    // Lightness runs from 0 to 255, so a value below 60 is close to black.
    EXPECT_LT(png.pixelColor(5, 470).lightness(), 60);
    // Setting KIT_SCREENSHOT to a file path keeps a copy for looking at; it has no influence on
    // the result of the test.
    if (!qEnvironmentVariableIsEmpty("KIT_SCREENSHOT"))
        png.save(qEnvironmentVariable("KIT_SCREENSHOT"));
}

namespace {
// A settings-style grouped list: a table header, a custom 22-point section
// header over a stretched picture, value-1 and subtitle rows, a check mark,
// a switch as accessory and footers.
class Settings : public TableViewController {
public:
    Settings() : TableViewController(TableView::Style::Grouped) { setTitle(QStringLiteral("Settings")); }
    int numberOfSectionsInTableView(TableView *table) override
    {
        // The table asks for the section count again on a reload, so the header is built just when
        // there is none yet. The label's width of 0 is enough because the table stretches its
        // header: the test finds it 320 wide.
        if (!table->tableHeaderView()) {
            auto *header = new Label(QRectF(0, 0, 0, 40));
            header->setText(QStringLiteral("Header view"));
            header->setTextAlignment(TextAlignment::Center);
            header->setBackgroundColor(Color::rgb(240, 240, 240));
            table->setTableHeaderView(header);
        }
        return 3;
    }
    // Section 1 is empty on purpose and sits between two filled ones, to show that a section
    // without rows, header or footer does not disturb its neighbours.
    int numberOfRowsInSection(TableView *, int section) override { return section == 1 ? 0 : 2; }
    QString titleForFooterInSection(TableView *, int section) override
    {
        return section == 0 ? QStringLiteral("A footer under the first section") : QString();
    }
    // Must agree with viewForHeaderInSection, which has a view for section 2 alone. The 0 for
    // section 0 is also why its first row starts directly under the table header.
    double heightForHeaderInSection(TableView *, int section) override { return section == 2 ? 22 : 0; }
    View *viewForHeaderInSection(TableView *, int section) override
    {
        if (section != 2)
            return nullptr;
        QImage pixels(4, 22, QImage::Format_ARGB32);
        pixels.fill(QColor(20, 60, 140));
        auto *view = new View(QRectF(0, 0, 320, 22));
        // The picture is 4 pixels wide and has to cover 320 points, hence the stretchable copy.
        // Its height already matches the 22-point header.
        auto *picture = new ImageView(Image(pixels).stretchable(1, 0));
        picture->setFrame(view->bounds());
        view->addSubview(picture);
        // Added after the picture with the same bounds, so it is drawn on top; the clear
        // background lets the picture show through around the text.
        auto *label = new Label(view->bounds());
        label->setBackgroundColor(Color::clear());
        label->setTextColor(Color::whiteColor());
        label->setFont(Font::boldSystemFont(16));
        label->setTextAlignment(TextAlignment::Center);
        label->setText(QStringLiteral("Week 3"));
        view->addSubview(label);
        return view;
    }
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &path) override
    {
        if (path.section == 0) {
            // No identifier is given and the pool is not asked, so a fresh cell is made for every
            // request.
            auto *cell = new TableViewCell(TableViewCell::Style::Value1);
            cell->textLabel()->setText(path.row == 0 ? QStringLiteral("Version") : QStringLiteral("Alerts"));
            cell->detailTextLabel()->setText(path.row == 0 ? QStringLiteral("1.0") : QString());
            if (path.row == 1)
                cell->setAccessoryView(new Switch());
            return cell;
        }
        // Section 1 has no rows, so what arrives here belongs to section 2.
        auto *cell = new TableViewCell(TableViewCell::Style::Subtitle);
        cell->textLabel()->setText(path.row == 0 ? QStringLiteral("Picked club") : QStringLiteral("Other club"));
        cell->detailTextLabel()->setText(QStringLiteral("Town"));
        cell->setAccessoryType(path.row == 0 ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::DetailDisclosureButton);
        if (path.row == 0)
            cell->textLabel()->setTextColor(Color::rgb(56, 84, 135));
        return cell;
    }
};
} // namespace

TEST(ScreenRender, GroupedSectionsWithHeaderViewsFootersAndAccessoriesRender)
{
    Device::currentDevice().setProfile(Device::Profile::Phone);
    Window window;
    auto settings = ViewController::create<Settings>();
    auto nav = ViewController::create<NavigationController>(settings);
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    TableView *table = settings->tableView();
    ASSERT_EQ(driver.numberOfSections(table), 3);
    EXPECT_EQ(driver.headerHeight(table, 1), 0);
    EXPECT_EQ(driver.headerHeight(table, 2), 22);
    EXPECT_EQ(driver.footerTitle(table, 0), QStringLiteral("A footer under the first section"));
    EXPECT_EQ(driver.accessory(table, IndexPath { 2, 0 }), TableViewCell::AccessoryType::Checkmark);
    // Grouped rows sit 10 points in from the sides of a phone-wide table;
    // the table header and the section header views span the whole width.
    ASSERT_NE(driver.cell(table, IndexPath { 0, 0 }), nullptr);
    // The width is 320 - 2 * 10 = 300, and the top is 40 because the table header is 40 high and
    // section 0 has no header of its own.
    EXPECT_EQ(driver.cell(table, IndexPath { 0, 0 })->frame(), QRectF(10, 40, 300, 44));
    EXPECT_EQ(table->tableHeaderView()->frame(), QRectF(0, 0, 320, 40));
    ASSERT_NE(table->headerViewForSection(2), nullptr);
    EXPECT_EQ(table->headerViewForSection(2)->frame().width(), 320);
    EXPECT_EQ(table->headerViewForSection(2)->frame().height(), 22);
    EXPECT_EQ(table->headerViewForSection(1), nullptr);
    // Grabbing paints the whole window even when no screenshot was asked for, so the drawing code
    // runs in each run of the test.
    const QImage png = window.grab().toImage();
    if (!qEnvironmentVariableIsEmpty("KIT_SCREENSHOT"))
        png.save(qEnvironmentVariable("KIT_SCREENSHOT"));
}
