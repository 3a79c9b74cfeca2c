// The comment board pushed on a navigation stack, driven through the UI
// driver against the sample server: pages, the empty board, load-more, the
// pull to refresh, the rows, and the screens it opens.
#include "CommentFixture.h"

#include "league/Match.h"
#include "league/Team.h"
#include "match/Comment.h"
#include "match/RefreshTableHeaderView.h"
#include "match/chatController.h"
#include "match/chatControllerCell.h"
#include "match/chatControllerDataSource.h"
#include "match/chatMessageController.h"
#include "match/chatNewMessageController.h"
#include "match/loadMoreCell.h"
#include "ui/UINoContentView.h"
#include "ui/loadingCell.h"
#include "server/SampleSeason.h"

#include "support/QtPrinters.h"
#include "support/UIDriver.h"

#include <kit/foundation/Dates.h>
#include <kit/foundation/NotificationCenter.h>
#include <kit/foundation/Strings.h>
#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Animation.h>
#include <kit/ui/BarButtonItem.h>
#include <kit/ui/Device.h>
#include <kit/ui/Font.h>
#include <kit/ui/ImageView.h>
#include <kit/ui/Label.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/NavigationItem.h>
#include <kit/ui/TableView.h>
#include <kit/ui/TextView.h>
#include <kit/ui/Window.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <utility>

namespace {

// Drives a comment board on a navigation stack with taps and drags, and compares the rows on
// screen, the comments in its data source and the requests the sample server recorded. The board
// asks for its first page when it is created, so a canned reply made with this helper must be set
// before openBoard() if it is meant for that page. Later loads come from the load-more row, a
// pull, a sent message or a direct loadChat(), and their comments are merged into the list. Row
// counts run one above the number of comments, since the load-more row closes a list that isn't
// empty.
QByteArray page(const QVariantList &elements)
{
    return QJsonDocument::fromVariant(QVariantMap { { QStringLiteral("query"), 1 }, { QStringLiteral("comment"), elements } }).toJson();
}

class chatControllerTest : public CommentScreenFixture {
protected:
    // The test keeps its own reference in board beside the navigation stack's, so popping the
    // board does not destroy it until board is reset too.
    void openBoard(const char *matchId = finishedMatchId)
    {
        board = kit::ViewController::create<chatController>(match(matchId), club());
        push(board);
    }
    kit::TableView *table() { return board->tableView(); }
    int rows() { return driver.numberOfRows(table(), 0); }
    // The rows are there and whatever their arrival animated has ended.
    bool waitForRows(int count, int timeoutMs = 5000)
    {
        // The count alone is not enough: the loading row counts as a row as well, and row
        // positions may still be moving while an animation runs.
        return UIDriver::runUntil([&] { return !board->isLoading() && rows() == count && kit::Animation::runningCount() == 0; }, timeoutMs);
    }
    // Reads the data source and not the cells, so the load-more row is not in the result and rows
    // off the screen are.
    QStringList rowIds()
    {
        QStringList ids;
        for (const auto &comment : board->dataSource()->commentsArray())
            ids << comment->comment_id;
        return ids;
    }
    // A table that has been let go may still glide or spring back, so offsets and insets are
    // compared only after this.
    bool waitForRest()
    {
        return UIDriver::runUntil([&] { return !table()->isDecelerating() && !table()->isDragging() && kit::Animation::runningCount() == 0; });
    }

