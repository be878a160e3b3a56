/*
 * Carries file names between raw bytes and QString without loss, and finds files by such names.
 * Both directions try Qt's own conversion first and walk the name piece by piece only when it
 * holds something Qt would change. The file check encodes its path back to bytes before asking the
 * system.
 */
#include "core/native_name.h"

#include "core/media_controls.h"

#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace core {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at p (0 when the byte there does not start one).
qsizetype validSequence(const unsigned char *p, qsizetype left)
{
    // Reads p[0] unchecked, so left must be at least 1.
    const unsigned char b = p[0];
    if (b < 0x80)
        return 1;
    qsizetype n = 0;
    // These bounds apply to the second byte only; later bytes just have to be continuation bytes.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0)
            lo = 0xA0; // no overlong forms
        if (b == 0xED)
            hi = 0x9F; // no encoded surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0)
            lo = 0x90;
        if (b == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so that p[1] is not read past the end.
    if (left < n || p[1] < lo || p[1] > hi)
        return 0;
    for (qsizetype i = 2; i < n; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return n;
}

bool isEscape(char16_t c)
{
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

} // namespace

QString decodeNativeName(QByteArrayView bytes)
{
    QString fast = QString::fromUtf8(bytes);
    // A name that really contains U+FFFD also takes the slow path, which decodes it as an ordinary
    // valid sequence.
    if (!fast.contains(QChar::ReplacementCharacter))
        return fast;

    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const qsizetype n = validSequence(p + i, size - i);
        if (n == 0) {
            // Only one byte is consumed, so decoding resumes right after it: the bytes C3 28
            // become U+DCC3 and "(".
            out += QChar(char16_t(kEscapeBase + p[i]));
            ++i;
            continue;
        }
        out += QString::fromUtf8(bytes.sliced(i, n));
        i += n;
    }
    return out;
}

QByteArray encodeNativeName(const QString &name)
{
    const auto *s = reinterpret_cast<const char16_t *>(name.constData());
    const qsizetype size = name.size();
    bool escaped = false;
    // A low surrogate after a high one is half of a real character, not an escape: U+1F480 is
    // stored as D83D DC80, and its second unit lies in the escape range.
    for (qsizetype i = 0; i < size && !escaped; ++i)
        escaped = isEscape(s[i]) && !(i > 0 && QChar::isHighSurrogate(s[i - 1]));
    if (!escaped)
        return name.toUtf8();

    QByteArray out;
    // One UTF-16 unit takes at most three bytes in UTF-8.
    out.reserve(size * 3);
    qsizetype i = 0;
    while (i < size) {
        const char16_t c = s[i];
        if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(s[i + 1])) {
            out += QStringView(s + i, 2).toUtf8();
            i += 2;
            continue;
        }
        if (isEscape(c))
            out += char(c - kEscapeBase);
        else
            out += QStringView(s + i, 1).toUtf8();
        ++i;
    }
    return out;
}

bool isExistingFile(const QString &path)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_WIN
    return QFileInfo(path).isFile();
#else
    struct stat st = {};
    return ::stat(encodeNativeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

std::optional<QString> localFileOfUrl(const QUrl &url)
{
#ifdef Q_OS_WIN
    if (!url.isLocalFile())
        return std::nullopt;
    return url.toLocalFile();
#else
    return media_controls::localFileFromUri(url.toString(QUrl::FullyEncoded));
#endif
}

} // namespace core
