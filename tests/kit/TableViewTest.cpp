/*
 * Drives a TableView inside a real Window through UIDriver and checks what reaches its data source
 * and delegate, and where rows, headers and content offset end up. Small controllers supply the
 * data: a test changes their fields, then reloads or issues an update, since the table learns of a
 * change only that way. The geometry checks build on rows of 44 points, title headers of 22 and a
 * phone table 320 wide and 480 high. Scrolling and inset changes can animate, so those tests wait
 * for animations before reading the final offset. The last tests lay out and paint single cells
 * without a table.
 */
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/Device.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewController.h"
#include "kit/ui/Window.h"
#include "support/UIDriver.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace kit;

namespace {

// A table screen whose sections and rows the test sets, recording the order
// of the data source's calls.
class Rows : public TableViewController {
public:
    // One entry per section, holding its number of rows; by default one section of three.
    std::vector<int> rows { 3 };
    // Names of the data source calls in the order they came. Tests clear it just before the step
    // they look at.
    QStringList calls;
    QList<IndexPath> selected;
    QList<IndexPath> accessoryTaps;
    QList<IndexPath> deleted;
    // Grows only when the table had no cell to reuse, so its size counts the cells ever created.
    std::vector<TableViewCell *> made;
    bool noHighlight { false };
    bool editable { false };
    // Title of section 0. Left null, the section has no header; the other sections never have one.
    QString title0;

    int numberOfSectionsInTableView(TableView *) override
    {
        calls << QStringLiteral("sections");
        return int(rows.size());
    }
    int numberOfRowsInSection(TableView *, int section) override
    {
        calls << QStringLiteral("rows");
        return rows[size_t(section)];
    }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        calls << QStringLiteral("header");
        return section == 0 ? title0 : QString();
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        calls << QStringLiteral("cell");
        // A reused cell still carries its former row's content, so everything below is set again
        // whether the cell is new or not.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Subtitle, QStringLiteral("Cell"));
            made.push_back(cell);
        }
        cell->textLabel()->setText(QStringLiteral("row %1.%2").arg(path.section).arg(path.row));
        cell->detailTextLabel()->setText(QStringLiteral("detail"));
        cell->setSelectionStyle(noHighlight ? TableViewCell::SelectionStyle::None : TableViewCell::SelectionStyle::Blue);
        cell->setAccessoryType(TableViewCell::AccessoryType::DetailDisclosureButton);
        return cell;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &path) override { selected << path; }
    void accessoryButtonTappedForRowWithIndexPath(TableView *, const IndexPath &path) override { accessoryTaps << path; }
    bool canEditRowAtIndexPath(TableView *, const IndexPath &) override { return editable; }
    void commitEditingStyle(TableView *table, TableViewCell::EditingStyle, const IndexPath &path) override
    {
        deleted << path;
        // The count must go down before the table is told, because the table checks an update
        // against the data source. With three rows and row 1 deleted, the source says 2 and the
        // table works out 3 - 1 = 2.
        rows[size_t(path.section)] -= 1;
        table->deleteRowsAtIndexPaths({ path }, TableView::RowAnimation::Fade);
    }
};

class TableViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile is set before the window is made, so the table gets the phone's size
        // whatever an earlier test chose.
        Device::currentDevice().setProfile(Device::Profile::Phone);
        window = std::make_unique<Window>();
        screen = ViewController::create<Rows>();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        driver = std::make_unique<UIDriver>(window.get());
    }
    TableView *table() { return screen->tableView(); }

    // Members are destroyed in reverse order, so the driver goes before the window it points to.
    std::unique_ptr<Window> window;
    std::shared_ptr<Rows> screen;
    std::unique_ptr<UIDriver> driver;
};

} // namespace

TEST_F(TableViewTest, AsksTheSectionCountBeforeHeadersAndCellsOnEveryReload)
{
    // Two passes, because the second reload finds cells already made and must still ask in the
    // same order.
    for (int reload = 0; reload < 2; ++reload) {
        screen->calls.clear();
        table()->reloadData();
        ASSERT_FALSE(screen->calls.isEmpty());
        EXPECT_EQ(screen->calls.first(), QStringLiteral("sections"));
        EXPECT_LT(screen->calls.indexOf(QStringLiteral("header")), screen->calls.indexOf(QStringLiteral("cell")));
        // Asked once per reload, so the layout can't mix two different answers.
        EXPECT_EQ(screen->calls.count(QStringLiteral("sections")), 1);
    }
}

