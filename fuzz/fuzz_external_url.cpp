// What may be handed to the system's URL launcher, from a text of the feed. Only web addresses
// with a host and mail links with an address pass; a mail link keeps only its message fields;
// what passes, given again, passes unchanged.
#include "core/external_url.h"
#include "fuzz_check.h"

#include <QUrlQuery>

#include <cstddef>
#include <cstdint>

namespace {

void checkPassed(const QUrl &url)
{
    const QString scheme = url.scheme();
    check(scheme == u"http" || scheme == u"https" || scheme == u"mailto", "web or mail only");
    if (scheme != u"mailto") {
        check(!url.host().isEmpty(), "a web address has a host");
        return;
    }
    const QString address = url.path(QUrl::FullyDecoded);
    check(!address.isEmpty() && !address.contains(u'?'), "a mail link has a plain address");
    check(!url.hasFragment(), "a mail link has no fragment");
    const QList<std::pair<QString, QString>> fields = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto &field : fields) {
        check(field.first == u"subject" || field.first == u"body" || field.first == u"cc" ||
                  field.first == u"bcc",
              "a mail link keeps only its message fields");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QUrl url = core::externalUrl(text);
    if (!url.isValid())
        return 0;
    checkPassed(url);
    const QString again = url.toString(QUrl::FullyEncoded);
    const QUrl second = core::externalUrl(again);
    check(second.isValid(), "what passed passes again");
    check(second.toString(QUrl::FullyEncoded) == again, "what passed passes unchanged");
    return 0;
}
