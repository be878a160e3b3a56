#pragma once

#include <QString>

namespace core {

// Windows identity: either slash, ASCII case ignored, "." and ".." resolved.
bool sameWindowsPath(const QString &a, const QString &b);
// Elsewhere: exact after resolving ".", ".." and repeated slashes.
bool samePosixPath(const QString &a, const QString &b);
// The running platform's rule.
bool samePath(const QString &a, const QString &b);

// The extended-length form handed to the engine on Windows: slashes become backslashes,
// the path is normalised, a trailing backslash removed, and "\\?\" put in front of a fully
// qualified path ("C:\..."). A path that already has the prefix is left as it is; network
// ("\\server\share") and root-relative paths, and relative ones (which the prefix would
// break), are normalised without it.
QString windowsEnginePath(const QString &path);
// The path handed to the engine on the running platform (unchanged outside Windows).
QString enginePath(const QString &path);

// The text after the last '/' or '\'.
QString lastPathSegment(const QString &path);

} // namespace core
