/*
 * Checks that showAlert puts up an alert with the given title, null or not, the message, one
 * localised button and no delegate.
 */
#include "ui/showAlert.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(showAlert, ShowsTitleMessageAndTheOneLocalisedButtonWithoutDelegate)
{
    for (const QString &title : { QString(), QStringLiteral("Offline") }) {
        showAlert(title, QStringLiteral("No connection"));
        kit::AlertView *alert = kit::AlertView::visibleAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), title);
        EXPECT_EQ(alert->message(), QStringLiteral("No connection"));
        EXPECT_EQ(alert->buttonTitles(), QStringList { kit::Strings::localized(QStringLiteral("UIAlertViewOKButtonTitle")) });
        EXPECT_EQ(alert->delegate(), nullptr);
        // Dismissed without animation so that it is gone at once. An alert left up would still be
        // the visible one in the next round.
        alert->dismissWithClickedButtonIndex(0, false);
    }
    EXPECT_EQ(kit::AlertView::visibleAlert(), nullptr);
}