TEST_F(TableViewTest, ReusesCellsByIdentifierAcrossReloads)
{
    table()->reloadData();
    TableViewCell *first = table()->cellForRowAtIndexPath(IndexPath { 0, 0 });
    ASSERT_NE(first, nullptr);
    // By now there is a cell for each row shown, so the next reload should need no new ones.
    const size_t madeBefore = screen->made.size();
    table()->reloadData();
    EXPECT_EQ(screen->made.size(), madeBefore) << "a reload must hand the pooled cells out again";
    // A reused cell may have served another row before; the text shows that it was filled again
    // for this one.
    EXPECT_EQ(driver->cellText(table(), IndexPath { 0, 2 }), QStringLiteral("row 0.2"));
}

TEST_F(TableViewTest, ZeroRowSectionWithoutHeaderTakesNoSpace)
{
    screen->rows = { 2, 0, 2 };
    table()->reloadData();
    EXPECT_EQ(driver->headerHeight(table(), 1), 0);
    // Section 0 takes two rows, 88 points, and section 1 must add nothing, so section 2 begins
    // right at 88.
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath { 2, 0 }).top(), 2 * 44.0);
    screen->title0 = QStringLiteral("Title");
    table()->reloadData();
    EXPECT_EQ(driver->headerHeight(table(), 0), 22);
    EXPECT_EQ(driver->headerTitle(table(), 0), QStringLiteral("Title"));
    // The title brings a header of 22 points, and the first row moves down by just that much.
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath { 0, 0 }).top(), 22);
}

namespace {
// Points to the running test's list, or is null when nothing is collected. It is shared because a
// message handler can't capture a local.
QStringList *refusals = nullptr;
void keepRefusals(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (refusals && message.contains(QStringLiteral("refused an update")))
        refusals->append(message);
}
} // namespace

TEST_F(TableViewTest, BatchUpdateWithAWrongCountIsRefusedAndReloads)
{
    QStringList refused;
    refusals = &refused;
    const QtMessageHandler previous = qInstallMessageHandler(keepRefusals);
    screen->rows = { 1 };
    table()->reloadData();
    // The data source now has three sections; the update claims one more.
    screen->rows = { 1, 1, 1 };
    table()->beginUpdates();
    // The table shows one section and the update adds one, which makes 2, but the data source says
    // 3. The mismatch has to be refused.
    table()->insertSections({ 1 }, TableView::RowAnimation::Fade);
    table()->endUpdates();
    EXPECT_EQ(refused.size(), 1);
    EXPECT_EQ(table()->numberOfSections(), 3) << "a refused update reloads to what the data source says";

    // Correct updates, checked against the count the table shows now:
    // two sections out and section 0 reloaded, then the two back in.
    screen->rows = { 1 };
    // 3 - 2 = 1 matches the data source. Reloading section 0 in the same batch changes no count.
    table()->beginUpdates();
    table()->deleteSections({ 1, 2 }, TableView::RowAnimation::Fade);
    table()->reloadSections({ 0 }, TableView::RowAnimation::None);
    table()->endUpdates();
    EXPECT_EQ(table()->numberOfSections(), 1);
    screen->rows = { 1, 2, 7 };
    // 1 + 2 = 3 matches again, and section 2 must show the 7 rows the source now gives.
    table()->beginUpdates();
    table()->insertSections({ 1, 2 }, TableView::RowAnimation::Fade);
    table()->reloadSections({ 0 }, TableView::RowAnimation::None);
    table()->endUpdates();
    EXPECT_EQ(table()->numberOfSections(), 3);
    EXPECT_EQ(table()->numberOfRowsInSection(2), 7);
    // Still the one refusal from the first batch, so neither correct batch was turned down.
    EXPECT_EQ(refused.size(), 1) << refused.join(QLatin1Char('\n')).toStdString();
    // The handler comes off before the pointer is cleared, and both happen before the list goes
    // out of scope.
    qInstallMessageHandler(previous);
    refusals = nullptr;
}

TEST_F(TableViewTest, TapsArriveOnRowsThatDoNotHighlight)
{
    // Gives the cells SelectionStyle::None, which may change how a tap looks but not whether it is
    // reported.
    screen->noHighlight = true;
    table()->reloadData();
    ASSERT_TRUE(driver->tapRow(table(), IndexPath { 0, 1 }));
    ASSERT_EQ(screen->selected.size(), 1);
    EXPECT_EQ(screen->selected.first(), (IndexPath { 0, 1 }));
}

