#pragma once

// A loopback TCP listener that counts every connection made to it and answers none: a stand-in
// for an outside address that must never be contacted.

#include <QTcpServer>
#include <QTcpSocket>

class ConnectionCounter : public QTcpServer
{
public:
    ConnectionCounter()
    {
        listen(QHostAddress::LocalHost, 0);
        QObject::connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                ++m_count;
                socket->close();
                socket->deleteLater();
            }
        });
    }

    int count() const { return m_count; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }

private:
    int m_count = 0;
};
