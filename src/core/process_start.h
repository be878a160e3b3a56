#pragma once

#include <QByteArrayView>

#include <optional>

namespace core {

// When a process started, in clock ticks since the system booted, read from its line in
// /proc/<pid>/stat; nothing when the line is not such a line. The program's name, the second
// field, may hold spaces and parentheses, so the fields are counted from its last ')'.
std::optional<qint64> processStartTicks(QByteArrayView statLine);

} // namespace core
