/*
 * Checks the match band, calendarMatchEntryView, in its phone and tablet variants, and the table
 * row that holds it. setContent is expected to turn a Match into texts and emblems, while the
 * frame decides the layout; the tests exercise the two apart. Locale, time zone and device profile
 * are process-wide settings: SetUp pins the first two, some tests change the profile, and TearDown
 * resets all three.
 */
#include "league/Match.h"
#include "league/Team.h"
#include "league/calendarControllerCell.h"
#include "league/calendarMatchEntryView.h"
#include "league/calendarMatchEntryView_iPad.h"
#include "league/calendarMatchEntryView_iPhone.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Dates.h>
#include <kit/ui/Device.h>

#include <QLocale>
#include <gtest/gtest.h>

using Profile = kit::Device::Profile;

namespace {

// The alias doubles as team_id and, as the emblem test shows, is also the name of the club's
// picture file.
std::shared_ptr<Team> club(const char *alias, const char *abbreviation)
{
    auto team = std::make_shared<Team>();
    team->team_id = QString::fromLatin1(alias);
    team->team_alias = QString::fromLatin1(alias);
    team->abbreviation = QString::fromLatin1(abbreviation);
    return team;
}

// A fixture that has not started, complete enough to fill every text of the band. It is built anew
// on each call, so a change made by one case cannot reach the next.
Match fixture()
{
    Match match;
    match.match_id = QStringLiteral("1");
    match.team1 = club("arnsholm", "ARN");
    match.team2 = club("brennock", "BRN");
    match.match_status = QStringLiteral("0");
    match.stadium_name = QStringLiteral("Quayside Ground");
    match.town = QStringLiteral("Arnsholm");
    // 19:00 in Berlin.
    match.date = 1777654800;
    return match;
}

class MatchEntryView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // German times run over 24 hours, so 17:00 UTC on 1 May 2026 reads 19:00 in Berlin's
        // summer time, whatever the locale of the machine.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        kit::Dates::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    }
    void TearDown() override
    {
        kit::Dates::setTimeZoneForTesting(QTimeZone());
        QLocale::setDefault(QLocale::system());
        kit::Device::currentDevice().setProfile(Profile::Phone);
    }
};

} // namespace

