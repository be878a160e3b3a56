/*
 * Guards the table of interface texts in English, Arabic and Turkish. English is the reference:
 * its keys, their order and nearly all its texts are compared with a list written out here, and
 * the other languages must then have the same keys in the same order. Further tests cover language
 * codes and fallbacks, look for texts left untranslated, and fix chosen translations and
 * punctuation exactly. Adding, removing or moving a key therefore means changing the list and the
 * counts here along with the table.
 */
#include "l10n/string_table.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// One expected row of the English table; englishTextsExact() uses the key for the lookup and also
// for the order.
struct Text
{
    QString key;
    QString english;
};

// The texts the views show, in table order, and those that no view looks up.
const QList<Text> &englishTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order of the rows matters, since it is compared with that of l10n::keys().
    static const QList<Text> texts{
        {u"file"_s, u"File"_s},
        {u"menu"_s, u"Menu"_s},
        {u"openFile"_s, u"Open File"_s},
        {u"openFolder"_s, u"Open Folder"_s},
        {u"recentFiles"_s, u"Recent Files"_s},
        {u"clearRecent"_s, u"Clear Recent"_s},
        {u"noRecent"_s, u"No recent files"_s},
        {u"exit"_s, u"Exit"_s},
        {u"playback"_s, u"Playback"_s},
        {u"playPause"_s, u"Play / Pause"_s},
        {u"stop"_s, u"Stop"_s},
        {u"seekBack"_s, u"Seek -10s"_s},
        {u"seekFwd"_s, u"Seek +10s"_s},
        {u"fullscreen"_s, u"Fullscreen"_s},
        {u"mute"_s, u"Mute"_s},
        {u"screenshot"_s, u"Screenshot"_s},
        {u"settings"_s, u"Settings"_s},
        {u"screenshots"_s, u"Screenshots"_s},
        {u"saveFolder"_s, u"Save folder"_s},
        {u"browse"_s, u"Browse\u2026"_s},
        {u"resetAll"_s, u"Reset all settings"_s},
        {u"settingsReset"_s, u"All settings reset to default"_s},
        {u"hwAccel"_s, u"Hardware acceleration"_s},
        {u"hwAccelHint"_s, u"If video stutters or audio is ahead of the picture, turn this off."_s},
        {u"hwApplied"_s, u"Playback engine reloaded"_s},
        {u"resumed"_s, u"Resumed where you left off"_s},
        {u"loop"_s, u"Repeat"_s},
        {u"next"_s, u"Next"_s},
        {u"previous"_s, u"Previous"_s},
        {u"replay"_s, u"Replay"_s},
        {u"subtitles"_s, u"Subtitles"_s},
        {u"subtitlesOff"_s, u"Off"_s},
        {u"loadSubtitle"_s, u"Load subtitle file\u2026"_s},
        {u"noSubtitles"_s, u"No subtitles in this file"_s},
        {u"subtitleLoaded"_s, u"Subtitle loaded"_s},
        {u"subtitleFailed"_s, u"Could not load subtitle"_s},
        {u"audioTrack"_s, u"Audio Track"_s},
        {u"track"_s, u"Track"_s},
        {u"cycleSubtitle"_s, u"Subtitles on / off"_s},
        {u"cycleAudio"_s, u"Cycle audio track"_s},
        {u"more"_s, u"More"_s},
        {u"lock"_s, u"Lock screen"_s},
        {u"aspectRatio"_s, u"Aspect ratio"_s},
        {u"fitContain"_s, u"Fit"_s},
        {u"fitFill"_s, u"Fill"_s},
        {u"fitStretch"_s, u"Stretch"_s},
        {u"orientAuto"_s, u"Auto"_s},
        {u"orientLandscape"_s, u"Landscape"_s},
        {u"orientPortrait"_s, u"Portrait"_s},
        {u"notifications"_s, u"Notifications"_s},
        {u"noNotifications"_s, u"No notifications yet"_s},
        {u"clearAll"_s, u"Clear all"_s},
        {u"delete"_s, u"Delete"_s},
        {u"grpPlayback"_s, u"Playback"_s},
        {u"grpAudio"_s, u"Audio & Subtitles"_s},
        {u"grpView"_s, u"View"_s},
        {u"grpApp"_s, u"App & Window"_s},
        {u"playlist"_s, u"Playlist"_s},
        {u"shortcutsLabel"_s, u"Shortcuts"_s},
        {u"website"_s, u"Visit Website"_s},
        {u"version"_s, u"Version"_s},
        {u"seek10"_s, u"Seek \u00b110s"_s},
        {u"sections"_s, u"Jump to 10 sections"_s},
        {u"minimize"_s, u"Minimize"_s},
        {u"maximize"_s, u"Maximize / Fullscreen"_s},
        {u"keyboardShortcuts"_s, u"Keyboard Shortcuts"_s},
        {u"showInFolder"_s, u"Show in folder"_s},
        {u"shotNaming"_s, u"Files are saved as:  name_time.png"_s},
        {u"language"_s, u"Language"_s},
        {u"help"_s, u"Help"_s},
        {u"about"_s, u"About"_s},
        {u"pause"_s, u"Pause"_s},
        {u"speed"_s, u"Speed"_s},
        {u"volume"_s, u"Volume"_s},
        {u"dropHint"_s, u"Drop a video here or click Open"_s},
        {u"ssNoVideo"_s, u"No video loaded"_s},
        {u"ssSaved"_s, u"Screenshot saved to Pictures"_s},
        {u"ssFailed"_s, u"Could not capture frame"_s},
        {u"errFile"_s, u"File not found"_s},
        {u"exitFs"_s, u"Exit Fullscreen"_s},
        {u"close"_s, u"Close"_s},
        {u"appTitle"_s, u"Veltrix Player"_s},
        {u"langName"_s, u"English"_s},
        {u"tools"_s, u"Tools"_s},
        {u"reset"_s, u"Reset to default"_s},
        {u"orientation"_s, u"Orientation"_s},
        {u"pip"_s, u"Picture-in-Picture"_s},
        {u"pipUnavailable"_s, u"Picture-in-Picture not available"_s},
        {u"volUp"_s, u"Volume +5"_s},
        {u"volDown"_s, u"Volume \u22125"_s},
        {u"speedUp"_s, u"Speed up"_s},
        {u"speedDown"_s, u"Speed down"_s},
        {u"play"_s, u"Play"_s},
        {u"shortcuts"_s,
         u"Space: Play/Pause\nF: Fullscreen\nM: Mute\n\u2190 \u2192: Seek \u00b110s\n"
         u"\u2191 \u2193: Volume \u00b15\nEsc: Exit Fullscreen"_s},
    };
    return texts;
}

