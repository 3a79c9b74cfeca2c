#pragma once
#include <QString>

namespace kit {

class MailComposeViewController;

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

// Told how composing ended; the presenter dismisses the composer.
class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void mailComposeControllerDidFinishWithResult(MailComposeViewController *controller, MailComposeResult result, const QString &error) = 0;
};

} // namespace kit
