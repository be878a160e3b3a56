/*
 * Inspects raw picture bytes without decoding them, by their leading signature or, for PNG, by
 * walking the chunks.
 */
#include "core/picture_format.h"

namespace core {

std::optional<QByteArray> pictureFormat(QByteArrayView head)
{
    if (head.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return QByteArrayLiteral("png");
    if (head.startsWith(QByteArrayView("\xff\xd8\xff", 3)))
        return QByteArrayLiteral("jpeg");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return QByteArrayLiteral("gif");
    // RIFF, a 4-byte length, WEBP.
    if (head.size() >= 12 && head.startsWith("RIFF") && head.sliced(8, 4) == "WEBP")
        return QByteArrayLiteral("webp");
    return std::nullopt;
}

bool pngChunksFit(QByteArrayView png)
{
    constexpr qsizetype kSignature = 8;
    constexpr qsizetype kFrame = 12; // length, type and CRC around the data
    qsizetype at = kSignature;
    // The signature is skipped unchecked. Fewer than 8 bytes left cannot hold a length and a type,
    // so the walk ends there.
    while (at + 8 <= png.size()) {
        const auto byte = [&](qsizetype i) { return quint32(quint8(png.at(at + i))); };
        const quint32 length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        // Summed in 64 bits, so a length near 2^32 cannot wrap. With 20 bytes left, a length of 8
        // fits and 9 does not.
        if (qint64(length) + kFrame > qint64(png.size() - at))
            return false;
        if (png.sliced(at + 4, 4) == "IEND")
            return true;
        at += kFrame + qsizetype(length);
    }
    return true;
}

} // namespace core
