// The file addresses that the desktop's media controls ask the program to open. An address
// reads as an absolute local path without NUL or as nothing; the path's address reads back as
// the same path; and any bytes of a file name survive the way there and back.
#include "core/media_controls.h"
#include "core/native_name.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    namespace mc = core::media_controls;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const std::optional<QString> path = mc::localFileFromUri(QString::fromUtf8(bytes));
    if (path) {
        check(path->startsWith(u'/'), "an absolute path");
        check(!path->contains(QChar(0)) && !core::encodeNativeName(*path).contains('\0'),
              "no NUL in the path");
        check(mc::localFileFromUri(mc::fileUri(*path)) == path, "the path's address reads back");
    }

    // The input as a file name's bytes.
    const QString name = core::decodeNativeName(bytes);
    check(core::encodeNativeName(name) == bytes, "a name's bytes survive");
    if (!bytes.isEmpty() && bytes.front() == '/' && !bytes.contains('\0')) {
        const std::optional<QString> back = mc::localFileFromUri(mc::fileUri(name));
        check(back && core::encodeNativeName(*back) == bytes, "a name survives its address");
    }
    return 0;
}
