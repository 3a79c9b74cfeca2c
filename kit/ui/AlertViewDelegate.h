#pragma once

namespace kit {

class AlertView;

// Told which button closed an alert: the cancel button is 0, the others
// follow from 1 (from 0 when there is no cancel button). A delegate that
// goes away is forgotten by every alert still waiting.
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate();
    virtual void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) { (void)alertView; (void)buttonIndex; }
};

} // namespace kit