// The order is part of the expectation: supportedLanguagesInOrder() compares the whole list. The
// loops over all languages below use it too, so a new language added here is covered by them.
const QStringList languages{u"en"_s, u"ar"_s, u"tr"_s};

// One Arabic character is enough, so a text that mixes scripts, such as "التسريع العتادي
// (Hardware)", passes. Digits, spaces and common punctuation belong to no single script and do not
// count, so "10" alone would fail.
bool hasArabicLetter(const QString &text)
{
    for (QChar c : text)
        if (c.script() == QChar::Script_Arabic)
            return true;
    return false;
}

} // namespace

class TestStringTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupAndFallbacks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english") << u"en"_s << u"exitFs"_s << u"Exit Fullscreen"_s;
        QTest::newRow("arabic") << u"ar"_s << u"errFile"_s << u"الملف غير موجود"_s;
        QTest::newRow("turkish") << u"tr"_s << u"errFile"_s << u"Dosya bulunamadı"_s;
        // The region after the underscore is dropped before the lookup, so tr_TR reads the Turkish
        // table.
        QTest::newRow("region ignored") << u"tr_TR"_s << u"errFile"_s << u"Dosya bulunamadı"_s;
        // A language without a table gets the English text and not the key.
        QTest::newRow("unsupported language") << u"de"_s << u"errFile"_s << u"File not found"_s;
        QTest::newRow("empty code") << u""_s << u"close"_s << u"Close"_s;
        // A key that is in no table comes back as it is, so a mistyped key shows up on screen as
        // its own name instead of as an empty label.
        QTest::newRow("unknown key") << u"ar"_s << u"noSuchKey"_s << u"noSuchKey"_s;
        QTest::newRow("unknown key, unknown language") << u"xx"_s << u"nope"_s << u"nope"_s;
    }

    void lookupAndFallbacks()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(l10n::lookup(language, key), expected);
    }

    // Follows a code through three steps: the canonical form drops the region and replaces old
    // codes, resolving picks a supported language or else English, and the direction goes with the
    // resolved language.
    void languageCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("canonical");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("en") << u"en"_s << u"en"_s << u"en"_s << false;
        QTest::newRow("ar") << u"ar"_s << u"ar"_s << u"ar"_s << true;
        QTest::newRow("tr") << u"tr"_s << u"tr"_s << u"tr"_s << false;
        QTest::newRow("ar-SA") << u"ar-SA"_s << u"ar"_s << u"ar"_s << true;
        QTest::newRow("en_GB") << u"en_GB"_s << u"en"_s << u"en"_s << false;
        // The canonical form keeps a valid but unsupported language; only resolving turns it into
        // English.
        QTest::newRow("de") << u"de"_s << u"de"_s << u"en"_s << false;
        // iw, in and ji are the old codes of Hebrew, Indonesian and Yiddish, today he, id and yi.
        // Hebrew is written from right to left, yet the answer is false: the texts shown would be
        // the English ones.
        QTest::newRow("iw") << u"iw"_s << u"he"_s << u"en"_s << false;
        QTest::newRow("in") << u"in"_s << u"id"_s << u"en"_s << false;
        QTest::newRow("ji") << u"ji"_s << u"yi"_s << u"en"_s << false;
        QTest::newRow("unknown") << u"zz"_s << u"zz"_s << u"en"_s << false;
        // An empty code stays empty in canonical form, and still resolves to English.
        QTest::newRow("empty") << u""_s << u""_s << u"en"_s << false;
    }

    void languageCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, canonical);
        QFETCH(QString, resolved);
        QFETCH(bool, rtl);
        QCOMPARE(l10n::canonicalLanguage(code), canonical);
        QCOMPARE(l10n::resolve(code), resolved);
        QCOMPARE(l10n::isRtl(code), rtl);
    }

    void supportedLanguagesInOrder() { QCOMPARE(l10n::supportedLanguages(), languages); }

    void englishTextsExact()
    {
        // Collects the keys while the texts are checked, so that a single comparison at the end
        // covers missing, extra and misplaced keys.
        QStringList expectedKeys;
        for (const Text &text : englishTexts()) {
            expectedKeys.append(text.key);
            QCOMPARE(l10n::lookup(u"en", text.key), text.english);
        }
        QCOMPARE(expectedKeys.size(), 94); // and aboutPowered, whose text is free
        // aboutPowered goes last, because the table must end with it. Its wording is left open
        // here, apart from the mention of libmpv that translationsAreTranslated() asks for.
        expectedKeys.append(u"aboutPowered"_s);
        QCOMPARE(l10n::keys(u"en"), expectedKeys);
    }

    void everyLanguageHasEveryKey()
    {
        const QStringList english = l10n::keys(u"en");
        // The 94 listed texts and aboutPowered. This number and the 94 above have to change
        // together when a key is added.
        QCOMPARE(english.size(), 95);
        // A set drops repeats, so a key entered twice would make it smaller than the list: 95 keys
        // with one repeated give 94.
        QCOMPARE(QSet<QString>(english.cbegin(), english.cend()).size(), 95);
        for (const QString &language : languages) {
            // Compares lists, not sets, so a language with the right keys in another order fails
            // as well.
            QCOMPARE(l10n::keys(language), english);
            for (const QString &key : english)
                QVERIFY2(!l10n::lookup(language, key).isEmpty(), qPrintable(language + key));
        }
        // Unlike lookup(), keys() does not fall back to English: an unsupported language has no
        // keys.
        QCOMPARE(l10n::keys(u"de"), QStringList());
    }

    // Guards against an English text left in place of a translation.
    void translationsAreTranslated()
    {
        // These texts must be identical in all three languages. A key put here is exempt from the
        // checks below, but any translation of it then fails.
        const QSet<QString> sameEverywhere{u"appTitle"_s, u"aboutPowered"_s};
        for (const QString &key : l10n::keys(u"en")) {
            const QString english = l10n::lookup(u"en", key);
            const QString arabic = l10n::lookup(u"ar", key);
            const QString turkish = l10n::lookup(u"tr", key);
            if (sameEverywhere.contains(key)) {
                QCOMPARE(arabic, english);
                QCOMPARE(turkish, english);
                continue;
            }
            // The script shows whether the Arabic text was translated, even where it keeps a Latin
            // word or a number.
            QVERIFY2(hasArabicLetter(arabic), qPrintable(key));
            // Turkish shares the Latin script with English, so only a difference between the texts
            // can be tested. A Turkish word that is rightly spelled as in English would fail here
            // too.
            QVERIFY2(turkish != english, qPrintable(key));
        }
        QVERIFY(l10n::lookup(u"en", u"aboutPowered").contains(u"libmpv"));
        QCOMPARE(l10n::lookup(u"ar", u"langName"), u"العربية"_s);
        QCOMPARE(l10n::lookup(u"tr", u"langName"), u"Türkçe"_s);
    }

    void fixedTranslationsVerbatim_data()
    {
        QTest::addColumn<QString>("arabic");
        QTest::addColumn<QString>("turkish");
        struct Row
        {
            QString key, arabic, turkish;
        };
        // Only the translations are columns. The key becomes the name of the row, and the test
        // reads it back from there.
        const QList<Row> rows{
            {u"playPause"_s, u"تشغيل / إيقاف مؤقت"_s, u"Oynat / Duraklat"_s},
            {u"seekBack"_s, u"تأخير 10 ثانية"_s, u"10s Geri"_s},
            {u"seekFwd"_s, u"تقديم 10 ثانية"_s, u"10s İleri"_s},
            {u"hwAccel"_s, u"التسريع العتادي (Hardware)"_s, u"Donanım hızlandırma"_s},
            {u"notifications"_s, u"الإعلانات"_s, u"Bildirimler"_s},
            {u"dropHint"_s, u"اسحب فيديو هنا أو انقر فتح"_s,
             u"Videoyu buraya sürükleyin veya Aç'a tıklayın"_s},
            {u"resumed"_s, u"تم الاستئناف من حيث توقفت"_s, u"Kaldığınız yerden devam ediliyor"_s},
            {u"errFile"_s, u"الملف غير موجود"_s, u"Dosya bulunamadı"_s},
            {u"ssSaved"_s, u"تم حفظ اللقطة في مجلد الصور"_s,
             u"Görüntü Resimler klasörüne kaydedildi"_s},
            {u"shotNaming"_s, u"تُحفظ الملفات باسم:  الاسم_الوقت.png"_s,
             u"Dosyalar şu adla kaydedilir:  ad_saat.png"_s},
        };
        for (const Row &row : rows)
            QTest::newRow(qPrintable(row.key)) << row.arabic << row.turkish;
    }

    void fixedTranslationsVerbatim()
    {
        QFETCH(QString, arabic);
        QFETCH(QString, turkish);
        // The row's name is the key to look up, so renaming a row changes what is tested. The keys
        // are plain ASCII, which Latin-1 keeps unchanged.
        const QString key = QString::fromLatin1(QTest::currentDataTag());
        QCOMPARE(l10n::lookup(u"ar", key), arabic);
        QCOMPARE(l10n::lookup(u"tr", key), turkish);
    }

    void punctuationIsTheRightCharacter()
    {
        for (const QString &language : languages) {
            // Put before the key in each failure message, for example "tr browse", because the
            // loop would otherwise not tell which language failed.
            const QString tag = language + u' ';
            // This check and the next together require exactly two spaces after the colon: one
            // space fails here, three fail there.
            QVERIFY2(l10n::lookup(language, u"shotNaming").contains(u":  "),
                     qPrintable(tag + u"shotNaming"_s));
            QVERIFY2(!l10n::lookup(language, u"shotNaming").contains(u":   "),
                     qPrintable(tag + u"shotNaming"_s));
            // The ending must be the single ellipsis character U+2026; three full stops look much
            // alike but fail.
            QVERIFY2(l10n::lookup(language, u"browse").endsWith(u'\u2026'),
                     qPrintable(tag + u"browse"_s));
            QVERIFY2(l10n::lookup(language, u"loadSubtitle").endsWith(u'\u2026'),
                     qPrintable(tag + u"loadSubtitle"_s));
            // Requires the minus sign U+2212 before the 5, not the hyphen of the keyboard.
            QVERIFY2(l10n::lookup(language, u"volDown").contains(u"\u22125"),
                     qPrintable(tag + u"volDown"_s));
            // One line for each group of shortcuts: five line breaks give six parts. A translation
            // that loses or adds a break would no longer match the English layout.
            QCOMPARE(l10n::lookup(language, u"shortcuts").split(u'\n').size(), 6);
            // Extends the rule on the ellipsis to every text of the language, so that a new key is
            // covered without a check of its own.
            for (const QString &key : l10n::keys(language))
                QVERIFY2(!l10n::lookup(language, key).contains(u"..."), qPrintable(tag + key));
        }
    }

    // Shown upper-cased by the rule that does not depend on the language.
    void turkishGroupTitlesUpperCase()
    {
        // QString::toUpper() ignores the locale and turns both i and ı into I, while Turkish wants
        // İ for the dotted one. A group title with a dotted i would therefore come out misspelled;
        // the four expected here need no İ.
        auto upper = [](const char16_t *key) { return l10n::lookup(u"tr", key).toUpper(); };
        QCOMPARE(upper(u"grpPlayback"), u"OYNATMA"_s);
        QCOMPARE(upper(u"grpAudio"), u"SES VE ALTYAZI"_s);
        QCOMPARE(upper(u"grpView"), u"GÖRÜNÜM"_s);
        QCOMPARE(upper(u"grpApp"), u"UYGULAMA VE PENCERE"_s);
    }
};

QTEST_GUILESS_MAIN(TestStringTable)
#include "tst_string_table.moc"
