// Pictures from outside the program (announcement pictures, thumbnails), decoded. Only PNG,
// JPEG, GIF and WebP are ever decoded, no picture comes out with a side over the limit, and a
// picture asked for small comes out no larger than the same picture decoded in full.
#include "core/picture_format.h"
#include "fuzz_check.h"
#include "services/outside_picture.h"

#include <QCoreApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Image plugins (JPEG, GIF, WebP) are found through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QString error;
    const QImage full = outside_picture::decode(bytes, QSize(), &error);
    if (full.isNull()) {
        check(!error.isEmpty(), "a refused picture says why");
        return 0;
    }
    check(core::pictureFormat(bytes).has_value(), "only PNG, JPEG, GIF and WebP are decoded");
    check(full.width() <= outside_picture::kMaxSide && full.height() <= outside_picture::kMaxSide,
          "no side over the limit");

    QString smallError;
    const QImage small = outside_picture::decode(bytes, QSize(56, 56), &smallError);
    if (!small.isNull())
        check(small.width() <= full.width() && small.height() <= full.height(),
              "asked for small, never larger");
    return 0;
}
