#include "core/announcement_picture.h"

namespace core {

AnnouncementPicture announcementPicture(const QString &icon)
{
    AnnouncementPicture picture;
    const QString text = icon.trimmed();
    if (text.startsWith(u"data:")) {
        const qsizetype comma = text.indexOf(u',');
        if (comma < 0)
            return picture;
        const QStringView encoded = QStringView(text).mid(comma + 1);
        // Four Base64 characters carry three bytes; anything longer than the limit allows is
        // not decoded at all.
        if (encoded.size() > (kMaxPictureBytes + 2) / 3 * 4) {
            picture.kind = AnnouncementPicture::Kind::Data;
            picture.tooLarge = true;
            return picture;
        }
        const auto decoded = QByteArray::fromBase64Encoding(
            encoded.toLatin1(),
            QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        // toLatin1 turns characters beyond Latin-1 into '?', which Base64 rejects.
        if (!decoded)
            return picture;
        picture.kind = AnnouncementPicture::Kind::Data;
        picture.bytes = decoded.decoded;
        return picture;
    }
    if (text.startsWith(u"http")) {
        picture.kind = AnnouncementPicture::Kind::Web;
        picture.url = QUrl(text, QUrl::StrictMode);
    }
    return picture;
}

} // namespace core
