#pragma once
// The root screen of a tab whose own screen the application does not have
// yet: the tab's title and picture, and its title in the middle of the view.
#include <kit/ui/ViewController.h>

#include <QPointer>

namespace kit { class Label; }

class PlaceholderRootController : public kit::ViewController {
    Q_OBJECT
public:
    // titleKey: the localisation key of the tab's title; iconName: the tab
    // picture's name with "%1" for the device postfix.
    PlaceholderRootController(const QString &titleKey, const QString &iconName);

    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation orientation) override;
    void didRotateFromInterfaceOrientation(kit::InterfaceOrientation from) override;

private:
    // Keeps the title in the middle of the view after the device turned.
    void centreTitle();

    QPointer<kit::Label> m_label;
};
