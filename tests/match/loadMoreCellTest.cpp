// The comment board's last row: its text, its spinner and their switch.
#include "match/loadMoreCell.h"

#include "support/QtPrinters.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/ActivityIndicatorView.h>
#include <kit/ui/Device.h>

#include <gtest/gtest.h>

namespace {

// setActive() is not called here, so these are the values the constructor leaves: no text, and a
// spinner that is both still and hidden.
TEST(loadMoreCell, ShowsNothingUntilItIsFirstSwitched)
{
    loadMoreCell cell(kit::TableViewCell::Style::Default, QStringLiteral("loadMoreCell"));
    EXPECT_EQ(cell.reuseIdentifier(), QStringLiteral("loadMoreCell"));
    // Qt treats a null and an empty QString as equal, so either passes.
    EXPECT_EQ(cell.textLabel()->text(), QString());
    EXPECT_FALSE(cell.activity()->isAnimating());
    EXPECT_TRUE(cell.activity()->isHidden());
    EXPECT_EQ(cell.textLabel()->textAlignment(), kit::TextAlignment::Center);
    EXPECT_TRUE(cell.activity()->isDescendantOfView(cell.contentView()));
}

TEST(loadMoreCell, TextIsBoldAndSizedForTheDevice)
{
    const struct { kit::Device::Profile profile; double size; } cases[] = {
        { kit::Device::Profile::Phone, 12 }, { kit::Device::Profile::PhoneRetina, 12 }, { kit::Device::Profile::Tablet, 15 },
    };
    for (const auto &c : cases) {
        // A new cell is made after each change of profile, so the test covers the font picked for
        // a cell made on that device and says nothing of a cell that lives through a change.
        kit::Device::currentDevice().setProfile(c.profile);
        loadMoreCell cell(kit::TableViewCell::Style::Default, QStringLiteral("loadMoreCell"));
        EXPECT_EQ(cell.textLabel()->font(), kit::Font::boldSystemFont(c.size)) << c.size;
    }
    // The device is shared by the whole process, so the phone profile is put back for the tests
    // that follow. The loop uses only EXPECT, so a failed size still reaches this line.
    kit::Device::currentDevice().setProfile(kit::Device::Profile::Phone);
}

TEST(loadMoreCell, ActiveSwapsTheTextForTheSpinnerAndBack)
{
    loadMoreCell cell(kit::TableViewCell::Style::Default, QStringLiteral("loadMoreCell"));
    const QString loadMore = kit::Strings::localized(QStringLiteral("NSLocalizedStringChatLoadMore"));
    // The first call switches off a spinner that never ran, and it must still fill in the text
    // that the constructor left out.
    cell.setActive(false);
    EXPECT_EQ(cell.textLabel()->text(), loadMore);
    EXPECT_FALSE(cell.activity()->isAnimating());

    cell.setActive(true);
    EXPECT_EQ(cell.textLabel()->text(), QString());
    EXPECT_TRUE(cell.activity()->isAnimating());
    EXPECT_FALSE(cell.activity()->isHidden());

    // Switching on emptied the label, so switching off has to write the text again and not merely
    // stop the spinner.
    cell.setActive(false);
    EXPECT_EQ(cell.textLabel()->text(), loadMore);
    EXPECT_TRUE(cell.activity()->isHidden());
}

TEST(loadMoreCell, EveryLayoutCentresTheSpinnerInTheCell)
{
    loadMoreCell cell(kit::TableViewCell::Style::Default, QStringLiteral("loadMoreCell"));
    // One cell takes all three frames, so the centre must be worked out again at each layout. 480
    // by 60 gives (240, 30); the differing height would catch a centre fixed at y 22.
    for (const QSizeF size : { QSizeF(320, 44), QSizeF(768, 44), QSizeF(480, 60) }) {
        cell.setFrame(QRectF(QPointF(0, 0), size));
        EXPECT_EQ(cell.activity()->center(), QPointF(size.width() / 2, size.height() / 2)) << size.width();
    }
}

} // namespace
