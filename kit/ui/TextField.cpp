/*
 * Wraps a QLineEdit in a View and puts a delegate between the user and the text. User edits arrive
 * through textEdited, are reduced to one change against m_lastText, and are either undone or
 * passed on as textChanged. Editing state lives in m_editing, apart from Qt's focus:
 * becomeFirstResponder() and resignFirstResponder() switch it, and the clear button follows it.
 * m_focusPending bridges the time between asking for focus and receiving it.
 */
#include "kit/ui/TextField.h"

#include "kit/ui/TextChange.h"
#include "kit/ui/TextFieldDelegate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kit {

TextField::TextField(const QRectF &frame) : View(frame)
{
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_edit->setStyleSheet(QStringLiteral("background: transparent;"));
    m_edit->setFont(Font::systemFont(17).toQFont());
    m_edit->installEventFilter(this);
    m_edit->show();
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &now) {
        // Work out the single edit the user made and let the delegate veto it.
        const TextChange change = TextChange::between(m_lastText, now);
        if (m_delegate && !m_delegate->shouldChangeCharactersInRange(this, change.start, change.length, change.replacement)) {
            // The line edit already holds the new text, so a refusal puts the old one back. If
            // "abc" became "aXbc" (start 1, length 0, "X"), the field shows "abc" again with the
            // cursor at 1. The cursor is set last because setText() moves it to the end.
            // QLineEdit::setText() does not emit textEdited, so the handler is not re-entered.
            const int cursor = change.start;
            m_edit->setText(m_lastText);
            m_edit->setCursorPosition(cursor);
            return;
        }
        m_lastText = now;
        Q_EMIT textChanged(now);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_delegate)
            m_delegate->textFieldShouldReturn(this);
    });
    // The base constructor's layout pass cannot reach this class's override, so the line edit gets
    // its geometry here.
    layoutSubviews();
}

TextField::~TextField() = default;

QString TextField::text() const { return m_edit->text(); }

void TextField::setText(const QString &text)
{
    m_edit->setText(text);
    // Text set by code does not emit textEdited, so the baseline must move here; otherwise the
    // next keystroke would be compared with the old text.
    m_lastText = text;
}

QString TextField::placeholder() const { return m_edit->placeholderText(); }
void TextField::setPlaceholder(const QString &placeholder) { m_edit->setPlaceholderText(placeholder); }

void TextField::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    m_edit->setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setClearButtonMode(ClearButtonMode mode)
{
    m_clearMode = mode;
    updateClearButton();
}

void TextField::updateClearButton()
{
    const bool shown = m_clearMode == ClearButtonMode::Always
        || (m_clearMode == ClearButtonMode::WhileEditing && m_editing)
        || (m_clearMode == ClearButtonMode::UnlessEditing && !m_editing);
    m_edit->setClearButtonEnabled(shown);
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    // Kinds without a branch below, such as NamePhonePad, leave the hints empty.
    Qt::InputMethodHints hints = Qt::ImhNone;
    if (type == KeyboardType::EmailAddress)
        hints = Qt::ImhEmailCharactersOnly;
    else if (type == KeyboardType::NumberPad)
        hints = Qt::ImhDigitsOnly;
    else if (type == KeyboardType::PhonePad)
        hints = Qt::ImhDialableCharactersOnly;
    else if (type == KeyboardType::URL)
        hints = Qt::ImhUrlCharactersOnly;
    m_edit->setInputMethodHints(hints);
}

void TextField::setTextColor(const Color &color)
{
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, color.toQColor());
    m_edit->setPalette(palette);
}

void TextField::setFont(const Font &font) { m_edit->setFont(font.toQFont()); }
bool TextField::isEnabled() const { return m_edit->isEnabled(); }
void TextField::setEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    // Disabling drops the keyboard focus but not the editing: a field that
    // is still first responder takes the keys again once it is enabled.
    if (enabled && m_editing)
        m_edit->setFocus(Qt::OtherFocusReason);
}

bool TextField::becomeFirstResponder()
{
    if (!m_edit->isEnabled())
        return false;
    // Already editing: the focus is asked for again, but the delegate is not told of a second
    // beginning.
    if (isFirstResponder()) {
        m_focusPending = true;
        m_edit->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (m_delegate && !m_delegate->textFieldShouldBeginEditing(this))
        return false;
    m_editing = true;
    updateClearButton();
    // Set before setFocus(), because a FocusIn delivered during that call clears the flag; set
    // afterwards, it would stay true.
    m_focusPending = true;
    m_edit->setFocus(Qt::OtherFocusReason);
    setFocusProxy(m_edit);
    if (m_delegate)
        m_delegate->textFieldDidBeginEditing(this);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!m_editing)
        return true;
    if (m_delegate && !m_delegate->textFieldShouldEndEditing(this))
        return false;
    // Changed once the delegate has agreed, and before updateClearButton(), which reads it.
    m_editing = false;
    m_focusPending = false;
    updateClearButton();
    m_edit->clearFocus();
    if (m_delegate)
        m_delegate->textFieldDidEndEditing(this);
    return true;
}

bool TextField::isFirstResponder() const { return m_editing; }

bool TextField::eventFilter(QObject *watched, QEvent *event)
{
    // Focus given before the field was in a window is dropped when the field
    // is put into one: the field takes it once it is shown.
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        m_focusPending = false;
    if (watched == m_edit && event->type() == QEvent::Show && m_focusPending)
        m_edit->setFocus(Qt::OtherFocusReason);
    // A click starts editing by the same path as a call, so the delegate can refuse; the press is
    // then swallowed before the line edit handles it.
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress && !m_editing) {
        if (!becomeFirstResponder())
            return true;
    }
    return View::eventFilter(watched, event);
}

void TextField::layoutSubviews()
{
    if (m_edit)
        m_edit->setGeometry(rect());
}

} // namespace kit
