// The board's row: pictures, texts and where they lie on phone and tablet.
#include "CommentFixture.h"

#include "match/Comment.h"
#include "match/chatControllerCell.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Dates.h>
#include <kit/ui/Device.h>

namespace {

using Profile = kit::Device::Profile;

// Derives from the plain test class and uses just the static helpers of CommentFixture, so no
// server is started for these layout checks.
class chatControllerCellTest : public ::testing::Test {
protected:
    // The profile belongs to the shared device object, so a tablet left set would change the
    // layout in later tests.
    void TearDown() override { kit::Device::currentDevice().setProfile(Profile::Phone); }
};

// About 310 characters, enough to fill three lines on the phone and four on the tablet. A much
// shorter text would not reach those limits, and the expected heights would fail.
QString longText()
{
    return QStringLiteral("A long comment about the match that goes on and on, ").repeated(6);
}

TEST_F(chatControllerCellTest, LaysTheRowOutForTheDevice)
{
    // The zero heights of author and date are fillers: just their corner and width are used, and
    // the height comes from the font. The date ends 20 before the right edge on both devices, at
    // 300 of 320 and at 748 of 768.
    const struct {
        Profile profile;
        double width;
        QRectF emblem, flag, author, date;
        double textX, textWidth;
        int lines;
        double authorSize, textSize;
        kit::Dates::Style dateStyle;
    } cases[] = {
        { Profile::Phone, 320, { 5, 5, 24, 24 }, { 36, 4, 18, 18 }, { 57, 4, 202, 0 }, { 240, 5, 60, 0 }, 36, 274, 3, 15, 15, kit::Dates::Style::Short },
        { Profile::Tablet, 768, { 5, 5, 57, 57 }, { 67, 4, 18, 18 }, { 90, 4, 704, 0 }, { 548, 4, 200, 0 }, 67, 700, 4, 16, 16, kit::Dates::Style::Full },
    };
    for (const auto &c : cases) {
        // Set before the cell is made, so that building, filling and layout all see the same
        // device.
        kit::Device::currentDevice().setProfile(c.profile);
        chatControllerCell cell(kit::TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell.setCellContent(*CommentFixture::comment(CommentFixture::commentElement(QStringLiteral("1"), QStringLiteral("1766156400"), longText())));
        cell.setFrame(QRectF(0, 0, c.width, 80));

        // Line heights are asked of the fonts, as they can differ between machines. The text
        // starts at 4 plus the author's line, directly under the author label, and is as high as
        // its line limit allows.
        const double authorLine = kit::Font::boldSystemFont(c.authorSize).lineHeight();
        const double textLine = kit::Font::systemFont(c.textSize).lineHeight();
        EXPECT_EQ(cell.imageView()->frame(), c.emblem) << c.width;
        EXPECT_EQ(cell.countryImageView()->frame(), c.flag) << c.width;
        EXPECT_EQ(cell.authorLabel()->frame(), QRectF(c.author.topLeft(), QSizeF(c.author.width(), authorLine))) << c.width;
        EXPECT_EQ(cell.dateLabel()->frame(), QRectF(c.date.topLeft(), QSizeF(c.date.width(), kit::Font::systemFont(13).lineHeight()))) << c.width;
        // A long text is cut to its lines.
        EXPECT_EQ(cell.textLabel()->frame(), QRectF(c.textX, 4 + authorLine, c.textWidth, textLine * c.lines)) << c.width;
        EXPECT_EQ(cell.textLabel()->numberOfLines(), c.lines);
        EXPECT_EQ(cell.authorLabel()->font(), kit::Font::boldSystemFont(c.authorSize));
        EXPECT_EQ(cell.textLabel()->font(), kit::Font::systemFont(c.textSize));
        // The record's cdate is a string, and the label must show it read as this number, in the
        // short style on the phone and the full one on the tablet.
        EXPECT_EQ(cell.dateLabel()->text(), kit::Dates::text(1766156400, c.dateStyle, kit::Dates::Style::None));
        EXPECT_EQ(cell.dateLabel()->textColor(), kit::Color::rgb(153, 153, 153));
        EXPECT_EQ(cell.dateLabel()->textAlignment(), kit::TextAlignment::Right);
        for (kit::View *view : { static_cast<kit::View *>(cell.imageView()), static_cast<kit::View *>(cell.textLabel()) })
            EXPECT_TRUE(view->isDescendantOfView(cell.contentView()));
    }
}

TEST_F(chatControllerCellTest, AShortTextTakesOneLineAndEveryLayoutMeasuresItAgain)
{
    chatControllerCell cell(kit::TableViewCell::Style::Default, QStringLiteral("Cell"));
    cell.setCellContent(*CommentFixture::comment(CommentFixture::commentElement(QStringLiteral("1"), QStringLiteral("1766156400"), QStringLiteral("Goal!"))));
    cell.setFrame(QRectF(0, 0, 320, 58));
    const double line = kit::Font::systemFont(15).lineHeight();
    EXPECT_EQ(cell.textLabel()->frame().height(), line);
    EXPECT_EQ(cell.textLabel()->text(), QStringLiteral("Goal!"));
    EXPECT_EQ(cell.authorLabel()->text(), QStringLiteral("Author 1"));

    // The same cell is filled again with a longer text and a new width, as happens when a table
    // reuses it; a height kept from "Goal!" would fail here.
    cell.setCellContent(*CommentFixture::comment(CommentFixture::commentElement(QStringLiteral("2"), QStringLiteral("1766156400"), longText())));
    cell.setFrame(QRectF(0, 0, 480, 58));
    // The text keeps its left edge at 36 and ends 10 before the right one: 480 - 36 - 10 = 434,
    // just as 320 gives 274 in the table above. The height is the wrapped text's, but at most
    // three lines.
    const double wrapped = kit::Font::systemFont(15).heightOfText(longText(), 434);
    EXPECT_EQ(cell.textLabel()->frame(), QRectF(36, cell.authorLabel()->frame().bottom(), 434, std::min(wrapped, 3 * line)));
}

TEST_F(chatControllerCellTest, EmblemAndFlagShowOnlyWhereThereArePictures)
{
    // The codes "NM" and "wl" both find a flag, so either letter case must work. An empty alias
    // sends no team at all, while an unknown one sends a team without a picture; both must leave
    // the emblem empty. An alias or code written as a path must also find nothing.
    const struct { const char *name; Profile profile; const char *alias; const char *country; bool emblem; bool flag; } cases[] = {
        { "club and country on the phone", Profile::Phone, "arnsholm", "NM", true, true },
        { "club and country on the tablet", Profile::Tablet, "arnsholm", "wl", true, true },
        { "no club, a country without a flag", Profile::Phone, "", "ZZ", false, false },
        { "unknown club, no country", Profile::Phone, "nowhere", "", false, false },
        { "paths for names", Profile::Phone, "../../images.bundle/no-news", "../nm", false, false },
    };
    for (const auto &c : cases) {
        kit::Device::currentDevice().setProfile(c.profile);
        chatControllerCell cell(kit::TableViewCell::Style::Default, QStringLiteral("Cell"));
        cell.setCellContent(*CommentFixture::comment(CommentFixture::commentElement(QStringLiteral("1"), QStringLiteral("1766156400"),
            QStringLiteral("x"), QString::fromLatin1(c.alias), QString::fromLatin1(c.country))));
        EXPECT_EQ(!cell.imageView()->image().isNull(), c.emblem) << c.name;
        EXPECT_EQ(!cell.countryImageView()->image().isNull(), c.flag) << c.name;
    }
}

} // namespace
