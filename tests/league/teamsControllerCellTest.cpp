/*
 * Checks the layout of a club's row on the phone and the tablet, and that the sample league's
 * clubs have their bundled pictures. The row is built directly, without a table or a server, after
 * the device profile has been chosen, and then given a frame and a layout pass. The picture test
 * needs no device setup: it sets an alias on a bare Team and looks up the names the team derives
 * from it.
 */
#include "league/Team.h"
#include "league/teamsControllerCell.h"

#include "support/QtPrinters.h"

#include <kit/ui/Device.h>
#include <kit/ui/Image.h>

#include <gtest/gtest.h>

using Profile = kit::Device::Profile;

namespace {

class ClubRow : public ::testing::Test {
protected:
    // Puts the shared device back to the phone, since the test leaves it on the tablet.
    void TearDown() override { kit::Device::currentDevice().setProfile(Profile::Phone); }
};

} // namespace

TEST_F(ClubRow, TheCellsOwnViewsStandInForTheBuiltInOnes)
{
    struct Case {
        Profile profile;
        QRectF name, detail, image;
        double nameSize, detailSize;
    };
    kit::Device::currentDevice().setProfile(Profile::Tablet);
    // The tablet name's line height is used twice: as the height of the name and to place the
    // detail line, whose top is 27 + that height + 6.
    const double padNameLine = kit::Font::boldSystemFont(28).lineHeight();
    const Case cases[] = {
        { Profile::Phone, { 68, 12, 220, kit::Font::boldSystemFont(18).lineHeight() }, { 69, 35, 210, kit::Font::systemFont(15).lineHeight() },
            { 6, 6, 53, 53 }, 18, 15 },
        { Profile::Tablet, { 142, 27, 520, padNameLine }, { 143, 27 + padNameLine + 6, 510, kit::Font::systemFont(22).lineHeight() },
            { 14, 4, 114, 114 }, 28, 22 },
    };
    for (const Case &c : cases) {
        kit::Device::currentDevice().setProfile(c.profile);
        // A new cell for each profile, created after the switch, so no frame or font carries over
        // from the phone to the tablet.
        teamsControllerCell cell(kit::TableViewCell::Style::Subtitle, QStringLiteral("Cell"));
        // 65 and 122 are the row heights the club list uses on the phone and the tablet.
        cell.setFrame(QRectF(0, 0, c.profile == Profile::Tablet ? 768 : 320, c.profile == Profile::Tablet ? 122 : 65));
        cell.textLabel()->setText(QStringLiteral("Arnsholm Rovers"));
        cell.detailTextLabel()->setText(QStringLiteral("Arnsholm"));
        cell.layoutIfNeeded();
        EXPECT_EQ(cell.accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator);
        // A layout pass of the cell does not move them.
        EXPECT_EQ(cell.textLabel()->frame(), c.name);
        EXPECT_EQ(cell.detailTextLabel()->frame(), c.detail);
        EXPECT_EQ(cell.imageView()->frame(), c.image);
        EXPECT_EQ(cell.textLabel()->font(), kit::Font::boldSystemFont(c.nameSize));
        EXPECT_EQ(cell.detailTextLabel()->font(), kit::Font::systemFont(c.detailSize));
        EXPECT_EQ(cell.detailTextLabel()->textColor(), kit::Color::lightGrayColor());
        EXPECT_TRUE(cell.textLabel()->backgroundColor().isClear());
        // The casts give the two labels and the image view one common pointer type, which the
        // braced list needs in order to be deduced.
        for (kit::View *view : { static_cast<kit::View *>(cell.textLabel()), static_cast<kit::View *>(cell.detailTextLabel()),
                 static_cast<kit::View *>(cell.imageView()) })
            EXPECT_EQ(view->superview(), cell.contentView());
    }
}

TEST(Team, EveryClubOfTheSampleLeagueHasItsPicturesInEveryVariant)
{
    const QStringList aliases { "arnsholm", "brennock", "corrowmere", "durnhallow", "elderwick", "fenmoor", "greyholt", "hollinsby",
        "tallowby", "kestrelbay", "lowmarsh", "marrowfield" };
    for (const QString &alias : aliases) {
        Team team;
        team.team_alias = alias;
        // The empty postfix asks for the plain name; the other two ask for the explicit scale
        // variants.
        for (const QString &postfix : { QString(), QStringLiteral("@1x"), QStringLiteral("@2x") }) {
            SCOPED_TRACE(QString(alias + postfix).toStdString());
            EXPECT_FALSE(kit::Image::named(team.emblemName(postfix)).isNull());
            EXPECT_FALSE(kit::Image::named(team.iconName(postfix)).isNull());
        }
    }
    // A team without an alias must find no picture. This also shows that a lookup can fail, so the
    // checks above mean something.
    Team noAlias;
    EXPECT_TRUE(kit::Image::named(noAlias.emblemName(QString())).isNull());
}
