/*
 * Shows a form for a mail and hands the result to another program as a mailto: address. Until
 * loadView() runs, the message lives in the members; afterwards the text fields are what the
 * getters read, so the user's edits count. send() builds the address from those getters, and both
 * send() and cancel() report to the delegate through finish(). A stored preference can override
 * the check for a mail program.
 */
#include "kit/media/MailComposeViewController.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/media/URLOpener.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/Screen.h"
#include "kit/ui/View.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTextStream>

namespace kit {

namespace {

// One rule shared by all composers; while it is empty the base class decides.
std::function<bool(InterfaceOrientation)> &autorotationRule()
{
    static std::function<bool(InterfaceOrientation)> rule;
    return rule;
}

// Whether one of the desktop's MIME association files names a program for
// mailto: addresses (the XDG rule, read without starting any program).
bool desktopHasMailHandler()
{
    QStringList files;
    const QStringList configDirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // The standard locations cover the user's folder and the system's. Precedence between the
    // files does not matter, as one entry in one of them is enough.
    for (const QString &dir : configDirs)
        files << QDir(dir).filePath(QStringLiteral("mimeapps.list"));
    const QStringList appDirs = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &dir : appDirs) {
        files << QDir(dir).filePath(QStringLiteral("mimeapps.list")) << QDir(dir).filePath(QStringLiteral("defaults.list"))
              << QDir(dir).filePath(QStringLiteral("mimeinfo.cache"));
    }
    for (const QString &path : files) {
        QFile file(path);
        // Many of these files do not exist on a given desktop, so one that will not open is passed
        // over.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream in(&file);
        QString section;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                section = line;
                continue;
            }
            // Entries here name programs taken away from the type, so they must not count as
            // handlers.
            if (section == QLatin1String("[Removed Associations]"))
                continue;
            // The prefix is 24 characters long, so an entry with nothing after the "=" is no
            // handler. "x-scheme-handler/mailto=mail.desktop" has 36 and counts.
            if (line.startsWith(QLatin1String("x-scheme-handler/mailto=")) && line.size() > 24)
                return true;
        }
    }
    return false;
}

constexpr double BarHeight = 44;
constexpr double FieldHeight = 36;

} // namespace

bool MailComposeViewController::canSendMail()
{
    const UserDefaults &defaults = UserDefaults::standard();
    // Presence is tested apart from the value, so a stored 0 says no even on a desktop with a mail
    // program, while a missing key leaves the answer to the desktop.
    if (defaults.contains(canSendMailKey()))
        return defaults.integer(canSendMailKey()) != 0;
    return desktopHasMailHandler();
}

void MailComposeViewController::setAutorotationRule(std::function<bool(InterfaceOrientation)> rule)
{
    // Replaces the rule for composers already on screen too; passing an empty function returns to
    // the base class behaviour.
    autorotationRule() = std::move(rule);
}

bool MailComposeViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation)
{
    if (autorotationRule())
        return autorotationRule()(orientation);
    return ViewController::shouldAutorotateToInterfaceOrientation(orientation);
}

void MailComposeViewController::setToRecipients(const QStringList &recipients)
{
    m_recipients = recipients;
    // Once the view exists the field must be changed as well, since toRecipients() no longer looks
    // at m_recipients. The subject and the body work the same way.
    if (m_toField)
        m_toField->setText(recipients.join(QStringLiteral(", ")));
}

QStringList MailComposeViewController::toRecipients() const
{
    if (!m_toField)
        return m_recipients;
    QStringList out;
    const QStringList parts = m_toField->text().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // SkipEmptyParts drops only parts of no length, so blank ones are caught here: "ann, ,
        // bob" gives "ann" and "bob".
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    }
    return out;
}

void MailComposeViewController::setSubject(const QString &subject)
{
    m_subject = subject;
    setTitle(subject);
    if (m_subjectField)
        m_subjectField->setText(subject);
}

QString MailComposeViewController::subject() const
{
    return m_subjectField ? m_subjectField->text() : m_subject;
}

void MailComposeViewController::setMessageBody(const QString &body, bool isHTML)
{
    m_body = body;
    m_bodyIsHTML = isHTML;
    if (m_bodyField)
        m_bodyField->setPlainText(body);
}

QString MailComposeViewController::messageBody() const
{
    return m_bodyField ? m_bodyField->toPlainText() : m_body;
}

