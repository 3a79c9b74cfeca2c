/*
 * Builds the alert and moves its ownership into AlertView::show, so nothing is left to release
 * here.
 */
#include "ui/showAlert.h"

#include <kit/foundation/Strings.h>
#include <kit/ui/AlertView.h>

void showAlert(const QString &title, const QString &message)
{
    kit::AlertView::show(
        std::make_unique<kit::AlertView>(title, message, nullptr, kit::Strings::localized(QStringLiteral("UIAlertViewOKButtonTitle"))));
}
