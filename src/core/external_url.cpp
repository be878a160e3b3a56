#include "core/external_url.h"

#include <QStringList>
#include <QUrlQuery>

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

// The message fields a mail link may fill in. Mail programs honour other fields too, some of
// them dangerous ("attach" adds a local file to the message), so every other field is dropped.
bool isAllowedMailField(const QString &name)
{
    for (const char *allowed : {"subject", "body", "cc", "bcc"}) {
        if (name.compare(QLatin1String(allowed), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The mail link with only its address and its allowed fields. The fields are written back with
// everything but unreserved characters and "@" escaped, so no separator can hide a field in a
// value.
QUrl mailUrl(const QUrl &url)
{
    // An escaped "?" in the address part would read as the start of the fields to a program
    // that unescapes before it splits.
    const QString address = url.path(QUrl::FullyDecoded);
    if (address.isEmpty() || address.contains(u'?'))
        return {};
    QUrl out;
    out.setScheme(url.scheme());
    out.setPath(url.path(QUrl::FullyEncoded), QUrl::StrictMode);
    QStringList fields;
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : items) {
        if (isAllowedMailField(name))
            fields.append(name.toLower() + u'=' +
                          QString::fromLatin1(QUrl::toPercentEncoding(value, "@")));
    }
    if (!fields.isEmpty())
        out.setQuery(fields.join(u'&'), QUrl::StrictMode);
    return out.isValid() ? out : QUrl();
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
        return mailUrl(url);
    if (scheme == u"http" || scheme == u"https")
        return url.host().isEmpty() ? QUrl() : url;
    return {};
}

} // namespace core
