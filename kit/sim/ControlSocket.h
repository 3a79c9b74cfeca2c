#pragma once
// The running app's control line: a local socket only this user can reach,
// through which a second start of the executable (`--send-push`,
// `--background`, `--foreground`) hands a command to the running app.
#include <QLocalServer>
#include <QObject>
#include <QVariantMap>
#include <functional>

namespace kit {

class ControlSocket : public QObject {
    Q_OBJECT
public:
    // Runs on the main thread for each command; an empty text means done,
    // anything else is the error sent back.
    using Handler = std::function<QString(const QVariantMap &command)>;
    static constexpr qint64 MaximumCommandSize = 64 * 1024;

    explicit ControlSocket(QObject *parent = nullptr);
    ~ControlSocket() override;

    // The socket's name: the application's name and the user's id.
    static QString serverName();
    // False when another instance already listens, or the name cannot be taken.
    bool listen(Handler handler);
    bool isListening() const { return m_server.isListening(); }

    // The client's side: sends one command and waits for its answer. Blocks,
    // so it is for the command-line client (or a worker thread), never the
    // running app's main loop.
    static bool send(const QVariantMap &command, QString *answer = nullptr, int timeoutMs = 5000);

private:
    void onConnection();

    QLocalServer m_server;
    Handler m_handler;
};

} // namespace kit
