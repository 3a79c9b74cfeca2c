#pragma once
#include "kit/ui/View.h"

#include <QStringList>
#include <memory>

namespace kit {

class AlertViewDelegate;
class Button;
class Label;

// A modal message with buttons over the key window. Alerts are shown one
// at a time: show() queues an alert behind the one on screen. The queue
// owns the alerts; an alert is deleted after its delegate heard of the
// button.
class AlertView : public View {
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles = {});
    ~AlertView() override;

    static void show(std::unique_ptr<AlertView> alert);
    // The alert on screen, or none; and every alert waiting, the shown first.
    static AlertView *visibleAlert();
    static QList<AlertView *> queuedAlerts();
    static void forgetDelegate(AlertViewDelegate *delegate);
    // Puts the alert on screen into the key window (a new key window calls it).
    static void showNext();

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    AlertViewDelegate *delegate() const { return m_delegate; }
    // Button titles by index: the cancel button first when there is one.
    QStringList buttonTitles() const { return m_buttonTitles; }
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    Button *buttonAtIndex(int index) const;
    // As a tap on the button does.
    void dismissWithClickedButtonIndex(int index, bool animated);

protected:
    void layoutSubviews() override;
    void drawRect(QPainter &painter) override;

private:
    void present();
    QRectF boxFrame() const;

    QString m_title;
    QString m_message;
    AlertViewDelegate *m_delegate { nullptr };
    QStringList m_buttonTitles;
    bool m_hasCancel { false };
    bool m_dismissed { false };
    Label *m_titleLabel { nullptr };
    Label *m_messageLabel { nullptr };
    QList<Button *> m_buttons;
};

} // namespace kit
