#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The path in the form Windows programs expect: every '/' turned into '\'.
QString windowsPath(const QString &path);

// Arguments for the Windows file manager (explorer.exe), started directly without a shell:
// show a folder, or show a file selected in its folder.
QStringList explorerFolderArguments(const QString &folder);
QStringList explorerSelectArguments(const QString &file);

} // namespace core
