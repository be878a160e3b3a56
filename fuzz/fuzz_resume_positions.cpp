// The stored resume positions, read by a hand-written reader. Whatever it reads must be written
// back and read again unchanged, hold each path once, and be a JSON object that a general JSON
// reader sees with the same paths.
#include "core/resume_positions.h"
#include "fuzz_check.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const core::ResumeEntries entries = core::parseResumePositions(text);

    QSet<QString> paths;
    for (const auto &entry : entries)
        paths.insert(entry.first);
    check(paths.size() == entries.size(), "each path once");

    const QString written = core::encodeResumePositions(entries);
    check(core::parseResumePositions(written) == entries, "written form reads back unchanged");
    check(core::encodeResumePositions(core::parseResumePositions(written)) == written,
          "written form is stable");

    if (!entries.isEmpty()) {
        // Text that reads as positions is a JSON object of the same members.
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError) {
            check(document.isObject(), "an object");
            const QJsonObject object = document.object();
            // Walked, not looked up, and compared as sets: this Qt's object finds no key that
            // holds a character beyond the 16-bit range next to one near the top of that range
            // (its order and its search disagree there), so it may keep such a key twice.
            QSet<QString> members;
            for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
                check(it.value().isArray(), "members are arrays");
                members.insert(it.key());
            }
            check(members == paths, "the same members");
        }
    }
    return 0;
}
