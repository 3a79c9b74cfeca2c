/*
 * Exercises the kit's controls and views through windows, simulated touches and pixels read back.
 * The first tests check small rules of single classes: when a switch reports a change, how
 * progress is clamped, which image names and formats are accepted. The search tests share a screen
 * whose one controller answers for both the list and the results table above it, telling them
 * apart by the table pointer. The last test samples a fitted and rotated picture. Resource roots
 * and the current device belong to the whole process, not to a test.
 */
#include "kit/ui/Bundle.h"
#include "kit/ui/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/ProgressView.h"
#include "kit/ui/Switch.h"
#include "kit/ui/Window.h"
#include "support/QtPrinters.h"
#include "support/UIDriver.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kit;

TEST(Switch, SettingTheValueInCodeFiresNothingATapFiresOnce)
{
    Window window;
    window.makeKeyAndVisible();
    auto *toggle = new Switch(QRectF(10, 40, 0, 0));
    window.addSubview(toggle);
    int fired = 0;
    toggle->addAction(ControlEvent::ValueChanged, [&](Control *) { ++fired; });
    // The second call puts the switch back to off, so the single tap that follows has to leave it
    // on.
    toggle->setOn(true, true);
    toggle->setOn(false, false);
    EXPECT_EQ(fired, 0);
    UIDriver driver(&window);
    ASSERT_TRUE(driver.tap(toggle));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(toggle->isOn());
}

TEST(ProgressView, ClampsEveryValueIntoZeroToOne)
{
    // Finite values go to the nearer end, but infinity gives 0, not 1: a value that is not finite
    // counts as no progress. NaN needs a check of its own, because comparisons with it are false
    // and a clamp made of comparisons can let it through.
    const struct { double in; float out; } cases[] = {
        { 0.5, 0.5f }, { -3.0, 0.0f }, { 7.0, 1.0f },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f }, { std::numeric_limits<double>::infinity(), 0.0f },
    };
    ProgressView progress;
    // One view takes all the values in turn. 7.0 leaves it at 1 just before NaN, so the 0 expected
    // for NaN cannot be a leftover.
    for (const auto &c : cases) {
        progress.setProgress(c.in);
        EXPECT_FLOAT_EQ(progress.progress(), c.out) << c.in;
    }
}

TEST(Bundle, RefusesNamesThatCouldLeaveTheResourceFolders)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("images.bundle"));
    QImage pixels(4, 2, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(root.filePath(QStringLiteral("images.bundle/dot.png"))));
    // This file exists right beside the resource folder, so a null image for it below means the
    // name was refused, not that nothing was found.
    ASSERT_TRUE(pixels.save(root.filePath(QStringLiteral("outside.png"))));
    Bundle::setResourceRoots({ root.filePath(QStringLiteral("images.bundle")) });

    EXPECT_FALSE(Image::named(QStringLiteral("dot.png")).isNull());
    // A picture named .png that holds another format still decodes.
    ASSERT_TRUE(pixels.save(root.filePath(QStringLiteral("images.bundle/photo.png")), "JPG"));
    EXPECT_EQ(Image::named(QStringLiteral("photo.png")).size(), QSizeF(4, 2));
    // "a/../../outside.png" comes down to "../outside.png" once cleaned, so looking at the start
    // of a name is not enough. The name ending in a null character begins with a file that does
    // exist; an interface taking C strings would open dot.png although another name was asked for.
    const QString refused[] = {
        QStringLiteral("../outside.png"), QStringLiteral("a/../../outside.png"), root.filePath(QStringLiteral("outside.png")),
        QStringLiteral(":/outside.png"), QStringLiteral("dot.png") + QChar(0), QStringLiteral("..\\outside.png"),
    };
    for (const QString &name : refused)
        EXPECT_TRUE(Image::named(name).isNull()) << qPrintable(name);
    EXPECT_TRUE(Image::named(QStringLiteral("missing.png")).isNull());
    // The roots are static and the temporary folder is deleted with this test, so they must not go
    // on pointing there.
    Bundle::setResourceRoots({ QStringLiteral(":/") });
}

TEST(Image, PngOnlyDecodingRefusesOtherFormatsAndDrawsIntoTransparentBitmaps)
{
    QImage pixels(50, 50, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    auto encode = [&](const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, format);
        return bytes;
    };
    const QByteArray jpeg = encode("JPG");
    EXPECT_TRUE(Image::fromPNGData(jpeg).isNull());
    EXPECT_FALSE(Image::fromData(jpeg).isNull());
    // 50 pixels at scale 2 make 25 points.
    const Image png = Image::fromPNGData(encode("PNG"), 2.0);
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSizeF(25, 25));

    // The bitmap and the drawn size are both in pixels; the scale only sets the size in points,
    // 100 / 2 = 50. The picture is stretched over the top 100 x 50 pixels, so (10, 10) is blue and
    // (10, 90) stays transparent. Were the second size in points, scale 2 would cover 200 x 100
    // pixels and (10, 90) would be blue.
    const Image drawn = png.drawnInBitmap(QSize(100, 100), QSizeF(100, 50), 2.0);
    EXPECT_EQ(drawn.size(), QSizeF(50, 50));
    EXPECT_EQ(drawn.toQImage().pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(drawn.toQImage().pixelColor(10, 90).alpha(), 0);
}

