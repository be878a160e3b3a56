#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The first argument (as passed, untrimmed) that is not blank and names an existing file;
// empty when none does.
QString chooseInitialFile(const QStringList &arguments);

} // namespace core
