#pragma once
#include <QString>

namespace kit {

class TextView;

// Asked about and told of edits in a text view; edits are allowed unless
// the delegate says no.
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    // The user replaces length characters (UTF-16 units) at start.
    virtual bool shouldChangeTextInRange(TextView *, int start, int length, const QString &replacement)
    {
        (void)start; (void)length; (void)replacement;
        return true;
    }
    virtual void textViewDidChange(TextView *) { }
};

} // namespace kit