TEST_F(TableViewTest, AccessoryButtonTapReportsItsRowNotASelection)
{
    table()->reloadData();
    ASSERT_TRUE(driver->tapAccessory(table(), IndexPath { 0, 2 }));
    EXPECT_EQ(screen->accessoryTaps, QList<IndexPath>({ IndexPath { 0, 2 } }));
    // The button sits inside the row, so its tap must not also count as a tap on the row.
    EXPECT_TRUE(screen->selected.isEmpty());
}

TEST_F(TableViewTest, OnlyRowsOnScreenHaveCells)
{
    // 40 rows of 44 points are 1760 points, far more than the screen holds.
    screen->rows = { 40 };
    table()->reloadData();
    const auto visible = table()->indexPathsForVisibleRows();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_LT(visible.size(), 40);
    // Asking for a row that is off screen gives null and doesn't create a cell.
    EXPECT_EQ(table()->cellForRowAtIndexPath(IndexPath { 0, 39 }), nullptr);
    // A negative distance moves the content up, towards later rows. Row 0 is only 44 points high,
    // so it leaves the screen and must give up its cell.
    driver->drag(table(), -200);
    EXPECT_GT(table()->contentOffset().y(), 0);
    EXPECT_EQ(table()->cellForRowAtIndexPath(IndexPath { 0, 0 }), nullptr);
}

namespace {

// A week on many days: a titled section of one match a day, the header's
// height given by the delegate; counts the header views it is asked for.
class Days : public TableViewController {
public:
    int days { 10000 };
    bool ownViews { false };
    int viewsAsked { 0 };
    int numberOfSectionsInTableView(TableView *) override { return days; }
    int numberOfRowsInSection(TableView *, int) override { return 1; }
    QString titleForHeaderInSection(TableView *, int section) override { return QStringLiteral("Day %1").arg(section + 1); }
    double heightForHeaderInSection(TableView *, int) override { return 22; }
    // Null makes the table build its own view from the title. Only views really handed out are
    // counted, so the counter stays at 0 in that mode.
    View *viewForHeaderInSection(TableView *, int section) override
    {
        if (!ownViews)
            return nullptr;
        ++viewsAsked;
        auto *label = new Label(QRectF(0, 0, 320, 22));
        // The same text as the title, so the test can look for a day in either mode.
        label->setText(QStringLiteral("Day %1").arg(section + 1));
        return label;
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Match"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Match"));
        cell->textLabel()->setText(QStringLiteral("Match %1").arg(path.section + 1));
        return cell;
    }
};

// The table's subviews that are no cells: its section views and overlays.
QList<View *> nonCellViews(TableView *table)
{
    QList<View *> views;
    for (View *view : table->subviews()) {
        if (!qobject_cast<TableViewCell *>(view))
            views.append(view);
    }
    return views;
}

// Takes the view itself if it is a label, otherwise a label inside it. A view without one gives an
// empty string.
QString shownText(View *view)
{
    auto *label = qobject_cast<Label *>(view);
    if (!label)
        label = view->findChild<Label *>();
    return label ? label->text() : QString();
}

} // namespace

