/*
 * Extracts a process's start time from its stat line.
 */
#include "core/process_start.h"

#include <QList>

namespace core {

std::optional<qint64> processStartTicks(QByteArrayView statLine)
{
    const qsizetype nameEnd = statLine.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    // After the name: state (field 3) ... start time (field 22), the 20th.
    constexpr int kStartField = 20;
    // simplified() drops the space after the ")", so the state lands at index 0 and the start time
    // at index 19, whatever the name contains.
    const QList<QByteArray> fields =
        statLine.sliced(nameEnd + 1).toByteArray().simplified().split(' ');
    if (fields.size() < kStartField)
        return std::nullopt;
    bool ok = false;
    const qint64 ticks = fields.at(kStartField - 1).toLongLong(&ok);
    if (!ok || ticks < 0)
        return std::nullopt;
    return ticks;
}

} // namespace core
