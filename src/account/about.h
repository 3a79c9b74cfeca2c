#pragma once
// The About tab: the version and the device, a suggestion mail, the store's
// review page, a support mail and the support site. It asks the data server
// nothing.
#include <kit/media/MailComposeViewControllerDelegate.h>
#include <kit/ui/TableViewController.h>

class about : public kit::TableViewController, public kit::MailComposeViewControllerDelegate {
    Q_OBJECT
public:
    enum Section { InformationSection = 0, SuggestionSection = 1, SupportSection = 2 };

    // initWithStyle:
    explicit about(kit::TableView::Style style);

    // "%1 <%2 %3 %4>": the app's name, the device identifier, model and system version.
    static QString supportSubject();
    static QString reviewURL();

    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;

    int numberOfSectionsInTableView(kit::TableView *tableView) override;
    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;
    QString titleForFooterInSection(kit::TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

    void mailComposeControllerDidFinishWithResult(kit::MailComposeViewController *controller, kit::MailComposeResult result,
        const QString &error) override;

private:
    void sendMail(const QString &address, const QString &subject);
};