TEST(TableViewSections, OnlySectionsOnScreenHaveHeaderViewsAndTheyStayAboveTheRows)
{
    for (const bool ownViews : { false, true }) {
        SCOPED_TRACE(ownViews ? "the delegate's header views" : "the table's title views");
        Device::currentDevice().setProfile(Device::Profile::Phone);
        Window window;
        auto screen = ViewController::create<Days>();
        screen->ownViews = ownViews;
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        TableView *table = screen->tableView();
        // Showing the window may already have loaded the table, so counting starts afresh here.
        screen->viewsAsked = 0;
        table->reloadData();
        ASSERT_EQ(table->numberOfSections(), 10000);
        // A day takes 22 + 44 = 66 points. In a table 480 high that is 7 whole days, plus 2 for
        // those cut off at the top and bottom, so at most 9 headers out of 10000.
        const int onScreen = int(table->bounds().height() / (22 + 44)) + 2;
        EXPECT_LE(nonCellViews(table).size(), onScreen);
        EXPECT_LE(screen->viewsAsked, ownViews ? onScreen : 0);

        // Far down the week: the header at the top is that day's, and the
        // days passed on the way have let go of theirs.
        table->setContentOffset(QPointF(0, table->rectForHeaderInSection(5000).top() + 30));
        const QList<View *> headers = nonCellViews(table);
        EXPECT_LE(headers.size(), onScreen);
        QStringList texts;
        for (View *header : headers)
            texts << shownText(header);
        // Section 5000 is titled "Day 5001". The offset is 30 points past the top of its header,
        // which is only 22 high, so the header would be out of sight if it weren't held at the
        // top.
        EXPECT_TRUE(texts.contains(QStringLiteral("Day 5001"))) << texts.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("Day 1")));
        // One screenful for the reload and one for the jump. The thousands of days jumped over
        // must not be asked for.
        EXPECT_LE(screen->viewsAsked, ownViews ? 2 * onScreen : 0);

        // A view put on the table stays above the rows and headers that
        // come as it scrolls, and every header stays above every row.
        auto *overlay = new View(QRectF(0, 0, 320, 40));
        table->addSubview(overlay);
        table->setContentOffset(QPointF(0, table->contentOffset().y() + 300));
        const QList<View *> order = table->subviews();
        EXPECT_EQ(order.last(), overlay);
        // Starting values that give way to the first match: no cell yet, and a header position
        // past the end.
        qsizetype lastCell = -1, firstHeader = order.size();
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (order[i]->isHidden())
                continue;
            if (qobject_cast<TableViewCell *>(order[i]))
                lastCell = i;
            else if (order[i] != overlay)
                firstHeader = std::min(firstHeader, i);
        }
        // Subviews are ordered from back to front, so the frontmost cell must come before the
        // rearmost header.
        EXPECT_LT(lastCell, firstHeader);
    }
}

TEST_F(TableViewTest, SwipeThenDeleteCommitsAndRemovesTheRow)
{
    screen->editable = true;
    table()->reloadData();
    // The swipe only brings up the confirmation. Tapping that leads to commitEditingStyle, which
    // lowers the count from 3 to 2 and removes the row.
    ASSERT_TRUE(driver->swipeRow(table(), IndexPath { 0, 1 }));
    ASSERT_TRUE(driver->tapDeleteConfirmation(table(), IndexPath { 0, 1 }));
    EXPECT_EQ(screen->deleted, QList<IndexPath>({ IndexPath { 0, 1 } }));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    // The text comes from the index path, so the row that moved up must be asked for again to read
    // "row 0.1".
    EXPECT_EQ(driver->cellText(table(), IndexPath { 0, 1 }), QStringLiteral("row 0.1"));
}

TEST_F(TableViewTest, RowsCannotBeSwipedWhenNotEditable)
{
    table()->reloadData();
    EXPECT_FALSE(driver->swipeRow(table(), IndexPath { 0, 1 }));
}

namespace {
// Adds a log of how scrolling stops: one flag per finger lift, telling whether the content glides
// on, and a count of glides that came to rest.
struct ScrollLog : public Rows {
    QList<bool> endedDragging;
    int endedDecelerating { 0 };
    void scrollViewDidEndDragging(ScrollView *, bool decelerate) override { endedDragging << decelerate; }
    void scrollViewDidEndDecelerating(ScrollView *) override { ++endedDecelerating; }
};

// A window showing a list of 60 rows.
struct LongList {
    // The members are ready before this body runs, so the controller exists here. The row count is
    // set before the window shows the table, so its first load already has 60 rows.
    LongList()
    {
        screen->rows = { 60 };
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
    }
    Window window;
    std::shared_ptr<ScrollLog> screen = ViewController::create<ScrollLog>();
};
} // namespace

TEST(TableViewScrolling, DragEndsWithOrWithoutDecelerationAndReportsEachStop)
{
    Device::currentDevice().setProfile(Device::Profile::Phone);
    Window window;
    auto screen = ViewController::create<ScrollLog>();
    screen->rows = { 60 };
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    UIDriver driver(&window);

    driver.drag(screen->tableView(), -150, false);
    // A drag that ends at rest reports false and must not be followed by an end of deceleration.
    ASSERT_EQ(screen->endedDragging, QList<bool>({ false }));
    EXPECT_EQ(screen->endedDecelerating, 0);

    driver.drag(screen->tableView(), -150, true);
    ASSERT_EQ(screen->endedDragging, QList<bool>({ false, true }));
    EXPECT_EQ(screen->endedDecelerating, 0) << "the content glides on after the finger lifts";
    // The glide is an animation, so its end is reported only once that has run out.
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(screen->endedDecelerating, 1);
}

