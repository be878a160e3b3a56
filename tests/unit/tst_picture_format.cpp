/*
 * Checks two functions that read a picture's raw bytes. pictureFormat names PNG, JPEG, GIF or WebP
 * by the opening bytes and gives nothing for the other kinds tried here. pngChunksFit follows the
 * chunks of a PNG and tells whether each stated length stays inside the data.
 */
#include "core/picture_format.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPictureFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsAreToldByTheirFirstBytes_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("format");
        // The _ba literal keeps its full length, while a plain C string would end at the first
        // zero byte.
        QTest::newRow("PNG") << "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"_ba
                             << "png"_ba;
        QTest::newRow("JPEG") << "\xff\xd8\xff\xe0\0\x10JFIF"_ba
                              << "jpeg"_ba;
        QTest::newRow("GIF 87a") << "GIF87a\x01\0\x01\0"_ba
                                 << "gif"_ba;
        QTest::newRow("GIF 89a") << "GIF89a\x01\0\x01\0"_ba
                                 << "gif"_ba;
        // The four bytes after RIFF hold a size, so the format is told by WEBP at offset 8.
        QTest::newRow("WebP") << "RIFF\x24\0\0\0WEBPVP8 "_ba
                              << "webp"_ba;
        QTest::newRow("SVG") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"_ba
                             << ""_ba;
        QTest::newRow("SVG after an XML prolog") << "<?xml version=\"1.0\"?><svg/>"_ba
                                                 << ""_ba;
        QTest::newRow("compressed SVG") << "\x1f\x8b\x08\0"_ba
                                        << ""_ba;
        QTest::newRow("BMP") << "BM6\0\0\0\0\0"_ba
                             << ""_ba;
        QTest::newRow("RIFF that is no WebP") << "RIFF\x24\0\0\0WAVEfmt "_ba
                                              << ""_ba;
        // Only 11 bytes, one fewer than the check needs, so the length must be tested before
        // reading.
        QTest::newRow("RIFF cut short") << "RIFF\x24\0\0\0WEB"_ba
                                        << ""_ba;
        QTest::newRow("PNG signature cut short") << "\x89PNG\r\n"_ba
                                                 << ""_ba;
        QTest::newRow("nothing") << QByteArray() << ""_ba;
    }
    void formatsAreToldByTheirFirstBytes()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, format);
        // An absent format becomes an empty array, which is how the table writes "not recognised".
        QCOMPARE(core::pictureFormat(head).value_or(QByteArray()), format);
    }

    // Found by fuzzing: a tiny file whose text chunk claims 1.9 GB made the decoder ask for it.
    void pngChunksMustFitInTheFile_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<bool>("fits");
        const QByteArray sig = "\x89PNG\r\n\x1a\n"_ba;
        // Length 13, type, 13 data bytes and checksum make 25 bytes. "CRC!" is no real checksum,
        // so only the sizes matter to the check.
        const QByteArray ihdr = "\0\0\0\x0dIHDR"_ba + QByteArray(13, '\1') + "CRC!"_ba;
        const QByteArray iend = "\0\0\0\0IENDCRC!"_ba;
        QTest::newRow("whole") << sig + ihdr + iend << true;
        QTest::newRow("cut between chunks") << sig + ihdr << true;
        QTest::newRow("signature only") << sig << true;
        // Reading stops at IEND, so the huge length after it does no harm; the next row has the
        // same bytes before IEND and fails.
        QTest::newRow("bytes after the end") << sig + ihdr + iend + "rI\x01\0tEXt"_ba << true;
        QTest::newRow("huge text chunk") << sig + ihdr + "rI\x01\0tEXtdate:"_ba + iend << false;
        // As a signed 32-bit number this length would be -1 and seem to fit.
        QTest::newRow("length over 2^31") << sig + "\xff\xff\xff\xffIDAT"_ba << false;
        // The checksum belongs to the chunk: 24 of its 25 bytes are not enough.
        QTest::newRow("chunk one byte short") << sig + ihdr.first(ihdr.size() - 1) << false;
    }
    void pngChunksMustFitInTheFile()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, fits);
        QCOMPARE(core::pngChunksFit(png), fits);
    }
};

QTEST_GUILESS_MAIN(TestPictureFormat)
#include "tst_picture_format.moc"
