#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

namespace core {

// Path -> (position ms, duration ms), in the order the paths were first stored.
using ResumeEntries = QList<std::pair<QString, std::pair<qint64, qint64>>>;

// Reads the stored text of the resume positions: a JSON object whose members are arrays of
// numbers (position, duration; missing elements count as 0, fractions are truncated). Member
// order is kept, which a QJsonObject would lose. Empty text, text that is not JSON, not an
// object, or an object with any other kind of member value all give the empty list.
ResumeEntries parseResumePositions(QStringView text);

// The compact JSON object text of the entries, in their order.
QString encodeResumePositions(const ResumeEntries &entries);

} // namespace core