    std::shared_ptr<chatController> board;
};

TEST_F(chatControllerTest, EveryTextTheCommentScreensShowIsInTheStringsTable)
{
    // A missing entry is expected to come back as its own key, so a text equal to its key counts
    // as missing.
    for (const char *key : { "NSLocalizedStringMatchChat", "NSLocalizedStringChatNoMessages", "NSLocalizedStringChatLoadMore",
             "UIViewControllerNewMessageTitle", "UIBarButtonItemLocalizedStringSend", "UIAlertViewBodyMessageDidNotSent",
             "UIAlertViewTitleNeedAuth", "UIAlertViewBodyNeedAuth", "UIAlertViewTitleCannotPostMessageBeforeMatchStarts",
             "UIAlertViewBodyCannotPostMessageBeforeMatchStarts", "UIAlertViewTitleNeedUserPersonalInformation",
             "UIAlertViewBodyNeedUserPersonalInformation", "NSLocalizedBarButtonItemComplain", "NSLocalizedBarButtonItemReply",
             "UIAlertViewTitleComplainMessage", "UIAlertViewBodyComplainMessage", "UIAlertViewBodyComplainSent",
             "UIAlertViewTitleConnectionFailedError", "UIAlertViewOKButtonTitle", "UIAlertViewCancelButtonTitle" })
        EXPECT_NE(localized(key), QString::fromLatin1(key)) << key;
}

TEST_F(chatControllerTest, FirstPageShowsFifteenCommentsThenTheLoadMoreRow)
{
    openBoard();
    ASSERT_TRUE(waitForRows(16));
    // Exactly one request, with the body of a first page: opening the board must not load twice.
    EXPECT_EQ(taskBodies(QStringLiteral("getComment")), QStringList { pageBody() });
    EXPECT_EQ(board->title(), localized("NSLocalizedStringMatchChat") + QStringLiteral(" ARN"));
    ASSERT_TRUE(board->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(board->navigationItem()->rightBarButtonItem()->systemItem(), kit::BarButtonItem::SystemItem::Compose);

    // Rows 0 and 1 cover both background stripes, and 14 is the last comment before the load-more
    // row.
    for (int row : { 0, 1, 14 }) {
        auto *cell = qobject_cast<chatControllerCell *>(driver.cell(table(), kit::IndexPath::forRow(row, 0)));
        ASSERT_TRUE(cell) << row;
        const Comment &comment = *board->dataSource()->getCommentWithNumber(row);
        EXPECT_EQ(cell->textLabel()->text(), comment.comment_s) << row;
        EXPECT_EQ(cell->accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator) << row;
        ASSERT_TRUE(cell->backgroundView()) << row;
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), row % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor()) << row;
        const double height = driver.rowHeight(table(), kit::IndexPath::forRow(row, 0));
        // The sample's texts vary in length, so only the phone's bounds are checked here; exact
        // heights are worked out in the tests with their own texts.
        EXPECT_GE(height, 58) << row;
        EXPECT_LE(height, 83) << row;
    }
    auto *last = qobject_cast<loadMoreCell *>(driver.cell(table(), kit::IndexPath::forRow(15, 0)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->textLabel()->text(), localized("NSLocalizedStringChatLoadMore"));
    EXPECT_FALSE(last->activity()->isAnimating());
    EXPECT_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(15, 0)), 44);
    EXPECT_TRUE(table()->isScrollEnabled());
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
}

// What one device profile should give. A comment row is as high as its measured text plus 23, kept
// between shortest and tallest. On the phone the text's width is the board's less 46, so a board
// of 320 leaves 274.
struct BoardLayout {
    const char *name;
    kit::Device::Profile profile;
    const char *emblem; // with the club's alias and the postfix to fill in
    const char *postfix;
    double fontSize;
    double textMargin; // the text's width is the board's less this
    double shortest;
    double tallest;
    kit::Dates::Style dateStyle;
    const char *title; // the club's name in the title
    friend void PrintTo(const BoardLayout &c, std::ostream *os) { *os << c.name; }
};

class chatBoardRows : public chatControllerTest, public ::testing::WithParamInterface<BoardLayout> { };

