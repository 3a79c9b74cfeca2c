#pragma once
// A mail composer: recipients, subject and a plain-text body the user can
// edit. Send hands a mailto: address to the desktop's mail program; Cancel
// ends with the cancelled result.
#include "kit/media/MailComposeViewControllerDelegate.h"
#include "kit/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace kit {

class Button;

class MailComposeViewController : public ViewController {
    Q_OBJECT
public:
    // Whether mail can be sent: the preference under canSendMailKey() when
    // set, else whether the desktop has a program for mailto: addresses.
    static bool canSendMail();
    static QString canSendMailKey() { return QStringLiteral("KitMailCanSend"); }

    // The rotation rule of every composer (portrait only until set).
    static void setAutorotationRule(std::function<bool(InterfaceOrientation)> rule);

    void setMailComposeDelegate(MailComposeViewControllerDelegate *delegate) { m_delegate = delegate; }
    MailComposeViewControllerDelegate *mailComposeDelegate() const { return m_delegate; }

    void setToRecipients(const QStringList &recipients);
    QStringList toRecipients() const;
    void setSubject(const QString &subject);
    QString subject() const;
    // The body is always sent as plain text; isHTML is kept for the caller.
    void setMessageBody(const QString &body, bool isHTML);
    QString messageBody() const;
    bool isMessageBodyHTML() const { return m_bodyIsHTML; }

    // The address Send hands to the desktop.
    QUrl mailtoURL() const;

    void send();
    void cancel();

    void loadView() override;
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) override;

private:
    void finish(MailComposeResult result, const QString &error);

    MailComposeViewControllerDelegate *m_delegate { nullptr };
    QStringList m_recipients;
    QString m_subject;
    QString m_body;
    bool m_bodyIsHTML { false };
    QPointer<QLineEdit> m_toField;
    QPointer<QLineEdit> m_subjectField;
    QPointer<QPlainTextEdit> m_bodyField;
};

} // namespace kit