TEST(TableViewScrolling, PullingPastTheTopReportsANegativeOffsetAndSettlesBack)
{
    Window window;
    auto screen = ViewController::create<ScrollLog>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    // Starts at 0, so only a pull past the top can lower it.
    double deepest = 0;
    // Takes the controller's place as scroll delegate and keeps the lowest offset seen, since by
    // the end of the test the content has settled back.
    struct Watch : ScrollViewDelegate {
        double *deepest;
        void scrollViewDidScroll(ScrollView *s) override { *deepest = std::min(*deepest, s->contentOffset().y()); }
    } watch;
    watch.deepest = &deepest;
    screen->tableView()->setScrollDelegate(&watch);
    driver.drag(screen->tableView(), 200, false);
    // A pull of 200 must carry the content beyond 65 points, the distance the refresh delegate in
    // the next test waits for.
    EXPECT_LT(deepest, -65);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(screen->tableView()->contentOffset().y(), 0);
    // The watcher is a local destroyed before the window and its table, so the controller is put
    // back as delegate first.
    screen->tableView()->setScrollDelegate(screen.get());
}

TEST(TableViewScrolling, APullReleasedWhileTheInsetGrowsRestsAtTheNewInset)
{
    // As a pull-to-refresh header does: let go past the threshold and the
    // content keeps a band of 60 points open above the rows.
    Window window;
    auto screen = ViewController::create<ScrollLog>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    struct Refresh : ScrollViewDelegate {
        int started { 0 };
        void scrollViewDidEndDragging(ScrollView *s, bool) override
        {
            // Offsets above the top are negative, so a greater value means the pull was too short
            // to start a refresh.
            if (s->contentOffset().y() > -65)
                return;
            ++started;
            // The inset starts growing inside the release callback, just when the content would
            // begin to settle back to 0. The two movements must agree on where to stop.
            Animation::animate(0.3, [s] { s->setContentInset(QMarginsF(0, 60, 0, 0)); });
        }
    } refresh;
    screen->tableView()->setScrollDelegate(&refresh);
    driver.drag(screen->tableView(), 200, false);
    ASSERT_EQ(refresh.started, 1);
    ASSERT_TRUE(UIDriver::waitForAnimations());
    EXPECT_EQ(screen->tableView()->contentInset().top(), 60);
    // The lowest resting offset is minus the top inset, here -60. Ending at 0 would hide the open
    // band.
    EXPECT_EQ(screen->tableView()->contentOffset().y(), -60);
    screen->tableView()->setScrollDelegate(screen.get());
}

TEST(TableViewScrolling, AnInsetThatShrinksTakesTheContentAtRestBackWithinTheNewLimits)
{
    // As a pull-to-refresh header closes its band after the reload: content
    // resting in the band goes back up to the first row; content scrolled
    // into the list stays where it is.
    struct Case {
        const char *name;
        double offset;
        double expected;
    };
    // Removing the inset raises the lowest offset from -60 to 0. Content at -60 is then out of
    // range and moves to 0, while 200 is within the limits before and after.
    for (const Case &c : { Case { "resting in the band", -60, 0 }, Case { "scrolled into the list", 200, 200 } }) {
        SCOPED_TRACE(c.name);
        LongList list;
        const std::shared_ptr<ScrollLog> &screen = list.screen;
        TableView *table = screen->tableView();
        // The inset comes first, because -60 is a valid resting place only with the band open.
        table->setContentInset(QMarginsF(0, 60, 0, 0));
        table->setContentOffset(QPointF(0, c.offset));
        Animation::animate(0.3, [table] { table->setContentInset(QMarginsF()); });
        ASSERT_TRUE(UIDriver::waitForAnimations());
        EXPECT_EQ(table->contentInset().top(), 0);
        EXPECT_EQ(table->contentOffset().y(), c.expected);
    }
}

