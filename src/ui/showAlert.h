#pragma once
#include <QString>

// A one-button alert with a title (may be empty) and a message, no delegate,
// its button the localised "UIAlertViewOKButtonTitle". Shown at once; the
// caller keeps nothing.
void showAlert(const QString &title, const QString &message);
