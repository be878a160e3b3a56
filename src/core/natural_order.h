#pragma once

#include <QString>
#include <QStringList>

namespace core {

// Orders file names as people expect: runs of ASCII digits compare as numbers (ep2 before
// ep10), everything else code unit by code unit. A digit run too long for a signed 64-bit
// integer comes after every run that fits; two such runs compare as text. Returns <0, 0 or >0.
int naturalCompare(const QString &a, const QString &b);

// Sorts the paths by naturalCompare of their lower-cased last path components.
void sortNatural(QStringList &paths);

} // namespace core