TEST(TableViewScrolling, ContentThatShrinksOrBoundsThatGrowBringTheOffsetBackWithinTheLimits)
{
    // 60 rows of 44 points in a table of 480: the bottom is at 2160.
    struct Case {
        const char *name;
        double offset;
        // Gets the whole controller, so a case can change the row counts, the table's frame or
        // both.
        std::function<void(ScrollLog &)> change;
        double expected;
    };
    // The highest offset is content height less table height, but not below 0. 20 rows give 880 -
    // 480 = 400, and two rows give 88, less than the table, so 0. 50 rows allow 1720, which leaves
    // 200 alone. A table of 1000 allows 2640 - 1000 = 1640, and one of 300 allows 2340, so 2160
    // may stay.
    const Case cases[] = {
        { "filtered to two rows", 2160, [](ScrollLog &s) { s.rows = { 2 }; s.tableView()->reloadData(); }, 0 },
        { "filtered to 20 rows", 2160, [](ScrollLog &s) { s.rows = { 20 }; s.tableView()->reloadData(); }, 20 * 44 - 480 },
        { "a few rows fewer, scrolled into the list", 200, [](ScrollLog &s) { s.rows = { 50 }; s.tableView()->reloadData(); }, 200 },
        { "emptied", 600, [](ScrollLog &s) { s.rows = { 0 }; s.tableView()->reloadData(); }, 0 },
        { "a taller table", 2160, [](ScrollLog &s) { s.tableView()->setFrame(QRectF(0, 0, 320, 1000)); }, 2640 - 1000 },
        { "a table taller than its rows", 2160, [](ScrollLog &s) { s.tableView()->setFrame(QRectF(0, 0, 320, 3000)); }, 0 },
        { "a shorter table keeps its offset", 2160, [](ScrollLog &s) { s.tableView()->setFrame(QRectF(0, 0, 320, 300)); }, 2160 },
        { "a change in an animation", 2160, [](ScrollLog &s) {
             Animation::animate(0.3, [&] { s.tableView()->setFrame(QRectF(0, 0, 320, 1000)); });
         }, 2640 - 1000 },
    };
    Device::currentDevice().setProfile(Device::Profile::Phone);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window and list for each case, so no frame or offset carries over from the one
        // before.
        LongList list;
        const std::shared_ptr<ScrollLog> &screen = list.screen;
        TableView *table = screen->tableView();
        ASSERT_EQ(table->frame().height(), 480);
        // The expected values are worked out from these two sizes, so a different screen stops the
        // test here.
        ASSERT_EQ(table->maximumOffsetY(), 2160);
        table->setContentOffset(QPointF(0, c.offset));
        c.change(*screen);
        ASSERT_TRUE(UIDriver::waitForAnimations());
        EXPECT_EQ(table->contentOffset().y(), c.expected);
        EXPECT_GE(table->contentOffset().y(), table->minimumOffsetY());
        EXPECT_LE(table->contentOffset().y(), table->maximumOffsetY());
    }
}

TEST_F(TableViewTest, EditingModeDeletesThroughTheDeleteControl)
{
    screen->editable = true;
    table()->reloadData();
    // Editing mode is what gives an editable row its delete control; without it the next steps
    // have nothing to tap.
    table()->setEditing(true, true);
    TableViewCell *cell = driver->cell(table(), IndexPath { 0, 0 });
    ASSERT_NE(cell->deleteControl(), nullptr);
    ASSERT_TRUE(driver->tap(cell->deleteControl()));
    // The control alone deletes nothing: as with a swipe, the row goes only after the
    // confirmation.
    ASSERT_TRUE(driver->tapDeleteConfirmation(table(), IndexPath { 0, 0 }));
    EXPECT_EQ(screen->deleted, QList<IndexPath>({ IndexPath { 0, 0 } }));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 2);
    // Rows are not selected while editing.
    driver->tapRow(table(), IndexPath { 0, 0 });
    EXPECT_TRUE(screen->selected.isEmpty());
}

TEST_F(TableViewTest, TableHeaderViewIsReplacedAndTheOldOneDropped)
{
    auto *first = new View(QRectF(0, 0, 10, 57));
    table()->setTableHeaderView(first);
    table()->reloadData();
    // The width given is ignored and stretched to the table's, while the height of 57 is kept and
    // pushes the rows down.
    EXPECT_EQ(first->frame().width(), table()->frame().width());
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath { 0, 0 }).top(), 57);
    // Becomes null once the view is destroyed, which lets the test see the deletion without
    // touching a dead object.
    QPointer<View> old(first);
    table()->setTableHeaderView(new View(QRectF(0, 0, 10, 30)));
    // The rows move as soon as the header is replaced, with no reload in between.
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath { 0, 0 }).top(), 30);
    // The old header may be deleted later from the event loop, so the test keeps that running
    // until it is gone.
    EXPECT_TRUE(UIDriver::runUntil([&] { return old.isNull(); }));
    table()->setTableHeaderView(nullptr);
    EXPECT_EQ(table()->rectForRowAtIndexPath(IndexPath { 0, 0 }).top(), 0);
}

