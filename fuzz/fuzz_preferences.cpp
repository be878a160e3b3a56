// The preferences file as found on disk: any bytes either read as values or are refused as a
// whole, and values read are written back without losing or changing any of them.
#include "fuzz_check.h"
#include "services/preference_store.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QMap<QString, QVariant>> values = PreferenceStore::parseFile(bytes);
    if (!values)
        return 0;
    const std::optional<QMap<QString, QVariant>> again =
        PreferenceStore::parseFile(PreferenceStore::fileBytes(*values));
    check(again.has_value(), "written file reads again");
    check(*again == *values, "no value lost or changed by a rewrite");
    return 0;
}
