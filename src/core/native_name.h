#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <optional>

namespace core {

// File names on Linux are bytes and need not be valid UTF-8; Qt alone cannot carry such a
// name through a QString (its listing skips them and its encoder cannot write them back).
// These keep every name intact: bytes that are not part of valid UTF-8 become the lone
// surrogates U+DC80 ... U+DCFF and turn back into the very same bytes; valid UTF-8 is
// decoded and encoded as usual.
QString decodeNativeName(QByteArrayView bytes);
QByteArray encodeNativeName(const QString &name);

// Whether a regular file, or a link to one, exists at the path. Works for every path that
// decodeNativeName produced, where QFileInfo would look for the wrong name.
bool isExistingFile(const QString &path);

// The local file a file: URL names (a drop from a file manager), every byte of the name kept;
// none for other URLs. QUrl::toLocalFile() alone turns a name that is not UTF-8 into another.
std::optional<QString> localFileOfUrl(const QUrl &url);

} // namespace core
