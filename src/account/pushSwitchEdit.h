#pragma once
// One switch of the push settings (the master switch or an event kind). A
// change goes to the server at once; the switch shows the loading row until
// the answer and goes back to its old state when the change was refused.
#include "account/updatePushLoaderDelegate.h"

#include <kit/ui/Switch.h>
#include <kit/ui/TableViewController.h>

#include <QPointer>
#include <QVariantMap>
#include <memory>

class pushSwitchEditDelegate;
class updatePushLoader;

class pushSwitchEdit : public kit::TableViewController, public updatePushLoaderDelegate {
    Q_OBJECT
public:
    // initWithTaskDictionary:currentValue:
    pushSwitchEdit(const QVariantMap &taskParameters, bool currentValue);
    ~pushSwitchEdit() override;

    kit::Switch *switchControl() const { return m_switch; }
    const QVariantMap &taskParameters() const { return m_taskParameters; }
    pushSwitchEditDelegate *delegate() const { return m_delegate; }
    void setDelegate(pushSwitchEditDelegate *delegate) { m_delegate = delegate; }
    bool isLoading() const { return m_isLoading; }

    void switchValueChanged();
    void pushDidUpdated() override;
    void pushUpdateDidFail(int code) override;

    int numberOfRowsInSection(kit::TableView *tableView, int section) override;
    kit::TableViewCell *cellForRowAtIndexPath(kit::TableView *tableView, const kit::IndexPath &indexPath) override;

private:
    // Owned here until its row adopts it.
    std::unique_ptr<kit::Switch> m_ownedSwitch;
    QPointer<kit::Switch> m_switch;
    QVariantMap m_taskParameters;
    std::unique_ptr<updatePushLoader> m_loader;
    pushSwitchEditDelegate *m_delegate { nullptr };
    bool m_isLoading { false };
    // The state before the change being sent, restored when it is refused.
    bool m_previousValue { false };
};
