// Installing the player: the program, its desktop entry, icons and AppStream metadata land
// where the desktop looks for them, and the desktop's own validators accept them.
#include "core/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// The installed desktop file, icons and metadata are all named after this id, so one change to it
// moves every path checked below.
const QString kId = QString::fromUtf16(core::kDesktopEntryId);

// The exit code stays -1 unless the program ran to a normal end, so a check for 0 also catches a
// missing, stuck or crashed tool.
struct Run
{
    int exitCode = -1;
    QString output;
};

// Runs a tool and blocks until it ends. Problems are reported through the output text, which the
// callers print when a check fails.
Run run(const QString &program, const QStringList &args)
{
    Run result;
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        result.output = program + u" is not installed (scripts/install-deps.sh)"_s;
        return result;
    }
    QProcess process;
    // Error output is merged in so that failure messages show it, and so that a check for empty
    // output sees warnings on either channel.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, args);
    // Waits up to three minutes. The second wait after kill() lets the process end before its
    // QProcess object is destroyed.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
        result.output = program + u" did not finish"_s;
        return result;
    }
    result.output = QString::fromUtf8(process.readAll());
    // The exit code has no meaning after a crash, so that case is mapped to -1.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

// The [Desktop Entry] group of a desktop file as key -> value.
QMap<QString, QString> desktopEntry(const QString &file)
{
    QMap<QString, QString> entry;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return entry;
    bool inGroup = false;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            // Each header switches the state, so keys of other groups cannot overwrite those of
            // the main one.
            inGroup = line == u"[Desktop Entry]";
            continue;
        }
        // Splits at the first equals sign, so "Exec=a --x=1" gives the value "a --x=1". Lines
        // without a sign or with nothing before it are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (inGroup && eq > 0 && !line.startsWith(u'#'))
            entry.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return entry;
}

// Makes the comparison independent of order, and the usual closing semicolon adds no empty item:
// "Video;Player;" gives two entries.
QSet<QString> listSet(const QString &list)
{
    QSet<QString> set;
    for (const QString &item : list.split(u';', Qt::SkipEmptyParts))
        set.insert(item);
    return set;
}

// Width and height from a PNG file's header chunk.
QSize pngSize(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The 8-byte signature is followed by a 4-byte chunk length and the name IHDR at offset 12;
    // width and height come next at 16 and 20, both big-endian. Any other content returns an
    // invalid size, which equals none of the expected ones.
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    return QSize(int(qFromBigEndian<quint32>(head.constData() + 16)),
                 int(qFromBigEndian<quint32>(head.constData() + 20)));
}

} // namespace

class DesktopInstallTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other tests, which all read the tree installed here. If it fails, Qt
    // Test runs none of them.
    void initTestCase()
    {
        // The program is built into the top of the build tree, where cmake_install.cmake is.
        const QFileInfo player(QStringLiteral(VELTRIX_PLAYER_BIN));
        QVERIFY2(player.isExecutable(), "build veltrix-player first");
        m_build = player.absolutePath();
        QVERIFY(QFileInfo::exists(m_build + u"/cmake_install.cmake"_s));
        QVERIFY(m_prefix.isValid());
        // Uses the real install rules, with the prefix redirected to a temporary folder so that
        // the system is left alone.
        const Run install =
            run(u"cmake"_s, {u"--install"_s, m_build, u"--prefix"_s, m_prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
    }

    void installsTheProgram() { QVERIFY(QFileInfo(file(u"bin/veltrix-player"_s)).isExecutable()); }

    void desktopEntryLaunchesThePlayerForEveryVideoType()
    {
        const QString path = file(u"share/applications/"_s + kId + u".desktop"_s);
        const QMap<QString, QString> entry = desktopEntry(path);
        QCOMPARE(entry.value(u"Type"_s), u"Application"_s);
        QCOMPARE(entry.value(u"Name"_s), u"Veltrix Player"_s);
        QCOMPARE(entry.value(u"Exec"_s), u"veltrix-player %F"_s);
        QCOMPARE(entry.value(u"Icon"_s), kId);
        QCOMPARE(listSet(entry.value(u"Categories"_s)),
                 QSet<QString>({u"AudioVideo"_s, u"Video"_s, u"Player"_s}));
        const QStringList types = core::videoMimeTypes();
        // The installed list and the program's own list must hold the same types, so a type added
        // to just one of them fails here.
        QCOMPARE(listSet(entry.value(u"MimeType"_s)), QSet<QString>(types.cbegin(), types.cend()));

        const Run validate = run(u"desktop-file-validate"_s, {path});
        // Any output counts as a failure, so a mere warning from the validator is not accepted
        // either.
        QVERIFY2(validate.exitCode == 0 && validate.output.trimmed().isEmpty(),
                 qPrintable(validate.output));
    }

    void iconAtEverySize()
    {
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
            // Both markers are replaced by the same number: 48 gives 48x48.
            const QString dir = u"share/icons/hicolor/%1x%1/apps/"_s.arg(size);
            QCOMPARE(pngSize(file(dir + kId + u".png"_s)), QSize(size, size));
        }
        QFile svg(file(u"share/icons/hicolor/scalable/apps/"_s + kId + u".svg"_s));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
    }

    void appStreamMetadataIsValid()
    {
        const QString path = file(u"share/metainfo/"_s + kId + u".metainfo.xml"_s);
        // Without network access the result does not depend on remote addresses being reachable.
        const Run validate = run(u"appstreamcli"_s, {u"validate"_s, u"--no-net"_s, path});
        QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));

        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&f);
        QString id;
        QString launchable;
        QStringList releases;
        QStringList mediaTypes;
        // Elements are matched by name at any depth, and a later id or launchable replaces an
        // earlier one.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto name = xml.name();
            if (name == u"id")
                id = xml.readElementText();
            else if (name == u"launchable")
                launchable = xml.readElementText();
            else if (name == u"mediatype")
                mediaTypes.append(xml.readElementText());
            else if (name == u"release")
                releases.append(xml.attributes().value(u"version"_s).toString());
        }
        // A parse error also ends the loop above, so it has to be ruled out before the collected
        // values are trusted.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(id, kId);
        QCOMPARE(launchable, kId + u".desktop"_s);
        QVERIFY(releases.contains(u"1.3.8"_s));
        // Here the order counts too, unlike in the desktop entry's MimeType check.
        QCOMPARE(mediaTypes, core::videoMimeTypes());
    }

private:
    QString file(const QString &relative) const { return m_prefix.filePath(relative); }

    QString m_build;
    // Deletes the installed tree when the test object is destroyed.
    QTemporaryDir m_prefix;
};

QTEST_GUILESS_MAIN(DesktopInstallTest)
#include "tst_desktop_install.moc"