TEST_F(TableViewTest, AccessoryOfAVisibleCellChangesWithoutReload)
{
    table()->reloadData();
    // Cleared after the reload, so an empty list at the end proves the change went to the cell
    // without asking the data source.
    screen->calls.clear();
    table()->cellForRowAtIndexPath(IndexPath { 0, 1 })->setAccessoryType(TableViewCell::AccessoryType::Checkmark);
    EXPECT_EQ(driver->accessory(table(), IndexPath { 0, 1 }), TableViewCell::AccessoryType::Checkmark);
    EXPECT_TRUE(screen->calls.isEmpty());
}

TEST_F(TableViewTest, PerRowHeightsOrTheFixedHeight)
{
    struct Heights : Rows {
        // Only row 1 has a height of its own. For the others noAnswer makes the table fall back to
        // its fixed row height.
        double heightForRowAtIndexPath(TableView *, const IndexPath &path) override { return path.row == 1 ? 80 : TableViewDelegate::noAnswer; }
    };
    auto heights = ViewController::create<Heights>();
    window->setRootViewController(heights);
    heights->tableView()->setRowHeight(23);
    heights->tableView()->reloadData();
    EXPECT_EQ(driver->rowHeight(heights->tableView(), IndexPath { 0, 0 }), 23);
    EXPECT_EQ(driver->rowHeight(heights->tableView(), IndexPath { 0, 1 }), 80);
    // Row 2 begins below one fixed and one own height: 23 + 80 = 103.
    EXPECT_EQ(heights->tableView()->rectForRowAtIndexPath(IndexPath { 0, 2 }).top(), 103);
}

TEST_F(TableViewTest, SeparatorsAndScrollingCanBeTurnedOff)
{
    screen->rows = { 40 };
    table()->reloadData();
    table()->setSeparatorStyle(TableView::SeparatorStyle::None);
    table()->setScrollEnabled(false);
    driver->drag(table(), -200);
    // With scrolling off the same drag must leave the offset alone; the second drag shows that it
    // works once scrolling is back on.
    EXPECT_EQ(table()->contentOffset().y(), 0);
    table()->setScrollEnabled(true);
    driver->drag(table(), -200);
    EXPECT_GT(table()->contentOffset().y(), 0);
    // Rows that came on screen follow the separator style too.
    for (TableViewCell *cell : table()->visibleCells()) {
        // A separator is recognised as a visible direct child 1 point high. Views deeper inside
        // the cell are left out, so they can't be taken for one.
        const auto lines = cell->findChildren<View *>(Qt::FindDirectChildrenOnly);
        const bool anyLine = std::any_of(lines.begin(), lines.end(), [&](View *v) {
            return v->frame().height() == 1 && !v->isHidden();
        });
        EXPECT_FALSE(anyLine);
    }
}

namespace {
class Subtitles : public Rows {
public:
    bool withDetail { false };
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = Rows::cellForRowAtIndexPath(table, path);
        // Replaces the text the base class has just set, so the same reused cell can go from no
        // detail to one between two reloads.
        cell->detailTextLabel()->setText(withDetail ? QStringLiteral("Forward (9)") : QString());
        return cell;
    }
};
} // namespace

TEST(TableViewCellLayout, AReusedCellIsLaidOutAgainForItsNewContent)
{
    Window window;
    auto screen = ViewController::create<Subtitles>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    TableViewCell *cell = driver.cell(screen->tableView(), IndexPath { 0, 0 });
    // The title's place while the detail is empty, to compare with after the reload.
    const double aloneTop = cell->textLabel()->frame().top();
    screen->withDetail = true;
    screen->tableView()->reloadData();
    // Fetched again, since the reload may hand this row a different cell from the pool.
    cell = driver.cell(screen->tableView(), IndexPath { 0, 0 });
    EXPECT_LT(cell->textLabel()->frame().top(), aloneTop) << "the title moves up to make room for the detail";
    EXPECT_GE(cell->detailTextLabel()->frame().top(), cell->textLabel()->frame().bottom());
}

namespace {
// Builds its table header inside the section count, as list screens do.
class HeaderInSectionCount : public TableViewController {
public:
    int numberOfSectionsInTableView(TableView *table) override
    {
        // A new header on every call, so the table's header changes while the table is in the
        // middle of its own reload.
        auto *header = new View(QRectF(0, 0, table->frame().width(), 57));
        table->setTableHeaderView(header);
        return 2;
    }
    int numberOfRowsInSection(TableView *, int) override { return 2; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(path.section).arg(path.row));
        return cell;
    }
};
} // namespace

