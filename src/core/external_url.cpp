#include "core/external_url.h"

namespace core {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether the text begins with "letter (letter | digit | + | . | -)* :".
bool startsWithScheme(const QString &text)
{
    if (text.isEmpty() || !isAsciiLetter(text.front()))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u':')
            return true;
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'.' && c != u'-')
            return false;
    }
    return false;
}

} // namespace

QUrl externalUrl(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    if (!startsWithScheme(t))
        t.prepend(QLatin1String("https://"));
    const QUrl url(t, QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    // Only web and mail addresses go to the system launcher: file:, smb:, javascript: and
    // custom schemes can run or reveal local things when opened.
    const QString scheme = url.scheme();
    if (scheme == u"mailto")
        return url.path().isEmpty() ? QUrl() : url;
    if (scheme == u"http" || scheme == u"https")
        return url.host().isEmpty() ? QUrl() : url;
    return {};
}

} // namespace core
