#pragma once

#include <QUrl>

namespace core {

// What may be handed to the system URL launcher: trimmed, "https://" put in front of a text
// without a scheme, parsed; only http and https with a host and mailto with an address pass.
// A mailto link keeps only its "subject", "body", "cc" and "bcc" fields. Invalid QUrl
// otherwise.
QUrl externalUrl(const QString &text);

} // namespace core