TEST(TableViewHeader, AHeaderReplacedInsideTheSectionCountPushesTheRowsDownOnEveryReload)
{
    Window window;
    auto screen = ViewController::create<HeaderInSectionCount>();
    window.setRootViewController(screen);
    window.makeKeyAndVisible();
    UIDriver driver(&window);
    for (int reload = 0; reload < 2; ++reload) {
        QPointer<View> before = screen->tableView()->tableHeaderView();
        screen->tableView()->reloadData();
        // The old header may be gone by now and its pointer null, so the comparison below means
        // something only when the new one isn't null.
        ASSERT_NE(screen->tableView()->tableHeaderView(), nullptr);
        EXPECT_NE(screen->tableView()->tableHeaderView(), before.data());
        EXPECT_EQ(screen->tableView()->tableHeaderView()->frame(), QRectF(0, 0, 320, 57));
        // The rows must be placed with the height of the header set during this reload. Measured
        // before the section count was asked, they could start at the wrong height.
        EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(IndexPath { 0, 0 }).top(), 57);
        EXPECT_EQ(driver.cellText(screen->tableView(), IndexPath { 1, 1 }), QStringLiteral("1.1"));
    }
}

TEST(TableViewCellLayout, AValueRowKeepsItsLabelWholeAndGivesTheDetailTheRest)
{
    // A narrow row with a disclosure: label and number do not both fit.
    TableViewCell cell(TableViewCell::Style::Value1);
    cell.textLabel()->setText(QStringLiteral("Telephone"));
    cell.detailTextLabel()->setText(QStringLiteral("+00-102-555-0201"));
    cell.setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    // The cell is in no table, so setting its frame after the content is what gives the labels
    // their room.
    cell.setFrame(QRectF(0, 0, 250, 44));
    // The label may not be cut: it is at least as wide as its text. The detail gives way, but must
    // keep some width and stay between the label and the edge of the content.
    EXPECT_GE(cell.textLabel()->frame().width(), cell.textLabel()->font().widthOfText(cell.textLabel()->text()));
    EXPECT_GT(cell.detailTextLabel()->frame().width(), 0);
    EXPECT_LE(cell.textLabel()->frame().right(), cell.detailTextLabel()->frame().left());
    EXPECT_LE(cell.detailTextLabel()->frame().right(), cell.contentView()->frame().width());
}

namespace {
struct MarkCase {
    const char *name;
    TableViewCell::AccessoryType type;
    QColor ink;
};

// Pixels of the accessory's slot drawn close to the given colour.
int inkedPixels(const QImage &image, const QRect &slot, const QColor &ink)
{
    int count = 0;
    for (int y = slot.top(); y <= slot.bottom(); ++y) {
        for (int x = slot.left(); x <= slot.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 40)
                ++count;
        }
    }
    return count;
}
} // namespace

TEST(TableViewCellAccessory, TheChevronAndTheCheckMarkShowAboveABackgroundView)
{
    // Both inks are far from the background colour: the chevron's grey differs by 127 + 102 + 22 =
    // 251, so background pixels are never counted as the mark.
    const MarkCase cases[] = {
        { "chevron", TableViewCell::AccessoryType::DisclosureIndicator, QColor(128, 128, 128) },
        { "check mark", TableViewCell::AccessoryType::Checkmark, QColor(56, 84, 135) },
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.name);
        TableViewCell cell(TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell.setFrame(QRectF(0, 0, 320, 44));
        auto *background = new View;
        background->setBackgroundColor(Color::rgb(255, 230, 150));
        cell.setBackgroundView(background);
        cell.textLabel()->setText(QStringLiteral("Northbridge"));
        cell.setAccessoryType(c.type);
        const QImage shown = cell.grab().toImage();
        // The part of the row where the mark is drawn: x from 286 to 315 over the full height, 30
        // x 44 = 1320 pixels.
        const QRect slot(320 - 34, 0, 30, 44);
        // Checked first, because a mark seen on a cell without its background would prove nothing.
        // The mark is thin, so its own limit is much lower.
        EXPECT_GT(inkedPixels(shown, slot, QColor(255, 230, 150)), 100) << "the background view fills the row";
        EXPECT_GT(inkedPixels(shown, slot, c.ink), 5) << "the mark is drawn over it";
        // Given a view of its own the mark gives way to it.
        cell.setAccessoryView(new View(QRectF(0, 0, 20, 20)));
        // The new view has no colour of its own here, so any ink left in the slot would be the old
        // mark still being drawn.
        EXPECT_EQ(inkedPixels(cell.grab().toImage(), slot, c.ink), 0);
    }
}
