// Texts far longer than any frame shows (a name of a megabyte, a number of a
// million digits, as a hostile reply may carry) are measured and drawn only
// as far as they can show: the work is bounded by the text handed to the
// layout, which Font counts.
#include "kit/ui/Device.h"
#include "kit/ui/Font.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewController.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

const QString megabyteName = QStringLiteral("Sporting Club of the Long Name ").repeated(1024 * 1024 / 31);
const QString millionDigits = QStringLiteral("1234567890").repeated(100000);

// A screen of one section whose title and single row carry the long name;
// the row is as high as its name wrapped at the row's width, as a
// commentary row measures itself.
class LongRow : public TableViewController {
public:
    QString name;
    int numberOfSectionsInTableView(TableView *) override { return 1; }
    int numberOfRowsInSection(TableView *, int) override { return 1; }
    QString titleForHeaderInSection(TableView *, int) override { return name; }
    double heightForRowAtIndexPath(TableView *table, const IndexPath &) override
    {
        return std::min(400.0, Font::systemFont(15).heightOfText(name, table->bounds().width() - 20));
    }
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override
    {
        auto *cell = new TableViewCell(TableViewCell::Style::Value1, QString());
        cell->textLabel()->setText(name);
        cell->textLabel()->setNumberOfLines(0);
        cell->detailTextLabel()->setText(millionDigits);
        return cell;
    }
};

} // namespace

TEST(LongText, ALabelOfAMillionDigitsIsMeasuredAndDrawnFromItsShownPartOnly)
{
    for (const int lines : { 1, 2, 0 }) {
        SCOPED_TRACE(lines);
        Font::resetLongestLaidOutLength();
        Label label(QRectF(0, 0, 300, 60));
        label.setNumberOfLines(lines);
        label.setText(millionDigits);
        label.sizeToFit();
        label.setFrame(QRectF(0, 0, 300, 60));
        const QImage drawn = label.grab().toImage();
        EXPECT_GT(Font::longestLaidOutLength(), 0);
        EXPECT_LE(Font::longestLaidOutLength(), Font::maximumLaidOutLength);
        EXPECT_EQ(label.text().size(), millionDigits.size()) << "the label keeps the whole text";

        // What shows is what the whole text would show: its start, elided.
        Label shortLabel(QRectF(0, 0, 300, 60));
        shortLabel.setNumberOfLines(lines);
        shortLabel.setText(millionDigits.left(Font::maximumLaidOutLength));
        EXPECT_EQ(shortLabel.grab().toImage(), drawn);
    }
}

TEST(LongText, ACutNeverSplitsACharacter)
{
    // A letter outside the basic plane takes two UTF-16 units; the cut falls
    // between them unless it steps back.
    const QString text = QString(Font::maximumLaidOutLength - 1, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F3C6").repeated(10);
    const QString part = Font::laidOutPart(text);
    EXPECT_EQ(part.size(), Font::maximumLaidOutLength - 1);
    EXPECT_FALSE(part.back().isHighSurrogate());
    EXPECT_EQ(Font::laidOutPart(QStringLiteral("short")), QStringLiteral("short"));
}

TEST(LongText, ARowTitleAndHeaderOfAMegabyteAreMeasuredAndDrawnBounded)
{
    Device::currentDevice().setProfile(Device::Profile::Phone);
    Window window;
    auto screen = ViewController::create<LongRow>();
    screen->name = megabyteName;
    screen->setTitle(megabyteName);
    auto navigation = ViewController::create<NavigationController>(screen);
    window.setRootViewController(navigation);
    Font::resetLongestLaidOutLength();
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    ASSERT_TRUE(UIDriver::runUntil([&] { return screen->isViewOnScreen(); }));
    screen->tableView()->reloadData();
    const QImage shot = window.grab().toImage();

    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(driver.rowHeight(screen->tableView(), { 0, 0 }), 400) << "the row is measured as wrapped, many lines high";
    EXPECT_EQ(driver.headerTitle(screen->tableView(), 0), megabyteName);
    EXPECT_EQ(driver.cellText(screen->tableView(), { 0, 0 }), megabyteName);
    EXPECT_GT(Font::longestLaidOutLength(), 0);
    EXPECT_LE(Font::longestLaidOutLength(), Font::maximumLaidOutLength);
}