TEST_P(chatBoardRows, EveryRowShowsItsAuthorsClubFlagNameTextAndDayInPlace)
{
    const BoardLayout &layout = GetParam();
    // Set before the window is resized and the board is made, since pictures, fonts and row bounds
    // all depend on the profile.
    kit::Device::currentDevice().setProfile(layout.profile);
    window.resizeToScreen();
    // Three authors of their own clubs and countries, each comment its own day and length.
    const double width = window.frame().width();
    // The expected heights are measured with this font, so it has to be the one the rows measure
    // with, at the same size.
    const kit::Font arial = kit::Font::fontWithName(QStringLiteral("Arial"), layout.fontSize);
    // The second comment takes one line more at the text's width than ten
    // points wider, and more than the shortest row, so its row's height
    // tells which width was measured.
    QString filling;
    // Grows words of six letters, a to f, with a space at each seventh place, until the text has
    // the height that is needed.
    for (int letter = 0; letter < 400; ++letter) {
        filling += letter % 7 == 6 ? QLatin1Char(' ') : QLatin1Char('a' + letter % 7);
        const double height = arial.heightOfText(filling, width - layout.textMargin);
        // A text that ends in a space is passed over, so that a trailing blank can't decide where
        // the last line breaks. The shortest height has to be exceeded as well, or the clamp would
        // hide the measured height: on the phone the text must be higher than 58 - 23 = 35.
        if (!filling.endsWith(QLatin1Char(' ')) && height + 23 > layout.shortest && height > arial.heightOfText(filling, width - layout.textMargin + 10))
            break;
    }
    // The dates lie 86400 seconds apart, one day each, so a date shown in the wrong row is
    // noticed. The aliases and countries differ for the same reason.
    const struct {
        const char *id;
        const char *cdate;
        QString text;
        const char *alias;
        const char *country;
    } comments[] = {
        { "41", "1766160000", QStringLiteral("Great save in the first half."), "corrowmere", "NM" },
        { "42", "1766073600", filling, "kestrelbay", "SM" },
        { "43", "1765987200", QStringLiteral("Fine."), "brennock", "VM" },
    };
    QVariantList elements;
    for (const auto &c : comments)
        elements << commentElement(QLatin1String(c.id), QLatin1String(c.cdate), c.text, QLatin1String(c.alias), QLatin1String(c.country));
    replyTo(QStringLiteral("getComment"), page(elements));
    openBoard();
    ASSERT_TRUE(waitForRows(int(std::size(comments)) + 1));
    EXPECT_EQ(board->title(), localized("NSLocalizedStringMatchChat") + QLatin1Char(' ') + QLatin1String(layout.title));

    // The loop above may also end because it ran out of letters. These two checks make sure that
    // it found its text, and that the tallest row does not cut the height off.
    ASSERT_GT(arial.heightOfText(filling, width - layout.textMargin), arial.heightOfText(filling, width - layout.textMargin + 10));
    ASSERT_LT(arial.heightOfText(filling, width - layout.textMargin) + 23, layout.tallest);
    for (int r = 0; r < int(std::size(comments)); ++r) {
        const auto &c = comments[r];
        SCOPED_TRACE(c.id);
        auto *cell = qobject_cast<chatControllerCell *>(driver.cell(table(), kit::IndexPath::forRow(r, 0)));
        ASSERT_TRUE(cell);
        // The short texts end up at the lower bound: a single line of 17 points would give 17 + 23
        // = 40, which the phone raises to 58. The filling text lies between the bounds and shows
        // its measured height.
        EXPECT_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(r, 0)),
            std::clamp(arial.heightOfText(c.text, width - layout.textMargin) + 23, layout.shortest, layout.tallest));
        EXPECT_EQ(cell->accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        EXPECT_EQ(cell->backgroundView()->backgroundColor(), r % 2 == 0 ? kit::Color::rgb(245, 245, 245) : kit::Color::whiteColor());
        EXPECT_EQ(cell->authorLabel()->text(), QStringLiteral("Author %1").arg(QLatin1String(c.id)));
        EXPECT_EQ(cell->textLabel()->text(), c.text);
        // The day alone is expected, with no time beside it.
        EXPECT_EQ(cell->dateLabel()->text(), kit::Dates::text(QByteArray(c.cdate).toLongLong(), layout.dateStyle, kit::Dates::Style::None));
        const QString emblem = QString::fromLatin1(layout.emblem).arg(QLatin1String(c.alias), QLatin1String(layout.postfix));
        const QString flag = QStringLiteral("images.bundle/country/%1%2.png").arg(QString::fromLatin1(c.country).toLower(), QLatin1String(layout.postfix));
        for (const auto &[view, name] : { std::pair { cell->imageView(), emblem }, std::pair { cell->countryImageView(), flag } }) {
            // Checked before the comparison, since a missing file and an empty image view would
            // both give null images and pass as equal.
            ASSERT_FALSE(kit::Image::named(name).isNull()) << qPrintable(name);
            EXPECT_EQ(view->image().toQImage(), kit::Image::named(name).toQImage()) << qPrintable(name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, chatBoardRows,
    ::testing::Values(BoardLayout { "Phone", kit::Device::Profile::Phone, "soccer.bundle/team-icon/%1-icon%2.png", "", 15, 46, 58, 83,
                          kit::Dates::Style::Short, "ARN" },
        BoardLayout { "Tablet", kit::Device::Profile::Tablet, "soccer.bundle/team/%1%2.png", "@1x", 16, 78, 67, 110, kit::Dates::Style::Full,
            "Arnsholm" }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(chatControllerTest, TheBoardLoadsFromItsCreationAndShowsOneLoadingRowMeanwhile)
{
    // The delay of 800 ms keeps the reply away long enough to look at the loading state.
    replyTo(QStringLiteral("getComment"), page({ commentElement(QStringLiteral("1"), QStringLiteral("1766150000")) }), 800);
    // This board is never pushed, so the request it makes can only come from its creation.
    auto early = kit::ViewController::create<chatController>(match(), club());
    ASSERT_TRUE(waitForTaskCount(QStringLiteral("getComment"), 1));
    early.reset();

    openBoard();
    // Two requests: one from the board that has gone and one from the board just opened.
    ASSERT_TRUE(UIDriver::runUntil([&] { return taskBodies(QStringLiteral("getComment")).size() == 2; }));
    EXPECT_TRUE(board->isLoading());
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(qobject_cast<loadingCell *>(driver.cell(table(), kit::IndexPath::forRow(0, 0))));
    EXPECT_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(0, 0)), 44);
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
    // The one comment and the load-more row take the place of the loading row.
    ASSERT_TRUE(waitForRows(2));
}

TEST_F(chatControllerTest, AnEmptyBoardShowsItsNoContentViewAndStillReloadsWhenAMessageWentOut)
{
    openBoard(futureMatchId);
    // An empty board has no load-more row either, so the count is 0 and not 1.
    ASSERT_TRUE(waitForRows(0));
    auto *empty = qobject_cast<UINoContentView *>(table()->tableHeaderView());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text(), localized("NSLocalizedStringChatNoMessages"));
    EXPECT_EQ(empty->frame().size(), board->view()->frame().size());
    EXPECT_FALSE(table()->isScrollEnabled());
    EXPECT_EQ(table()->separatorStyle(), kit::TableView::SeparatorStyle::None);

    // Scrolling is off, so a pull does nothing.
    driver.drag(table(), 200);
    EXPECT_FALSE(board->isReloading());

    replyTo(QStringLiteral("getComment"), page({ commentElement(QStringLiteral("9"), QStringLiteral("1766150000")) }));
    // The board listens for this notification even while it shows its empty state; the reply for
    // the reload has to be set before it is posted.
    kit::NotificationCenter::defaultCenter().postOnMainThreadAndWait(QStringLiteral("NSNotificationMessageDidSent"));
    ASSERT_TRUE(waitForRows(2));
    EXPECT_EQ(table()->tableHeaderView(), nullptr);
    EXPECT_TRUE(table()->isScrollEnabled());
    EXPECT_EQ(table()->separatorStyle(), kit::TableView::SeparatorStyle::SingleLine);
    // The first load and the reload, which also shows that the pull above asked for nothing.
    EXPECT_EQ(taskBodies(QStringLiteral("getComment")).size(), 2);
}

TEST_F(chatControllerTest, TheLastRowLoadsOlderCommentsAfterItsDelayAndMergesThem)
{
    openBoard();
    ASSERT_TRUE(waitForRows(16));
    // Read before the tap, because the merge that follows gives the list a new last comment.
    const QString oldest = board->dataSource()->getLastComment()->comment_id;
    QElapsedTimer clock;
    // Started before the tap, so the time measured can't come out shorter than the board's own
    // delay.
    clock.start();
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(15, 0)));
    auto *last = qobject_cast<loadMoreCell *>(table()->cellForRowAtIndexPath(kit::IndexPath::forRow(15, 0)));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->textLabel()->text(), QString());
    EXPECT_TRUE(last->activity()->isAnimating());
    EXPECT_FALSE(table()->hasSelectedRow());
    // The row already shows its spinner, but the request waits for the delay to pass.
    EXPECT_EQ(taskBodies(QStringLiteral("getComment")).size(), 1);

    ASSERT_TRUE(waitForTaskCount(QStringLiteral("getComment"), 2));
    // The delay is 1.2 s; the 50 ms less leave room for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), 1150);
    // The request names the oldest comment the board had, which tells the server where the older
    // ones start.
    EXPECT_EQ(taskBodies(QStringLiteral("getComment")).last(), pageBody(QStringLiteral("1"), oldest));
    // Five older comments join the fifteen, and the load-more row makes 21.
    ASSERT_TRUE(waitForRows(21));
    QStringList dates;
    for (const auto &comment : board->dataSource()->commentsArray())
        dates << comment->cdate;
    // Sorted as strings from high to low, the way the list itself compares its dates.
    QStringList sorted = dates;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(dates, sorted);
    const QStringList ids = rowIds();
    // A comment that was appended instead of replaced would make the set smaller than the list.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 20);

    // There is nothing older: the row is offered again and changes nothing.
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(20, 0)));
    ASSERT_TRUE(waitForTaskCount(QStringLiteral("getComment"), 3));
    // The request count only says that the request went out. The row's text coming back tells that
    // the reply was handled too, and only then does the row count mean anything.
    ASSERT_TRUE(UIDriver::runUntil([&] {
        auto *cell = qobject_cast<loadMoreCell *>(driver.cell(table(), kit::IndexPath::forRow(20, 0)));
        return cell && cell->textLabel()->text() == localized("NSLocalizedStringChatLoadMore");
    }));
    EXPECT_EQ(rows(), 21);
}

