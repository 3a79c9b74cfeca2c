/*
 * Lays out a fixed table of three sections and acts on taps in it. The section and row numbers are
 * the only link between the methods: the row counts, the cell texts and the tap handling each
 * branch on them, so a row that is added or moved must be changed in all three. Mail rows share
 * one helper, which presents a mail sheet over this screen, and the delegate callback closes that
 * sheet again.
 */
#include "account/about.h"

#include "app/KaldoAppDelegate.h"
#include "app/KaldoConfiguration.h"
#include "media/webViewController.h"
#include "ui/DeviceDetection.h"

#include <kit/foundation/DeviceIdentifier.h>
#include <kit/foundation/Strings.h>
#include <kit/media/MailComposeViewController.h>
#include <kit/media/URLOpener.h>
#include <kit/ui/AlertView.h>
#include <kit/ui/Bundle.h>
#include <kit/ui/Device.h>
#include <kit/ui/Image.h>
#include <kit/ui/NavigationController.h>
#include <kit/ui/TabBarItem.h>

namespace {

QString localized(const char *key)
{
    return kit::Strings::localized(QString::fromLatin1(key));
}

} // namespace

about::about(kit::TableView::Style style)
    : kit::TableViewController(style)
{
    setTitle(localized("UIViewControllerTitleInformation"));
    tabBarItem()->setImage(
        kit::Image::named(QStringLiteral("images.bundle/sc-icon-about%1.png").arg(DeviceDetection::getImagePostfixIgnoringRetina())));
}

QString about::supportSubject()
{
    const kit::Device &device = kit::Device::currentDevice();
    // The four values go in with a single arg call, which replaces all markers in one pass.
    // Chained calls would search the inserted text again, so a name containing "%2" would garble
    // the subject.
    return QStringLiteral("%1 <%2 %3 %4>").arg(appName, kit::DeviceIdentifier::identifier(), device.model(), device.systemVersion());
}

QString about::reviewURL()
{
    return templateReviewURL.arg(APP_ID);
}

bool about::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation)
{
    return DeviceDetection::shouldAutorotate(orientation);
}

int about::numberOfSectionsInTableView(kit::TableView *)
{
    return 3;
}

int about::numberOfRowsInSection(kit::TableView *, int section)
{
    switch (section) {
    case InformationSection:
        return 2;
    case SuggestionSection:
        return 1;
    // The support section: review page, support mail and support site.
    default:
        return 3;
    }
}

kit::TableViewCell *about::cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Both kinds of row share this identifier, so a recycled cell may come from the other kind.
    // For that reason each branch below sets both texts, the accessory and the selection style,
    // even where a new cell would already have the right value.
    const QString identifier = QStringLiteral("Cell");
    kit::TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
    if (indexPath.section == InformationSection) {
        const kit::Device &device = kit::Device::currentDevice();
        // Row 0 shows the bundle version and row 1 the device's model and system version.
        const bool version = indexPath.row == 0;
        cell->textLabel()->setText(version ? QStringLiteral("Version") : QStringLiteral("Device"));
        cell->detailTextLabel()->setText(version ? kit::Bundle::infoValue(QStringLiteral("CFBundleVersion")).toString()
                                                 : QStringLiteral("%1 %2").arg(device.localizedModel(), device.systemVersion()));
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::None);
        cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
        return cell;
    }
    QString title;
    if (indexPath.section == SuggestionSection)
        title = localized("NSLocalizedStringSubmitSuggestion");
    else if (indexPath.row == 0)
        title = localized("NSLocalizedStringPlaceReview");
    else if (indexPath.row == 1)
        title = localized("NSLocalizedStringSupportEmail");
    else
        title = SUPPORT_SITE;
    cell->textLabel()->setText(title);
    // Overwrites the detail text a recycled information row would otherwise leave here, such as
    // the version number.
    cell->detailTextLabel()->setText(QStringLiteral(" "));
    cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::Blue);
    return cell;
}

QString about::titleForFooterInSection(kit::TableView *, int section)
{
    // The other sections get an empty string as their footer.
    return section == SuggestionSection ? localized("NSLocalizedStringIfYouHaveSuggestions") : QString();
}

void about::sendMail(const QString &address, const QString &subject)
{
    // Checked before the sheet is built, so a device that cannot send mail shows an alert and
    // stays on this screen.
    if (!kit::MailComposeViewController::canSendMail()) {
        kit::AlertView::show(std::make_unique<kit::AlertView>(localized("UIAlertViewTitleMailSendError"), localized("UIAlertViewBodyMailSendError"),
            nullptr, QStringLiteral("OK")));
        return;
    }
    presentModalViewController(KaldoAppDelegate::getEmailControllerWith(address, subject, QString(), this), true);
}

// A tap on an information row matches neither branch, so it does nothing beyond the deselection.
void about::didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath)
{
    // Done before anything is opened, so the row is not still highlighted when the user comes back
    // from the mail sheet or the web page.
    tableView->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.section == SuggestionSection) {
        sendMail(INFO_EMAIL, QStringLiteral("%1 <Suggestion>").arg(appName));
    } else if (indexPath.section == SupportSection) {
        if (indexPath.row == 0) {
            kit::URLOpener::openURL(reviewURL());
        } else if (indexPath.row == 1) {
            sendMail(SUPPORT_EMAIL, supportSubject());
        } else if (kit::NavigationController *navigation = navigationController()) {
            // The site opens inside the app on the navigation stack, unlike the review page, which
            // is handed to the URL opener. Without a navigation controller the tap has no effect.
            navigation->pushViewController(webViewController::initWithLink(SUPPORT_SITE), true);
        }
    }
}

void about::mailComposeControllerDidFinishWithResult(kit::MailComposeViewController *, kit::MailComposeResult, const QString &)
{
    // Runs whatever the result was, since the screen that presented the sheet is also the one that
    // has to dismiss it.
    dismissModalViewControllerAnimated(true);
}
