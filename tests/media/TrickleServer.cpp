/*
 * Collects the bytes of each connection until the request's headers are complete, then answers
 * once from the files the test has registered. An ordinary reply is sent and closed at once, while
 * a held one leaves its unsent tail in m_held until release() sends it. All of this runs in
 * event-loop callbacks, so a test has to keep the loop turning.
 */
#include "TrickleServer.h"

TrickleServer::TrickleServer()
{
    // Port 0 lets the system pick a free port, which url() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &TrickleServer::onConnection);
}

QString TrickleServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void TrickleServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequest(socket); });
    }
}

void TrickleServer::onRequest(QTcpSocket *socket)
{
    // A request may arrive in pieces, so they are gathered on the socket.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    const QString path = QString::fromLatin1(request.split(' ').value(1));
    m_requests.append(path);

    const auto found = m_files.constFind(path);
    if (found == m_files.cend()) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const File &file = *found;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(file.status) + " Reply\r\nContent-Type: video/mp4\r\nConnection: close\r\n";
    // Without a length the body simply ends when the connection closes.
    if (file.announceLength)
        head += "Content-Length: " + QByteArray::number(file.body.size()) + "\r\n";
    socket->write(head + "\r\n");
    if (!file.held) {
        socket->write(file.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(file.body.left(file.firstPart));
    // A 100 KiB body with the default firstPart sends 64 KiB and keeps 36.
    m_held.append({ socket, path, file.body.mid(file.firstPart) });
}

void TrickleServer::release(const QString &path)
{
    m_files[path].held = false;
    // Runs backwards because removeAt() shifts the later entries.
    for (qsizetype i = m_held.size() - 1; i >= 0; --i) {
        if (m_held[i].path != path)
            continue;
        if (QTcpSocket *socket = m_held[i].socket) {
            socket->write(m_held[i].rest);
            socket->disconnectFromHost();
        }
        m_held.removeAt(i);
    }
}
