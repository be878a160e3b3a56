#pragma once

// A small file system of a test's own, mounted on a folder: to fill it up (a full disk) or to
// make it read-only, which even the superuser cannot write to. Mounting needs that right (CI
// runs as root); ok() says whether the mount is there, so a test can skip without it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

class ScratchMount
{
public:
    explicit ScratchMount(const QString &folder, const QString &size = QStringLiteral("1m"))
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_ok = run({QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                    QStringLiteral("size=") + size, QStringLiteral("tmpfs"), folder});
    }
    ~ScratchMount()
    {
        if (m_ok)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    ScratchMount(const ScratchMount &) = delete;
    ScratchMount &operator=(const ScratchMount &) = delete;

    bool ok() const { return m_ok; }
    QString path() const { return m_folder; }

    bool setReadOnly(bool readOnly)
    {
        return run({QStringLiteral("-o"),
                    readOnly ? QStringLiteral("remount,ro") : QStringLiteral("remount,rw"),
                    m_folder});
    }

    // Writes a filler file until the file system refuses more; true once it is full.
    bool fill()
    {
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        for (int i = 0; i < 1 << 20; ++i) {
            if (filler.write(block) != block.size())
                return true;
        }
        return false;
    }
    void unfill() { QFile::remove(fillerPath()); }
    QString fillerName() const { return QStringLiteral("filler"); }

private:
    QString fillerPath() const { return QDir(m_folder).filePath(fillerName()); }
    static bool run(const QStringList &args)
    {
        QProcess mount;
        mount.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        mount.start(QStringLiteral("mount"), args);
        return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit &&
               mount.exitCode() == 0;
    }

    QString m_folder;
    bool m_ok = false;
};