#include "kit/ui/SearchBar.h"
#include "kit/ui/Device.h"
#include "kit/ui/SearchDisplayController.h"
#include "kit/ui/TableViewController.h"
#include "kit/ui/TextField.h"

#include <functional>

namespace {
// One screen serving its list and the search results, told apart by table.
class Searchable : public TableViewController {
public:
    std::unique_ptr<SearchDisplayController> search;
    // Stands in for a real search: its length is the number of result rows, so "ab" gives 2.
    // Nothing copies it from the bar, so a test sets it before typing, when the results table may
    // start to ask.
    QString query;
    // One entry for each request for a row count, naming the table that made it.
    QStringList askedBy;
    int numberOfRowsInSection(TableView *table, int) override
    {
        askedBy << (table == tableView() ? QStringLiteral("list") : QStringLiteral("results"));
        return table == tableView() ? 5 : int(query.size());
    }
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override
    {
        return new TableViewCell(TableViewCell::Style::Default);
    }
    void didSelectRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        selected << QStringLiteral("%1 %2").arg(table == tableView() ? QStringLiteral("list") : QStringLiteral("results")).arg(path.row);
    }
    // Selections as table and row, such as "results 1". A tap that fell through to the list would
    // show up as "list" with a row.
    QStringList selected;
    // Lets the screen follow when a test turns the device.
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) override { return true; }
};

struct SearchScreen {
    // The order matters: sizeToFit() gives the bar its height before it becomes the table's
    // header, and the search controller comes after both the bar and the screen, which it is built
    // from. The screen then serves the results table as data source and delegate.
    SearchScreen()
    {
        screen = ViewController::create<Searchable>();
        bar = new SearchBar(QRectF(0, 0, 320, 0));
        bar->sizeToFit();
        bar->setShowsCancelButton(true);
        screen->tableView()->setTableHeaderView(bar);
        screen->search = std::make_unique<SearchDisplayController>(bar, screen.get());
        screen->search->setSearchResultsDataSource(screen.get());
        screen->search->setSearchResultsDelegate(screen.get());
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
    }
    // Declared above the driver, which is built from its address, and therefore destroyed after
    // it.
    Window window;
    UIDriver driver { &window };
    std::shared_ptr<Searchable> screen;
    SearchBar *bar { nullptr };
};
} // namespace

TEST(SearchDisplayController, ResultsTableAsksTheSameDataSourceAsItself)
{
    SearchScreen s;
    // Drops what was asked while the screen came up, so the entries checked below come from
    // typing.
    s.screen->askedBy.clear();
    s.screen->query = QStringLiteral("ab");
    ASSERT_TRUE(s.driver.typeText(s.bar->searchField(), QStringLiteral("ab")));
    EXPECT_TRUE(s.screen->search->isActive());
    EXPECT_TRUE(s.screen->askedBy.contains(QStringLiteral("results")));
    // The same object gives both answers: 2 from the length of "ab" for the results, a fixed 5 for
    // the list.
    EXPECT_EQ(s.driver.numberOfRows(s.screen->search->searchResultsTableView(), 0), 2);
    EXPECT_EQ(s.driver.numberOfRows(s.screen->tableView(), 0), 5);
}

