#pragma once
// Hosts the app on the simulated device: reads the device options, makes the
// device's window (on screen, or offscreen for a screenshot), launches the
// application delegate, and listens on the control socket for pushes, moves
// between foreground and background, and scripted touches, typing, turns and
// screenshots.
//
//   kaldo [--device phone|phone-retina|tablet] [--orientation portrait|upside-down|landscape-left|landscape-right]
//         [--screenshot FILE] [--push JSON]
//   kaldo --send-push JSON | --background | --foreground     (to the running app)
//   kaldo --tap X,Y | --drag X,Y X,Y | --type TEXT | --turn ORIENTATION | --save-screenshot FILE
//   kaldo --help | -h | --version
//
// SIGTERM, SIGINT and SIGHUP quit the app as closing its window does.
// Points are device points of the current orientation. A scripted command
// answers once the app has settled after it (see SettleWatcher), so a script
// can drive the app step by step.
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace kit {

class ApplicationDelegate;
class ControlSocket;
class Window;

class DeviceHost : public QObject {
    Q_OBJECT
public:
    using DelegateFactory = std::function<std::unique_ptr<ApplicationDelegate>()>;

    struct Options {
        enum class Command { Run, SendPush, Background, Foreground, Tap, Drag, Type, Turn, SaveScreenshot };
        Command command { Command::Run };
        QString device { QStringLiteral("phone") };
        int orientation { 1 }; // the platform's values, portrait 1 to landscape-right 4 (InterfaceOrientation)
        QString screenshotPath;
        QVariantMap launchPayload;   // --push
        QVariantMap pushPayload;     // --send-push
        QPointF point;               // --tap, and where --drag starts
        QPointF endPoint;            // where --drag ends
        QString text;                // --type
        int turnTo { 1 };            // --turn
        QString savePath;            // --save-screenshot, absolute
        bool help { false };         // --help, -h
        bool version { false };      // --version
        QString error;               // set when the arguments make no sense
    };

    static Options parseOptions(const QStringList &arguments);
    static QString usage(const QString &program);

    // The whole program: makes the QApplication, runs the host or the client
    // command, and returns the exit status. Call it from main().
    static int run(int argc, char **argv, DelegateFactory factory);
    // The client commands; true when the running app took the command.
    static bool sendCommand(const Options &options, QString *answer);

    explicit DeviceHost(const Options &options, QObject *parent = nullptr);
    ~DeviceHost() override;

    // Sets the device profile and orientation, makes the window, launches the
    // delegate and listens for commands. On screen, Ctrl+Right and Ctrl+Left
    // turn the device a quarter clockwise or back.
    // With a screenshot path, the picture is written once the first screen
    // has settled, and then finished() is emitted.
    void start(DelegateFactory factory);
    Window *window() const { return m_window.get(); }
    ApplicationDelegate *delegate() const { return m_delegate.get(); }
    ControlSocket *controlSocket() const { return m_control.get(); }
    // The device screen as it is now, at the device's pixel scale.
    QImage screenImage() const;
    // Handles a command that came over the control socket; empty when done.
    // The scripted commands answer later: use the form with a reply.
    QString handleCommand(const QVariantMap &command);
    void handleCommand(const QVariantMap &command, const std::function<void(const QString &answer)> &reply);

    // The longest wait for the screen to settle.
    static constexpr int SettleMaximumMs = 20000;

Q_SIGNALS:
    void screenshotWritten(const QString &path, bool ok);
    void finished(int exitCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Reply = std::function<void(const QString &answer)>;
    void writeLaunchScreenshot();
    // Calls then once the app has settled (or the maximum wait passed).
    void afterSettling(const std::function<void()> &then);
    void tap(const QVariantMap &command, const Reply &reply);
    void drag(const QVariantMap &command, const Reply &reply);
    void type(const QVariantMap &command, const Reply &reply);
    void turn(const QVariantMap &command, const Reply &reply);
    void saveScreenshot(const QVariantMap &command, const Reply &reply);
    // The error for a point off the screen, or empty.
    QString checkPoint(const QPointF &point) const;

    Options m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ApplicationDelegate> m_delegate;
    std::unique_ptr<ControlSocket> m_control;
};

} // namespace kit