TEST_F(chatControllerTest, ALaterPageReplacesRepeatedCommentsAndSortsTheWholeListAsText)
{
    replyTo(QStringLiteral("getComment"), page({ commentElement(QStringLiteral("a"), QStringLiteral("1766100100")),
        commentElement(QStringLiteral("b"), QStringLiteral("1766100300")) }));
    openBoard();
    ASSERT_TRUE(waitForRows(3));
    // The first page keeps the server's order, even unsorted.
    EXPECT_EQ(rowIds(), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));

    replyTo(QStringLiteral("getComment"), page({ commentElement(QStringLiteral("a"), QStringLiteral("1766100100"), QStringLiteral("edited")),
        commentElement(QStringLiteral("c"), QStringLiteral("999999999")) }));
    // Goes straight to the load, without a tap or a pull and their delays.
    board->loadChat();
    ASSERT_TRUE(waitForRows(4));
    // By text "999999999" comes before "1766100300" and that before "1766100100", so the
    // newest-first order is c, b, a, though c has the smallest number. The repeated a keeps a
    // single row and takes its new text.
    EXPECT_EQ(rowIds(), (QStringList { QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a") }));
    EXPECT_EQ(driver.cell(table(), kit::IndexPath::forRow(2, 0))->textLabel()->text(), QStringLiteral("edited"));
}

TEST_F(chatControllerTest, RowHeightsFollowTheShortTextWithinTheirBounds)
{
    const QString longText = QStringLiteral("So much to say about this match and every one of its moments. ").repeated(8);
    // A negative expected height means that it is worked out in the loop from the measured text.
    // The others are the bounds themselves, reached with an empty text and with a very long one.
    const struct { kit::Device::Profile profile; QString text; double expected; } cases[] = {
        { kit::Device::Profile::Phone, QString(), 58 },
        { kit::Device::Profile::Phone, longText, 83 },
        { kit::Device::Profile::Tablet, QString(), 67 },
        { kit::Device::Profile::Tablet, longText, 110 },
        // Two lines on the phone: the measured height plus 19 and 4.
        { kit::Device::Profile::Phone, QStringLiteral("Two lines of text on a phone row, which wraps here for sure."), -1 },
    };
    for (const auto &c : cases) {
        kit::Device::currentDevice().setProfile(c.profile);
        replyTo(QStringLiteral("getComment"), page({ commentElement(QStringLiteral("1"), QStringLiteral("1766150000"), c.text) }));
        openBoard();
        ASSERT_TRUE(waitForRows(2));
        double expected = c.expected;
        if (expected < 0) {
            const kit::Font arial = kit::Font::fontWithName(QStringLiteral("Arial"), 15);
            // Makes sure that the text really wraps; on one line the row would only show its lower
            // bound again.
            ASSERT_GT(arial.heightOfText(c.text, board->view()->frame().width() - 46), arial.lineHeight());
            expected = std::clamp(arial.heightOfText(c.text, board->view()->frame().width() - 46) + 23, 58.0, 83.0);
        }
        EXPECT_DOUBLE_EQ(driver.rowHeight(table(), kit::IndexPath::forRow(0, 0)), expected) << c.text.size();
        // The window, the stack and the test each let go of the board here, so the next case
        // starts with a new one made under its own profile.
        window.setRootViewController(nullptr);
        navigation.reset();
        board.reset();
    }
}

TEST_F(chatControllerTest, FailuresKeepTheListAndOnlyATransportFailureIsShown)
{
    openBoard();
    ASSERT_TRUE(waitForRows(16));
    const QStringList before = rowIds();
    // The refused reply arrives properly but carries a query of 0, and the board takes it
    // silently. The 503 is a failure of the transport, which the user is told about.
    const struct { const char *name; TaskFault fault; bool alert; } cases[] = {
        { "refused", { .body = QByteArray(R"({"query":0})") }, false },
        { "transport", { .status = 503, .body = QByteArray("busy") }, true },
    };
    // Starts at 1 for the page that openBoard() loaded.
    int requests = 1;
    for (const auto &c : cases) {
        faultFor(QStringLiteral("getComment"), c.fault);
        board->loadChat();
        ++requests;
        ASSERT_TRUE(waitForRows(16)) << c.name;
        EXPECT_EQ(taskBodies(QStringLiteral("getComment")).size(), requests) << c.name;
        EXPECT_EQ(rowIds(), before) << c.name;
        EXPECT_FALSE(board->isReloading()) << c.name;
        // Looked up in both cases, so an alert after the refused reply fails the test just as a
        // missing one after the 503 does.
        kit::AlertView *alert = kit::AlertView::visibleAlert();
        EXPECT_EQ(alert != nullptr, c.alert) << c.name;
        if (alert) {
            EXPECT_EQ(alert->title(), localized("UIAlertViewTitleConnectionFailedError"));
            // Closes the alert, so that visibleAlert() does not find it again in a case added
            // after this one.
            ASSERT_TRUE(driver.tapAlertButton(0));
        }
    }
}

TEST_F(chatControllerTest, APullPastTheThresholdReloadsAfterHalfASecondResting60PointsDown)
{
    openBoard();
    ASSERT_TRUE(waitForRows(16));
    // The header belongs to the board; the pointer is good only while the board lives.
    RefreshTableHeaderView *header = board->refreshHeaderView();
    // As high as the board's view was when it was made, ending where the rows begin.
    EXPECT_EQ(header->frame().bottom(), 0);
    EXPECT_EQ(header->frame().width(), 320);
    EXPECT_GE(header->frame().height(), board->view()->frame().height());
    EXPECT_EQ(header->statusLabel()->text(), localized("NSLocalizedStringRefreshTableReleaseToRefresh"));

    // A short pull springs back and reloads nothing.
    driver.drag(table(), 100);
    ASSERT_TRUE(waitForRest());
    EXPECT_FALSE(board->isReloading());
    EXPECT_EQ(table()->contentOffset().y(), 0);

    // The page after the pull takes a while, so the reload state can be seen.
    replyTo(QStringLiteral("getComment"), page({ commentElement(QStringLiteral("new"), QStringLiteral("1866150000")) }), 1500);
    QElapsedTimer clock;
    clock.start();
    driver.drag(table(), 200);
    // All of this shows as soon as the drag ends, half a second before the request goes out, so
    // the checks need no waiting.
    EXPECT_TRUE(board->isReloading());
    EXPECT_TRUE(header->isFlipped());
    EXPECT_TRUE(header->activityView()->isAnimating());
    EXPECT_TRUE(header->arrowImage()->isHidden());
    EXPECT_EQ(header->statusLabel()->text(), localized("NSLocalizedStringRefreshTableLoading"));
    ASSERT_TRUE(waitForRest());
    // The inset holds the table 60 points down during the reload. That uncovers the lowest 60
    // points of the header, where the status text starts 48 points above the edge.
    EXPECT_EQ(table()->contentInset().top(), 60);
    EXPECT_EQ(table()->contentOffset().y(), -60);
    const QString shot = QDir::temp().filePath(QStringLiteral("kaldo-board-refreshing.png"));
    ASSERT_TRUE(driver.renderToPNG(shot));
    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    // Under the bar (20 + 44 points) the header's band fills the 60 points above the first row.
    EXPECT_EQ(QColor(image.pixel(300, 64 + 30)), QColor(226, 231, 237));
    EXPECT_NE(QColor(image.pixel(300, 64 + 60 + 30)), QColor(226, 231, 237));

    ASSERT_TRUE(waitForTaskCount(QStringLiteral("getComment"), 2));
    // Half a second less 50 ms, again to allow for a timer that fires a little early.
    EXPECT_GE(clock.elapsed(), 450);
    // A pull asks for the first page again, unlike the load-more row, which names the oldest
    // comment.
    EXPECT_EQ(taskBodies(QStringLiteral("getComment")).last(), pageBody());
    // The list gives way to one loading row while the page is on its way.
    EXPECT_EQ(rows(), 1);

    // The new comment is added to the fifteen that were there, although the reply held nothing
    // else: a pull merges and does not replace the list. Its date starts with 18, so it sorts to
    // the top.
    ASSERT_TRUE(waitForRows(17));
    EXPECT_EQ(rowIds().first(), QStringLiteral("new"));
    EXPECT_FALSE(board->isReloading());
    EXPECT_FALSE(header->isFlipped());
    EXPECT_FALSE(header->activityView()->isAnimating());
    EXPECT_FALSE(header->arrowImage()->isHidden());
    EXPECT_EQ(header->statusLabel()->text(), localized("NSLocalizedStringRefreshTableReleaseToRefresh"));
    // The inset may still be on its way back when the rows have arrived, so this is waited for and
    // not checked at once.
    ASSERT_TRUE(UIDriver::runUntil([&] { return table()->contentInset().top() == 0 && table()->contentOffset().y() == 0; }));
}

TEST_F(chatControllerTest, RowsOpenTheCommentAndTheComposeButtonTheComposer)
{
    openBoard();
    ASSERT_TRUE(waitForRows(16));
    const std::shared_ptr<Comment> second = board->dataSource()->getCommentWithNumber(1);
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(1, 0)));
    auto *message = dynamic_cast<chatMessageController *>(navigation->topViewController());
    ASSERT_TRUE(message);
    // The controller may be on top of the stack while the push still runs, so the test waits
    // before it goes on.
    ASSERT_TRUE(waitForTop(message));
    // The message screen shows the comment field, whereas the board's row shows comment_s.
    EXPECT_EQ(message->textView()->text(), second->comment);
    EXPECT_FALSE(table()->hasSelectedRow());

    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(waitForTop(board.get()));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    auto *composer = dynamic_cast<chatNewMessageController *>(navigation->topViewController());
    ASSERT_TRUE(composer);
    ASSERT_TRUE(waitForTop(composer));
    // Opened from the board the composer starts blank; opened as a reply it starts with the
    // author's name, as the next test shows.
    EXPECT_EQ(composer->recepient(), QString());
    EXPECT_EQ(composer->message()->text(), QString());
}

