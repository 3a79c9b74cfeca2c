#pragma once
#include "kit/ui/Font.h"
#include "kit/ui/View.h"

class QLineEdit;

namespace kit {

class TextFieldDelegate;

// One line of editable text.
class TextField : public View {
    Q_OBJECT
public:
    enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
    // The platform's keyboard kinds by value (6 names and phone numbers,
    // 7 e-mail addresses); the desktop keyboard is the same for all, the
    // kind only tells the input method what is expected.
    enum class KeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4,
                              PhonePad = 5, NamePhonePad = 6, EmailAddress = 7 };

    explicit TextField(const QRectF &frame = {});
    ~TextField() override;

    QString text() const;
    void setText(const QString &text);
    QString placeholder() const;
    void setPlaceholder(const QString &placeholder);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    ClearButtonMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(ClearButtonMode mode);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);
    void setTextColor(const Color &color);
    void setFont(const Font &font);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    TextFieldDelegate *delegate() const { return m_delegate; }
    void setDelegate(TextFieldDelegate *delegate) { m_delegate = delegate; }

    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;

Q_SIGNALS:
    // After every change the user made and the delegate allowed.
    void textChanged(const QString &text);

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateClearButton();
    QLineEdit *m_edit { nullptr };
    QString m_lastText;
    bool m_secure { false };
    bool m_editing { false };
    // The keyboard was asked for and the focus has not arrived yet.
    bool m_focusPending { false };
    ClearButtonMode m_clearMode { ClearButtonMode::Never };
    KeyboardType m_keyboardType { KeyboardType::Default };
    TextFieldDelegate *m_delegate { nullptr };
};

} // namespace kit
