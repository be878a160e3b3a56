/*
 * Recognises video files by extension and lists those of a folder in natural order. One extension
 * table serves the single-path check, the dropped urls, the dialog filters and the folder scan.
 * The scan has one listInto for Windows and one for POSIX systems; both append lower-cased sort
 * keys with absolute paths, which listVideoFiles then sorts and reduces to the paths.
 */
#include "core/video_files.h"

#include "core/native_name.h"
#include "core/natural_order.h"
#include "core/path_rules.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef Q_OS_WIN
#include <QDirIterator>
#include <QFileInfo>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace core {

namespace {

bool isVideoExtension(QStringView ext)
{
    // The known extensions run from two characters ("ts") to four ("webm"). A longer or shorter
    // entry in the table would never match unless this range and the one in mayBeVideoName grow
    // with it.
    if (ext.size() < 2 || ext.size() > 4)
        return false;
    for (const QString &known : videoExtensions()) {
        if (known.size() != ext.size())
            continue;
        // Compares character by character to avoid building a lower-cased copy for each name; only
        // ext is folded, so the table must stay lower case.
        qsizetype i = 0;
        while (i < ext.size() && ext[i].toLower() == known[i])
            ++i;
        if (i == ext.size())
            return true;
    }
    return false;
}

// The folder scan reads the extension of a name: the text after its last '.', where a name
// that only starts with a '.' has none.
bool hasVideoExtension(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 && isVideoExtension(name.mid(dot + 1));
}

struct Listed
{
    // Computed once per file, so the sort does not fold the case again at each comparison.
    QString key; // lower-cased name
    QString path;
};

QString absoluteFolder(const QString &folder)
{
    QString base = QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder;
    // Stops at one character so that the root "/" survives.
    while (base.size() > 1 && (base.endsWith(u'/') || base.endsWith(u'\\')))
        base.chop(1);
    return base;
}

#ifdef Q_OS_WIN
bool listInto(const QString &folder, std::vector<Listed> *out)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        return false;
    const QString base = QDir::fromNativeSeparators(absoluteFolder(folder));
    // Without the Hidden and System flags QDirIterator would leave such files out.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (hasVideoExtension(name))
            out->push_back({name.toLower(), base + u'/' + name});
    }
    return true;
}
#else
bool isRegularEntry(int dirFd, const dirent *entry)
{
    // Most file systems report the type with the entry, which saves a system call per file.
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    // Links to files count as files; only these and unknown types cost a stat.
    struct stat st = {};
    // With flags 0 fstatat follows links, so a link is judged by its target, and a dangling one
    // fails and is skipped.
    return ::fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

// A cheap test on the raw bytes first, so most other files are never decoded.
bool mayBeVideoName(const char *name)
{
    const char *dot = std::strrchr(name, '.');
    if (dot == nullptr || dot == name)
        return false;
    // Counts bytes, which equals characters for the ASCII extensions in the table.
    const std::size_t len = std::strlen(dot + 1);
    return len >= 2 && len <= 4;
}

bool listInto(const QString &folder, std::vector<Listed> *out)
{
    const QByteArray native = encodeNativeName(folder);
    DIR *dir = ::opendir(native.isEmpty() ? "." : native.constData());
    if (dir == nullptr)
        return false;
    const QString base = absoluteFolder(folder);
    // The root already ends in a slash; adding another would give "//name".
    const QString prefix = base == u"/" ? base : base + u'/';
    // The descriptor belongs to dir and is closed by closedir, so it must not be closed
    // separately.
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!mayBeVideoName(entry->d_name))
            continue;
        const QString name = decodeNativeName(entry->d_name);
        // The name test runs first because isRegularEntry may need a stat.
        if (!hasVideoExtension(name) || !isRegularEntry(fd, entry))
            continue;
        out->push_back({name.toLower(), prefix + name});
    }
    ::closedir(dir);
    return true;
}
#endif

} // namespace

const QStringList &videoExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("mp4"),  QStringLiteral("mkv"), QStringLiteral("avi"),
        QStringLiteral("mov"),  QStringLiteral("wmv"), QStringLiteral("flv"),
        QStringLiteral("webm"), QStringLiteral("m4v"), QStringLiteral("mpg"),
        QStringLiteral("mpeg"), QStringLiteral("3gp"), QStringLiteral("ts"),
        QStringLiteral("vob"),  QStringLiteral("ogv"), QStringLiteral("rm"),
        QStringLiteral("rmvb"),
    };
    return extensions;
}

bool isVideoFile(const QString &path)
{
    // A name without a dot has no extension, even one spelt like "mkv".
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= 0 && isVideoExtension(QStringView(path).mid(dot + 1));
}

QString firstVideoOf(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        // Byte for byte as the file system spells the name (see native_name.h).
        const std::optional<QString> path = localFileOfUrl(url);
        // Tests the last segment only, so a dot in a folder name cannot pass for the start of an
        // extension.
        if (path && isVideoFile(lastPathSegment(*path)))
            return *path;
    }
    return {};
}

QStringList videoNameFilters()
{
    QStringList filters;
    for (const QString &ext : videoExtensions())
        filters.append(QLatin1String("*.") + ext);
    return filters;
}

QStringList listVideoFiles(const QString &folder, bool *ok)
{
    std::vector<Listed> listed;
    const bool listedOk = listInto(folder, &listed);
    if (ok != nullptr)
        *ok = listedOk;
    // Names that compare equal, such as those differing only in case, keep the order in which the
    // folder delivered them.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        return naturalCompare(a.key, b.key) < 0;
    });
    QStringList paths;
    paths.reserve(qsizetype(listed.size()));
    for (Listed &l : listed)
        paths.append(std::move(l.path));
    return paths;
}

} // namespace core