TEST_F(chatControllerTest, ASignedInUserPostsReportsAndRepliesThroughTheBoard)
{
    // Done before the board is opened, so the composer can post without first asking the user to
    // sign in.
    signIn();
    openBoard();
    ASSERT_TRUE(waitForRows(16));

    // A new comment from the composer leads the board once it went out.
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    auto *composer = dynamic_cast<chatNewMessageController *>(top());
    // The && keeps waitForTop() from being called with a null composer.
    ASSERT_TRUE(composer && waitForTop(composer));
    typeKeys(composer->message(), QStringLiteral("What a match!"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    ASSERT_TRUE(waitForTop(board.get()));
    // Fifteen comments, the new one and the load-more row.
    ASSERT_TRUE(waitForRows(17));
    auto *first = qobject_cast<chatControllerCell *>(driver.cell(table(), kit::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textLabel()->text(), QStringLiteral("What a match!"));
    EXPECT_EQ(first->authorLabel()->text(), QString::fromLatin1(sampleAuthor));
    EXPECT_FALSE(first->imageView()->image().isNull());
    // Kept for later: the complaint and the reply must both name this comment, which will have
    // moved down by then.
    const QString posted = board->dataSource()->getCommentWithNumber(0)->comment_id;

    // One posted a minute later from elsewhere under the same account appears after a pull.
    server->clock().advance(60);
    QByteArray other = "&task=addComment&fid=" + QByteArray(finishedMatchId) + "&tid=1&comment=From%20my%20other%20phone";
    // Handed to the server's protocol directly, past the app, so the board learns of it only
    // through the pull.
    ASSERT_EQ(server->backend().protocol().handleBody(SampleSeason::body(other)).body.value(QStringLiteral("query")).toInt(), 1);
    driver.drag(table(), 200);
    ASSERT_TRUE(board->isReloading());
    ASSERT_TRUE(UIDriver::runUntil([&] { return !board->isReloading() && rows() == 18; }, 5000));
    EXPECT_EQ(board->dataSource()->getCommentWithNumber(0)->comment, QStringLiteral("From my other phone"));

    // A complaint about our first comment, and a reply to it.
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(1, 0)));
    auto *message = dynamic_cast<chatMessageController *>(top());
    ASSERT_TRUE(message && waitForTop(message));
    EXPECT_EQ(message->textView()->text(), QStringLiteral("What a match!"));
    ASSERT_TRUE(driver.tapToolbarItem(navigation.get(), localized("NSLocalizedBarButtonItemComplain")));
    ASSERT_TRUE(driver.tapAlertButton(1));
    // Both are waited for: the server must have counted the complaint and the app must have had
    // time to show its answer.
    ASSERT_TRUE(UIDriver::runUntil([&] { return server->backend().comments().complaints(posted) == 1 && kit::AlertView::visibleAlert(); }, 5000));
    EXPECT_EQ(alertTexts(), (QStringList { QString(), localized("UIAlertViewBodyComplainSent") }));
    ASSERT_TRUE(driver.tapAlertButton(0));

    server->clock().advance(60);
    ASSERT_TRUE(driver.tapToolbarItem(navigation.get(), localized("NSLocalizedBarButtonItemReply")));
    composer = dynamic_cast<chatNewMessageController *>(top());
    ASSERT_TRUE(composer && waitForTop(composer));
    typeKeys(composer->message(), QStringLiteral("agreed"));
    ASSERT_TRUE(driver.tapRightBarButton(navigation.get()));
    // Sending a reply goes back to the message it was opened from, not to the board.
    ASSERT_TRUE(waitForTop(message));
    // Only "agreed" was typed. The composer had put the author's name and a comma before it, and
    // pid carries the identifier of the comment replied to.
    EXPECT_TRUE(taskBodies(QStringLiteral("addComment")).last().endsWith(QStringLiteral("&comment=Harbour%20Fan%2C%20agreed&pid=") + posted));
    ASSERT_TRUE(driver.tapBackButton(navigation.get()));
    ASSERT_TRUE(waitForTop(board.get()));
    ASSERT_TRUE(waitForRows(19));
    EXPECT_EQ(board->dataSource()->getCommentWithNumber(0)->comment, QStringLiteral("Harbour Fan, agreed"));
}

TEST_F(chatControllerTest, ABoardThatGoesCancelsItsDelayedLoads)
{
    openBoard();
    ASSERT_TRUE(waitForRows(16));
    driver.drag(table(), 200);
    ASSERT_TRUE(board->isReloading());
    // Tapped while the pull's reload is still waiting, so two delayed loads are pending when the
    // board goes.
    ASSERT_TRUE(driver.tapRow(table(), kit::IndexPath::forRow(15, 0)));
    std::weak_ptr<chatController> gone = board;
    navigation->popViewControllerAnimated(false);
    // The test's own reference has to go too. After that only something like a pending delayed
    // call could still keep the board alive, and the weak pointer would show it.
    board.reset();
    ASSERT_TRUE(UIDriver::runUntil([&] { return gone.expired(); }));
    // Past both delays (0.5 s and 1.2 s) nothing more was asked for.
    EXPECT_FALSE(waitForTaskCount(QStringLiteral("getComment"), 2, 1600));
}

} // namespace