TEST(SearchDisplayController, ResultsStayOverTheListWhenTheListChangesBelowThem)
{
    // Both changes make the list lay out its content again while the results lie over it, and
    // neither may bring list content to the front.
    const struct {
        const char *change;
        std::function<void(TableView *)> apply;
    } cases[] = {
        { "reload", [](TableView *list) { list->reloadData(); } },
        { "scroll", [](TableView *list) { list->setContentOffset(QPointF(0, 30)); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        SearchScreen s;
        s.screen->query = QStringLiteral("abc");
        ASSERT_TRUE(s.driver.typeText(s.bar->searchField(), s.screen->query));
        TableView *results = s.screen->search->searchResultsTableView();
        c.apply(s.screen->tableView());
        TableViewCell *cell = s.driver.cell(results, IndexPath { 0, 1 });
        ASSERT_NE(cell, nullptr);
        // childAt() finds the topmost widget at a point of the window. It has to be the results
        // cell or a widget inside it; anything of the list lying on top would be found instead.
        const QPointF centre = cell->convertRectToView(cell->bounds(), &s.window).center();
        QWidget *hit = s.window.childAt(centre.toPoint());
        EXPECT_TRUE(hit && (hit == cell || cell->isAncestorOf(hit))) << "drawn over by " << (hit ? hit->metaObject()->className() : "nothing");
        ASSERT_TRUE(s.driver.tapRow(results, IndexPath { 0, 1 }));
        EXPECT_EQ(s.screen->selected, QStringList({ QStringLiteral("results 1") }));
    }
}

TEST(SearchDisplayController, ResultsTakeTheListsFrameAfterATurn)
{
    // The sizes below, 320 x 480 and its turn, are those of this profile.
    Device::currentDevice().setProfile(Device::Profile::Phone);
    SearchScreen s;
    s.screen->query = QStringLiteral("ar");
    ASSERT_TRUE(s.driver.typeText(s.bar->searchField(), s.screen->query));
    TableView *results = s.screen->search->searchResultsTableView();
    // Taken once, before the first turn, and compared in both orientations: the bar must keep its
    // bottom edge.
    const double barBottom = s.bar->frame().bottom();
    EXPECT_EQ(results->frame(), QRectF(0, barBottom, 320, 480 - barBottom));

    // The turn back to portrait checks that the results table shrinks again as well as grows.
    for (const InterfaceOrientation turn : { InterfaceOrientation::LandscapeLeft, InterfaceOrientation::Portrait }) {
        ASSERT_TRUE(s.driver.turnDevice(turn));
        ASSERT_TRUE(UIDriver::waitForAnimations());
        const QSizeF size = s.screen->tableView()->frame().size();
        EXPECT_EQ(size, Orientation::isLandscape(turn) ? QSizeF(480, 320) : QSizeF(320, 480));
        // Below the bar, over the whole list: nothing of the list shows beside it.
        EXPECT_EQ(results->frame(), QRectF(0, barBottom, size.width(), size.height() - barBottom));
        // In landscape this is x 475, well past the 320 points the table was wide in portrait, so
        // a table that kept its old width would leave the list showing here.
        const QPointF farRight = results->convertRectToView(QRectF(size.width() - 5, 5, 1, 1), &s.window).center();
        QWidget *hit = s.window.childAt(farRight.toPoint());
        EXPECT_TRUE(hit && (hit == results || results->isAncestorOf(hit))) << "drawn over by " << (hit ? hit->metaObject()->className() : "nothing");
    }
}

TEST(ImageView, AspectFitCentresThePictureAndARotationByPiTurnsItUpsideDown)
{
    // A picture red on its top half and blue on its bottom half, 20 x 20,
    // in a 30 x 55 frame: fitted it is 30 x 30, centred at y 12.5 to 42.5.
    QImage pixels(20, 20, QImage::Format_ARGB32);
    pixels.fill(Qt::blue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            pixels.setPixelColor(x, y, Qt::red);
    View box(QRectF(0, 0, 30, 55));
    // White shows up the strips above and below the fitted picture, as it is neither of the
    // picture's colours.
    box.setBackgroundColor(Color::whiteColor());
    auto *arrow = new ImageView(Image(pixels));
    arrow->setFrame(QRectF(0, 0, 30, 55));
    arrow->setContentMode(ContentMode::ScaleAspectFit);
    box.addSubview(arrow);

    const struct {
        double rotation;
        QColor top, bottom;
    } cases[] = {
        { 0, Qt::red, Qt::blue },
        { M_PI, Qt::blue, Qt::red },
        { 2 * M_PI, Qt::red, Qt::blue },
    };
    for (const auto &c : cases) {
        // The turn is about the centre of the frame, y 27.5, so the picture stays within 12.5 to
        // 42.5. Row 16 is then in its upper half, row 39 in its lower half, and rows 5 and 50 fall
        // on the white strips at any of the three angles.
        arrow->setRotation(c.rotation);
        const QImage shot = box.grab().toImage();
        EXPECT_EQ(shot.pixelColor(15, 5), QColor(Qt::white)) << "above the fitted picture, rotation " << c.rotation;
        EXPECT_EQ(shot.pixelColor(15, 16), c.top) << c.rotation;
        EXPECT_EQ(shot.pixelColor(15, 39), c.bottom) << c.rotation;
        EXPECT_EQ(shot.pixelColor(15, 50), QColor(Qt::white)) << c.rotation;
    }
    // The rotation is still a full turn here; the frame goes to the picture's own 20 x 20 at the
    // same corner.
    arrow->sizeToFit();
    EXPECT_EQ(arrow->frame(), QRectF(0, 0, 20, 20));
}
