/*
 * Carries commands from a client process to the running app over a local socket, one per
 * connection: a line of JSON goes in, and "ok" or "error: " with a text comes back. In the app,
 * listen() claims the name and stores the handler, and onConnection() parses each command and
 * passes it on with a Reply that answers and disconnects. The client uses send(). Both ends take
 * the name from serverName(), so they must agree on the application name, the user and
 * KIT_CONTROL_SOCKET.
 */
#include "kit/sim/ControlSocket.h"

#include "kit/foundation/Log.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <unistd.h>

namespace kit {

ControlSocket::ControlSocket(QObject *parent)
    : QObject(parent)
{
    // Has to be set before listen(), since the socket's access rights are applied when it is
    // created.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &ControlSocket::onConnection);
}

ControlSocket::~ControlSocket()
{
    m_server.close();
}

QString ControlSocket::serverName()
{
    const QString chosen = qEnvironmentVariable("KIT_CONTROL_SOCKET");
    if (!chosen.isEmpty())
        return chosen;
    // An application named Player run by user id 1000 gets Player-control-1000.
    return QStringLiteral("%1-control-%2").arg(QCoreApplication::applicationName()).arg(getuid());
}

bool ControlSocket::listen(Handler handler)
{
    // Wraps the immediate handler as a deferred one that replies before it returns, so
    // onConnection() deals with a single kind.
    return listen([handler = std::move(handler)](const QVariantMap &command, const Reply &reply) {
        reply(handler ? handler(command) : QString());
    });
}

bool ControlSocket::listen(DeferredHandler handler)
{
    m_handler = std::move(handler);
    const QString name = serverName();
    {
        // A name left behind by a crashed run is taken over; a live one is not.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200)) {
            kit::log(QStringLiteral("Control socket %1 is in use by another instance").arg(name));
            return false;
        }
    }
    // Clears a leftover socket file that would make listen() fail. This has to follow the probe,
    // or it would take the name away from a live instance.
    QLocalServer::removeServer(name);
    if (!m_server.listen(name)) {
        kit::log(QStringLiteral("Control socket %1 cannot listen: %2").arg(name, m_server.errorString()));
        return false;
    }
    return true;
}

void ControlSocket::onConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // A partial line waits for the next readyRead; past 65536 bytes without a line end
                // it is refused instead.
                if (socket->bytesAvailable() > MaximumCommandSize) {
                    socket->write("error: command too long\n");
                    socket->disconnectFromServer();
                }
                return;
            }
            if (socket->property("taken").toBool())
                return;
            // Marked before the handler runs, because a deferred reply leaves the socket open and
            // later data would otherwise start a second command.
            socket->setProperty("taken", true);
            const QByteArray line = socket->readLine(MaximumCommandSize);
            // The answer may come after the client has gone.
            const QPointer<QLocalSocket> client(socket);
            const Reply reply = [client](const QString &answer) {
                if (!client)
                    return;
                client->write(answer.isEmpty() ? QByteArray("ok\n") : "error: " + answer.toUtf8() + '\n');
                client->flush();
                client->disconnectFromServer();
            };
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(line, &error);
            if (!document.isObject())
                reply(QStringLiteral("not a JSON object: %1").arg(error.errorString()));
            else if (m_handler)
                m_handler(document.object().toVariantMap(), reply);
            else
                reply(QString());
        });
    }
}

bool ControlSocket::send(const QVariantMap &command, QString *answer, int timeoutMs)
{
    QLocalSocket socket;
    // A script may start the app and send its first command at once: a
    // socket that is not there yet is looked for again for a few seconds.
    const QDeadlineTimer appStarting(StartupWaitMs);
    for (;;) {
        socket.connectToServer(serverName());
        if (socket.waitForConnected(timeoutMs))
            break;
        // Only a missing server is worth another try; any other error ends the wait at once. The
        // deadline is checked after an attempt, so at least one is made.
        if (appStarting.hasExpired() || socket.error() != QLocalSocket::ServerNotFoundError) {
            if (answer)
                *answer = QStringLiteral("no running app at %1").arg(serverName());
            return false;
        }
        QThread::msleep(50);
    }
    // Compact JSON holds no raw line breaks, so the added newline is the only one and marks the
    // end of the command for canReadLine().
    socket.write(QJsonDocument(QJsonObject::fromVariantMap(command)).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
    QByteArray reply;
    // The time-out applies to each wait, not to the whole exchange. The loop also ends when the
    // app disconnects.
    while (!reply.endsWith('\n') && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    reply += socket.readAll();
    reply = reply.trimmed();
    if (answer)
        *answer = QString::fromUtf8(reply);
    // If no answer came in time, the reply is empty and the result is false.
    return reply == "ok";
}

} // namespace kit
