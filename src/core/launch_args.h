#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The first argument (as passed, untrimmed) that is not blank and names an existing file
// (not a directory); empty when none does. arguments are those after the program name; on
// Linux decode them with decodeNativeName (native_name.h) so that any file name survives.
QString chooseInitialFile(const QStringList &arguments);

} // namespace core