QUrl MailComposeViewController::mailtoURL() const
{
    // Each recipient and value is encoded on its own, so a "?" or "&" in a
    // subject cannot add fields to the address.
    QStringList recipients;
    const QStringList list = toRecipients();
    // "@" stays readable, while a comma inside a recipient is encoded and cannot be taken for the
    // separator joined in below.
    for (const QString &r : list)
        recipients << QString::fromLatin1(QUrl::toPercentEncoding(r, "@"));
    QStringList fields;
    // Empty fields are left out. A subject "A & B" becomes "subject=A%20%26%20B", which leaves a
    // plain "&" only between fields.
    if (!subject().isEmpty())
        fields << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject()));
    if (!messageBody().isEmpty())
        fields << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(messageBody()));
    QString address = QStringLiteral("mailto:") + recipients.join(QLatin1Char(','));
    if (!fields.isEmpty())
        address += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    // The text is already encoded, so strict parsing takes it as it is, where the tolerant mode
    // would try to repair it.
    return QUrl(address, QUrl::StrictMode);
}

void MailComposeViewController::send()
{
    // Checked first, so that no mail program is opened for a message without a recipient.
    if (toRecipients().isEmpty()) {
        finish(MailComposeResult::Failed, QStringLiteral("The message has no recipient"));
        return;
    }
    // Sent means that the address was accepted for opening; whether the user then sends the mail
    // from that program is not known here.
    if (URLOpener::openURL(mailtoURL()))
        finish(MailComposeResult::Sent, QString());
    else
        finish(MailComposeResult::Failed, QStringLiteral("No mail program took the message"));
}

void MailComposeViewController::cancel()
{
    finish(MailComposeResult::Cancelled, QString());
}

// Only reports: the screen is not closed here, and without a delegate the result is dropped.
void MailComposeViewController::finish(MailComposeResult result, const QString &error)
{
    if (m_delegate)
        m_delegate->mailComposeControllerDidFinishWithResult(this, result, error);
}

void MailComposeViewController::loadView()
{
    // The layout is worked out once from the screen size at load time; the positions below are
    // fixed numbers based on it.
    const QRectF screen = Screen::bounds();
    auto *root = new View(QRectF(QPointF(0, 0), screen.size()));
    root->setBackgroundColor(Color::whiteColor());
    setView(root);

    auto *bar = new View(QRectF(0, 0, screen.width(), BarHeight));
    bar->setBackgroundColor(Color::rgb(200, 205, 215));
    root->addSubview(bar);
    auto *cancelButton = new Button(Button::Type::RoundedRect, QRectF(6, 7, 70, 30));
    cancelButton->setTitle(QStringLiteral("Cancel"));
    cancelButton->addAction(ControlEvent::TouchUpInside, [this](Control *) { cancel(); });
    bar->addSubview(cancelButton);
    // 76 is the button's width of 70 and a margin of 6: on a screen 320 wide it runs from 244 to
    // 314.
    auto *sendButton = new Button(Button::Type::RoundedRect, QRectF(screen.width() - 76, 7, 70, 30));
    sendButton->setTitle(QStringLiteral("Send"));
    sendButton->addAction(ControlEvent::TouchUpInside, [this](Control *) { send(); });
    bar->addSubview(sendButton);

    // The rows start at 44 and 80, each directly below the one before.
    const struct { const char *label; double y; } rows[] = { { "To:", BarHeight }, { "Subject:", BarHeight + FieldHeight } };
    for (const auto &row : rows) {
        auto *label = new Label(QRectF(8, row.y, 70, FieldHeight));
        label->setText(QString::fromLatin1(row.label));
        label->setTextColor(Color::grayColor());
        root->addSubview(label);
    }
    // From here on toRecipients() reads this field, so it has to be filled from m_recipients;
    // asking the getter would return the new field's empty text. The same holds for the two fields
    // below.
    m_toField = new QLineEdit(root);
    // Starts 2 to the right of the label, which ends at 78, and leaves 8 free at the right edge:
    // 232 wide on a screen of 320.
    m_toField->setGeometry(80, int(BarHeight) + 4, int(screen.width()) - 88, int(FieldHeight) - 8);
    m_toField->setText(m_recipients.join(QStringLiteral(", ")));
    m_subjectField = new QLineEdit(root);
    m_subjectField->setGeometry(80, int(BarHeight + FieldHeight) + 4, int(screen.width()) - 88, int(FieldHeight) - 8);
    m_subjectField->setText(m_subject);
    m_bodyField = new QPlainTextEdit(root);
    // The bar, two rows and a gap of 4 put the body at 120. On a screen 480 high it is 356 tall,
    // with 4 left below.
    const int bodyTop = int(BarHeight + 2 * FieldHeight) + 4;
    m_bodyField->setGeometry(4, bodyTop, int(screen.width()) - 8, int(screen.height()) - bodyTop - 4);
    m_bodyField->setPlainText(m_body);
}

} // namespace kit
