#pragma once

#include <QString>

namespace kit {

class PercentEncoding {
public:
    // A value for a form body or query: every byte of its UTF-8 form except
    // the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX, so "&", "=", "+", "%"
    // and blanks never change the form's structure.
    static QString formValue(const QString &value);
    // A whole address for a link: characters that may not appear in an
    // address become %XX; its own structure (":/?#[]@!$&'()*+,;=") and
    // existing %XX sequences are kept.
    static QString address(const QString &address);
};

} // namespace kit
