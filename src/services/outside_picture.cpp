#include "services/outside_picture.h"

#include "core/picture_format.h"

#include <QBuffer>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace outside_picture {

QImage decode(const QByteArray &bytes, const QSize &requested, QString *error, Limits limits)
{
    const std::optional<QByteArray> format = core::pictureFormat(bytes);
    if (!format) {
        *error = u"not a PNG, JPEG, GIF or WebP picture"_s;
        return {};
    }
    if (*format == "png" && !core::pngChunksFit(bytes)) {
        *error = u"damaged PNG picture: a part is longer than the file"_s;
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, *format);
    // Only the named format's reader: without this, a reader that declines the bytes hands
    // them to every other plugin in turn.
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // The limit covers the decoders that allocate through Qt; the side check before reading
    // covers the others, and refuses a header that claims huge dimensions before anything is
    // allocated at all.
    reader.setAllocationLimit(limits.allocationLimitMiB);
    const QSize size = reader.size();
    if (size.isValid()) {
        if (size.width() > limits.maxSide || size.height() > limits.maxSide) {
            *error = u"picture too large: %1 x %2"_s.arg(size.width()).arg(size.height());
            return {};
        }
        // Pictures are shown small: decode no larger than the view asks for, covering it. A
        // long thin picture already covers it on one side, and covering on the other would
        // mean enlarging it, so it is then decoded as it is.
        if (requested.width() > 0 && requested.height() > 0) {
            const QSize covering = size.scaled(requested, Qt::KeepAspectRatioByExpanding);
            if (covering.width() < size.width() && covering.height() <= size.height())
                reader.setScaledSize(covering);
        }
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *error = u"picture not readable: "_s + reader.errorString();
        return {};
    }
    // Some readers cannot tell the size before decoding; the limit holds for them too.
    if (image.width() > limits.maxSide || image.height() > limits.maxSide) {
        *error = u"picture too large: %1 x %2"_s.arg(image.width()).arg(image.height());
        return {};
    }
    return image;
}

} // namespace outside_picture
