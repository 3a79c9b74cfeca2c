#pragma once
#include <QString>

namespace kit {

class TextField;

// Asked about and told of a text field's editing; every answer defaults to
// yes.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField *) { return true; }
    virtual void textFieldDidBeginEditing(TextField *) { }
    virtual bool textFieldShouldEndEditing(TextField *) { return true; }
    virtual void textFieldDidEndEditing(TextField *) { }
    // Return was pressed; the field does nothing else by itself.
    virtual bool textFieldShouldReturn(TextField *) { return true; }
    // The user replaces length characters at start with replacement.
    virtual bool shouldChangeCharactersInRange(TextField *, int start, int length, const QString &replacement)
    {
        (void)start; (void)length; (void)replacement;
        return true;
    }
};

} // namespace kit