TEST_F(MatchEntryView, ScoreDashVenueAndTimeTexts)
{
    struct Case {
        const char *name;
        std::function<void(Match &)> change;
        const char *score;
        const char *venue;
        const char *time;
    };
    // Status 0 shows a bare dash; once started, the goals stand beside it with two blanks on
    // either side, even at 0. In LiveMinute the minute takes the place of the kick-off time.
    // Without a town or a stadium the comma must go too.
    const Case cases[] = {
        { "NotStarted", [](Match &) {}, " \u2014 ", "Quayside Ground, Arnsholm", "19:00" },
        { "StartedGoalless", [](Match &m) { m.match_status = QStringLiteral("1"); }, "0  \u2014  0", "Quayside Ground, Arnsholm", "19:00" },
        { "LiveMinute",
            [](Match &m) {
                m.match_status = QStringLiteral("1");
                m.team1score = 2;
                m.team2score = 11;
                m.minutes = QStringLiteral("45'");
            },
            "2  \u2014  11", "Quayside Ground, Arnsholm", "45'" },
        { "NoTown", [](Match &m) { m.town.clear(); }, " \u2014 ", "Quayside Ground", "19:00" },
        { "NoStadium", [](Match &m) { m.stadium_name = QString(); }, " \u2014 ", "Arnsholm", "19:00" },
        { "NoKickOff", [](Match &m) { m.date.reset(); }, " \u2014 ", "Quayside Ground, Arnsholm", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Match match = fixture();
        c.change(match);
        calendarMatchEntryView_iPhone view;
        view.setContent(match);
        EXPECT_EQ(view.score()->text(), QString::fromUtf8(c.score));
        EXPECT_EQ(view.stadium()->text(), QString::fromUtf8(c.venue));
        EXPECT_EQ(view.date()->text(), QString::fromUtf8(c.time));
        EXPECT_EQ(view.team1abbr()->text(), QStringLiteral("ARN"));
        EXPECT_EQ(view.team2abbr()->text(), QStringLiteral("BRN"));
    }
}

TEST_F(MatchEntryView, AMatchHoldingOnlyItsIdentifierShowsNoNullTexts)
{
    Match bare;
    bare.match_id = QStringLiteral("10101");
    calendarMatchEntryView_iPad view;
    // What an earlier fixture left must go.
    view.setContent(fixture());
    // The call before this one filled the texts and emblems on purpose: on a new view the checks
    // below would pass even if setContent left old content alone.
    view.setContent(bare);
    EXPECT_TRUE(view.team1emblem()->image().isNull());
    EXPECT_TRUE(view.team2emblem()->image().isNull());
    EXPECT_EQ(view.team1abbr()->text(), QString());
    EXPECT_EQ(view.team2abbr()->text(), QString());
    // No status was set, and the score takes the form of a started match: the bare dash belongs to
    // status 0.
    EXPECT_EQ(view.score()->text(), QStringLiteral("0  \u2014  0"));
    EXPECT_EQ(view.stadium()->text(), QString());
    EXPECT_EQ(view.date()->text(), QString());
}

TEST_F(MatchEntryView, EmblemsComeFromTheClubPicturesOfTheDevice)
{
    for (const auto &[profile, side] : { std::pair { Profile::Phone, 57 }, std::pair { Profile::Tablet, 114 } }) {
        // The profile has to be set before the view is made and filled, since the emblem's file
        // and size depend on it.
        kit::Device::currentDevice().setProfile(profile);
        calendarMatchEntryView *view = calendarMatchEntryView::createForDevice();
        view->setContent(fixture());
        ASSERT_FALSE(view->team1emblem()->image().isNull());
        ASSERT_FALSE(view->team2emblem()->image().isNull());
        EXPECT_EQ(view->team1emblem()->image().size(), QSizeF(side, side));
        // Fails if one picture is shown for both clubs, which the size check alone would let
        // through.
        EXPECT_NE(view->team1emblem()->image().toQImage(), view->team2emblem()->image().toQImage());
        // Each club's own emblem, the home club's on the left.
        const QString postfix = profile == Profile::Tablet ? QStringLiteral("@1x") : QString();
        EXPECT_EQ(view->team1emblem()->image().toQImage(), kit::Image::named(QStringLiteral("soccer.bundle/team/arnsholm%1.png").arg(postfix)).toQImage());
        EXPECT_EQ(view->team2emblem()->image().toQImage(), kit::Image::named(QStringLiteral("soccer.bundle/team/brennock%1.png").arg(postfix)).toQImage());
        // Nothing here gives the view a parent, so the test itself deletes what createForDevice
        // returned.
        delete view;
    }
}

TEST_F(MatchEntryView, EachVariantHasItsFonts)
{
    struct Style {
        double size;
        bool bold;
        kit::TextAlignment alignment;
        kit::Color colour;
    };
    const kit::Color grey = kit::Color::rgb(85, 85, 85);
    const kit::Color black = kit::Color::blackColor();
    // Styles are matched to labels by position, so each list must hold five entries in this order:
    // the two abbreviations, date, score, venue.
    const auto check = [](const calendarMatchEntryView &view, const QList<Style> &styles) {
        const QList<kit::Label *> labels { view.team1abbr(), view.team2abbr(), view.date(), view.score(), view.stadium() };
        for (int i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(labels[i]->font().pointSize(), styles[i].size);
            EXPECT_EQ(labels[i]->font().isBold(), styles[i].bold);
            EXPECT_EQ(labels[i]->textAlignment(), styles[i].alignment);
            EXPECT_EQ(labels[i]->textColor(), styles[i].colour);
            EXPECT_TRUE(labels[i]->backgroundColor().isClear());
        }
    };
    using A = kit::TextAlignment;
    check(calendarMatchEntryView_iPad(),
        { { 32, true, A::Left, grey }, { 32, true, A::Right, grey }, { 18, false, A::Center, black }, { 36, true, A::Center, black },
            { 22, false, A::Center, black } });
    check(calendarMatchEntryView_iPhone(),
        { { 12, true, A::Center, black }, { 12, true, A::Center, black }, { 14, false, A::Center, black }, { 26, true, A::Center, grey },
            { 14, false, A::Center, black } });
}

namespace {

// One band width with the expected frame of each part, in the band's own coordinates. The flag pad
// picks the variant's class directly, without asking the device.
struct GeometryCase {
    const char *name;
    bool pad;
    double width;
    QRectF team1emblem, team1abbr, team2emblem, team2abbr, date, score, stadium;
};

void PrintTo(const GeometryCase &c, std::ostream *out)
{
    *out << c.name;
}

class MatchEntryGeometry : public ::testing::TestWithParam<GeometryCase> { };

} // namespace

TEST_P(MatchEntryGeometry, LaysTheBandOutForItsWidth)
{
    const GeometryCase &c = GetParam();
    std::unique_ptr<calendarMatchEntryView> view;
    if (c.pad)
        view = std::make_unique<calendarMatchEntryView_iPad>();
    else
        view = std::make_unique<calendarMatchEntryView_iPhone>();
    // Setting the frame is enough: no content is given, so the layout must not depend on texts or
    // emblems.
    view->setFrame(QRectF(0, 0, c.width, c.pad ? 124 : 67));
    EXPECT_EQ(view->team1emblem()->frame(), c.team1emblem);
    EXPECT_EQ(view->team1abbr()->frame(), c.team1abbr);
    EXPECT_EQ(view->team2emblem()->frame(), c.team2emblem);
    EXPECT_EQ(view->team2abbr()->frame(), c.team2abbr);
    EXPECT_EQ(view->date()->frame(), c.date);
    EXPECT_EQ(view->score()->frame(), c.score);
    EXPECT_EQ(view->stadium()->frame(), c.stadium);
    // The venue's centred text stays centred on the band.
    EXPECT_EQ(view->stadium()->frame().center().x(), c.width / 2);
}

// On the phone the 196-wide column is centred, (320 - 196) / 2 = 62, and the right emblem keeps
// the left one's margin: 320 - 13 - 45 = 262. On the tablet the right emblem starts at 768 - 30 -
// 114 = 624 and its abbreviation, 28 points further in, at 624 - 28 - 114 = 482. The venue label
// is far wider than the tablet's band but symmetric about it: -978 + 2724 / 2 = 384, half of 768.
INSTANTIATE_TEST_SUITE_P(Widths, MatchEntryGeometry,
    ::testing::Values(
        // Centre column 62 to 258, emblems at 13 and 262.
        GeometryCase { "PhonePortrait", false, 320, { 13, 5, 45, 45 }, { 13, 53, 45, 12 }, { 262, 5, 45, 45 }, { 262, 53, 45, 12 },
            { 62, 6, 196, 14 }, { 62, 21, 196, 26 }, { 62, 47, 196, 15 } },
        GeometryCase { "PhoneLandscape", false, 480, { 13, 5, 45, 45 }, { 13, 53, 45, 12 }, { 422, 5, 45, 45 }, { 422, 53, 45, 12 },
            { 142, 6, 196, 14 }, { 142, 21, 196, 26 }, { 142, 47, 196, 15 } },
        // The venue spans -978 to 1746.
        GeometryCase { "TabletPortrait", true, 768, { 30, 4, 114, 114 }, { 172, 46, 114, 32 }, { 624, 4, 114, 114 }, { 482, 46, 114, 32 },
            { 234, 11, 300, 19 }, { 234, 44, 300, 36 }, { -978, 90, 2724, 24 } },
        GeometryCase { "TabletLandscape", true, 1024, { 30, 4, 114, 114 }, { 172, 46, 114, 32 }, { 880, 4, 114, 114 }, { 738, 46, 114, 32 },
            { 362, 11, 300, 19 }, { 362, 44, 300, 36 }, { -1362, 90, 3748, 24 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MatchEntryView, TheFooterLineIsAddedOnceAndFollowsTheBottomEdge)
{
    calendarMatchEntryView_iPhone view;
    view.setFrame(QRectF(0, 0, 320, 67));
    EXPECT_EQ(view.separator(), nullptr);
    view.setFooterSeparator();
    view.setFooterSeparator();
    ASSERT_NE(view.separator(), nullptr);
    // Two emblems, five labels and one line: the second call of setFooterSeparator must not add a
    // ninth view.
    EXPECT_EQ(view.subviews().size(), 8);
    EXPECT_EQ(view.subviews().last(), view.separator());
    EXPECT_EQ(view.separator()->backgroundColor(), kit::Color::blackColor());
    // Layout is forced so that the new line has its frame before it is read: 67 - 1 = 66 for its
    // top.
    view.layoutIfNeeded();
    EXPECT_EQ(view.separator()->frame(), QRectF(0, 66, 320, 1));
    // Here the resize alone must move the line, to 124 - 1 = 123, and stretch it to the new width.
    view.setFrame(QRectF(0, 0, 480, 124));
    EXPECT_EQ(view.separator()->frame(), QRectF(0, 123, 480, 1));
}

TEST_F(MatchEntryView, TheFixtureRowHoldsTheBandOfTheDevice)
{
    for (const auto &[profile, pad, height] : { std::tuple { Profile::Phone, false, 67.0 }, std::tuple { Profile::Tablet, true, 124.0 } }) {
        // The cell already holds its band when the constructor returns, so the profile must be set
        // before the cell is made.
        kit::Device::currentDevice().setProfile(profile);
        calendarControllerCell cell(kit::TableViewCell::Style::Default, QStringLiteral("Cell"));
        EXPECT_EQ(dynamic_cast<calendarMatchEntryView_iPad *>(cell.view()) != nullptr, pad);
        EXPECT_TRUE(cell.view()->isDescendantOfView(cell.contentView()));
        cell.setFrame(QRectF(0, 0, pad ? 768 : 320, height));
        EXPECT_EQ(cell.view()->frame(), QRectF(0, 0, pad ? 768 : 320, height));
        cell.setCellContent(fixture());
        EXPECT_EQ(cell.view()->team1abbr()->text(), QStringLiteral("ARN"));
        // The footer line is added on request only, and filling the row does not request it.
        EXPECT_EQ(cell.view()->separator(), nullptr);
    }
}
