/*
 * Holds the interface texts of three languages as constant arrays and serves them by language code
 * and key. Public calls that take a code first reduce it with canonicalLanguage, so "tr" and
 * "tr_TR" reach the same table. lookup uses hash tables, which tableOf builds from the arrays
 * once, and falls back from the asked language to English and then to the key itself. keys walks
 * the arrays instead, to keep their order. resolve and isRtl work on the code alone and read no
 * texts.
 */
#include "l10n/string_table.h"

#include <QHash>
#include <QLocale>

#include <iterator>
#include <span>

namespace l10n {
namespace {

// One text of one language. Both pointers refer to null-terminated literals that live as long as
// the program, so the views made from them need no copy and nothing here is freed.
struct Entry
{
    const char16_t *key;
    const char16_t *text;
};

// The same in every language: names, not words.
constexpr const char16_t *appTitle = u"Veltrix Player";
// Each of the three arrays refers to this constant, so one edit changes the text in all languages.
constexpr const char16_t *aboutPowered =
    u"Built with Qt Quick, the Veltrix playback service and libmpv";

constexpr Entry english[] = {
    {u"file", u"File"},
    {u"menu", u"Menu"},
    {u"openFile", u"Open File"},
    {u"openFolder", u"Open Folder"},
    {u"recentFiles", u"Recent Files"},
    {u"clearRecent", u"Clear Recent"},
    {u"noRecent", u"No recent files"},
    {u"exit", u"Exit"},
    {u"playback", u"Playback"},
    {u"playPause", u"Play / Pause"},
    {u"stop", u"Stop"},
    {u"seekBack", u"Seek -10s"},
    {u"seekFwd", u"Seek +10s"},
    {u"fullscreen", u"Fullscreen"},
    {u"mute", u"Mute"},
    {u"screenshot", u"Screenshot"},
    {u"settings", u"Settings"},
    {u"screenshots", u"Screenshots"},
    {u"saveFolder", u"Save folder"},
    {u"browse", u"Browse\u2026"},
    {u"resetAll", u"Reset all settings"},
    {u"settingsReset", u"All settings reset to default"},
    {u"hwAccel", u"Hardware acceleration"},
    {u"hwAccelHint", u"If video stutters or audio is ahead of the picture, turn this off."},
    {u"hwApplied", u"Playback engine reloaded"},
    {u"resumed", u"Resumed where you left off"},
    {u"loop", u"Repeat"},
    {u"next", u"Next"},
    {u"previous", u"Previous"},
    {u"replay", u"Replay"},
    {u"subtitles", u"Subtitles"},
    {u"subtitlesOff", u"Off"},
    {u"loadSubtitle", u"Load subtitle file\u2026"},
    {u"noSubtitles", u"No subtitles in this file"},
    {u"subtitleLoaded", u"Subtitle loaded"},
    {u"subtitleFailed", u"Could not load subtitle"},
    {u"audioTrack", u"Audio Track"},
    {u"track", u"Track"},
    {u"cycleSubtitle", u"Subtitles on / off"},
    {u"cycleAudio", u"Cycle audio track"},
    {u"more", u"More"},
    {u"lock", u"Lock screen"},
    {u"aspectRatio", u"Aspect ratio"},
    {u"fitContain", u"Fit"},
    {u"fitFill", u"Fill"},
    {u"fitStretch", u"Stretch"},
    {u"orientAuto", u"Auto"},
    {u"orientLandscape", u"Landscape"},
    {u"orientPortrait", u"Portrait"},
    {u"notifications", u"Notifications"},
    {u"noNotifications", u"No notifications yet"},
    {u"clearAll", u"Clear all"},
    {u"delete", u"Delete"},
    {u"grpPlayback", u"Playback"},
    {u"grpAudio", u"Audio & Subtitles"},
    {u"grpView", u"View"},
    {u"grpApp", u"App & Window"},
    {u"playlist", u"Playlist"},
    {u"shortcutsLabel", u"Shortcuts"},
    {u"website", u"Visit Website"},
    {u"version", u"Version"},
    {u"seek10", u"Seek \u00b110s"},
    {u"sections", u"Jump to 10 sections"},
    {u"minimize", u"Minimize"},
    {u"maximize", u"Maximize / Fullscreen"},
    {u"keyboardShortcuts", u"Keyboard Shortcuts"},
    {u"showInFolder", u"Show in folder"},
    {u"shotNaming", u"Files are saved as:  name_time.png"},
    {u"language", u"Language"},
    {u"help", u"Help"},
    {u"about", u"About"},
    {u"pause", u"Pause"},
    {u"speed", u"Speed"},
    {u"volume", u"Volume"},
    {u"dropHint", u"Drop a video here or click Open"},
    {u"ssNoVideo", u"No video loaded"},
    {u"ssSaved", u"Screenshot saved to Pictures"},
    {u"ssFailed", u"Could not capture frame"},
    {u"errFile", u"File not found"},
    {u"exitFs", u"Exit Fullscreen"},
    {u"close", u"Close"},
    // not shown by any view
    {u"appTitle", appTitle},
    {u"langName", u"English"},
    {u"tools", u"Tools"},
    {u"reset", u"Reset to default"},
    {u"orientation", u"Orientation"},
    {u"pip", u"Picture-in-Picture"},
    {u"pipUnavailable", u"Picture-in-Picture not available"},
    {u"volUp", u"Volume +5"},
    {u"volDown", u"Volume \u22125"},
    {u"speedUp", u"Speed up"},
    {u"speedDown", u"Speed down"},
    {u"play", u"Play"},
    {u"shortcuts", u"Space: Play/Pause\n"
                   u"F: Fullscreen\n"
                   u"M: Mute\n"
                   u"\u2190 \u2192: Seek \u00b110s\n"
                   u"\u2191 \u2193: Volume \u00b15\n"
                   u"Esc: Exit Fullscreen"},
    {u"aboutPowered", aboutPowered},
};

// Has the same keys in the same order as the English array, which makes a gap easy to spot. The
// letters are written directly, not as escapes, so the compiler must read this source as UTF-8.
// They are stored in reading order; an editor that applies right-to-left layout may show parts of
// a line swapped.
constexpr Entry arabic[] = {
    {u"file", u"ملف"},
    {u"menu", u"القائمة"},
    {u"openFile", u"فتح ملف"},
    {u"openFolder", u"فتح مجلد"},
    {u"recentFiles", u"الملفات الأخيرة"},
    {u"clearRecent", u"مسح الملفات الأخيرة"},
    {u"noRecent", u"لا توجد ملفات مفتوحة مؤخرًا"},
    {u"exit", u"خروج"},
    {u"playback", u"التشغيل"},
    {u"playPause", u"تشغيل / إيقاف مؤقت"},
    {u"stop", u"إيقاف"},
    {u"seekBack", u"تأخير 10 ثانية"},
    {u"seekFwd", u"تقديم 10 ثانية"},
    {u"fullscreen", u"ملء الشاشة"},
    {u"mute", u"كتم الصوت"},
    {u"screenshot", u"لقطة شاشة"},
    {u"settings", u"الإعدادات"},
    {u"screenshots", u"لقطات الشاشة"},
    {u"saveFolder", u"مجلد الحفظ"},
    {u"browse", u"استعراض\u2026"},
    {u"resetAll", u"إعادة ضبط جميع الإعدادات"},
    {u"settingsReset", u"تمت إعادة جميع الإعدادات إلى قيمها الافتراضية"},
    {u"hwAccel", u"التسريع العتادي (Hardware)"},
    {u"hwAccelHint", u"إذا كان الفيديو يتقطّع أو كان الصوت يسبق الصورة، فأوقف هذا الخيار."},
    {u"hwApplied", u"تمت إعادة تحميل محرك التشغيل"},
    {u"resumed", u"تم الاستئناف من حيث توقفت"},
    {u"loop", u"تكرار"},
    {u"next", u"التالي"},
    {u"previous", u"السابق"},
    {u"replay", u"إعادة التشغيل"},
    {u"subtitles", u"الترجمة"},
    {u"subtitlesOff", u"إيقاف"},
    {u"loadSubtitle", u"تحميل ملف ترجمة\u2026"},
    {u"noSubtitles", u"لا توجد ترجمة في هذا الملف"},
    {u"subtitleLoaded", u"تم تحميل الترجمة"},
    {u"subtitleFailed", u"تعذّر تحميل الترجمة"},
    {u"audioTrack", u"المسار الصوتي"},
    {u"track", u"المسار"},
    {u"cycleSubtitle", u"تشغيل / إيقاف الترجمة"},
    {u"cycleAudio", u"التبديل بين المسارات الصوتية"},
    {u"more", u"المزيد"},
    {u"lock", u"قفل الشاشة"},
    {u"aspectRatio", u"نسبة العرض إلى الارتفاع"},
    {u"fitContain", u"ملاءمة"},
    {u"fitFill", u"ملء"},
    {u"fitStretch", u"تمديد"},
    {u"orientAuto", u"تلقائي"},
    {u"orientLandscape", u"أفقي"},
    {u"orientPortrait", u"عمودي"},
    {u"notifications", u"الإعلانات"},
    {u"noNotifications", u"لا توجد إعلانات بعد"},
    {u"clearAll", u"مسح الكل"},
    {u"delete", u"حذف"},
    {u"grpPlayback", u"التشغيل"},
    {u"grpAudio", u"الصوت والترجمة"},
    {u"grpView", u"العرض"},
    {u"grpApp", u"التطبيق والنافذة"},
    {u"playlist", u"قائمة التشغيل"},
    {u"shortcutsLabel", u"الاختصارات"},
    {u"website", u"زيارة الموقع الإلكتروني"},
    {u"version", u"الإصدار"},
    {u"seek10", u"تقديم / تأخير 10 ثانية"},
    {u"sections", u"الانتقال إلى أحد الأقسام العشرة"},
    {u"minimize", u"تصغير"},
    {u"maximize", u"تكبير / ملء الشاشة"},
    {u"keyboardShortcuts", u"اختصارات لوحة المفاتيح"},
    {u"showInFolder", u"إظهار في المجلد"},
    {u"shotNaming", u"تُحفظ الملفات باسم:  الاسم_الوقت.png"},
    {u"language", u"اللغة"},
    {u"help", u"المساعدة"},
    {u"about", u"حول البرنامج"},
    {u"pause", u"إيقاف مؤقت"},
    {u"speed", u"السرعة"},
    {u"volume", u"مستوى الصوت"},
    {u"dropHint", u"اسحب فيديو هنا أو انقر فتح"},
    {u"ssNoVideo", u"لم يتم تحميل أي فيديو"},
    {u"ssSaved", u"تم حفظ اللقطة في مجلد الصور"},
    {u"ssFailed", u"تعذّر التقاط الإطار"},
    {u"errFile", u"الملف غير موجود"},
    {u"exitFs", u"الخروج من ملء الشاشة"},
    {u"close", u"إغلاق"},
    // not shown by any view
    {u"appTitle", appTitle},
    {u"langName", u"العربية"},
    {u"tools", u"الأدوات"},
    {u"reset", u"استعادة الإعدادات الافتراضية"},
    {u"orientation", u"الاتجاه"},
    {u"pip", u"صورة داخل صورة"},
    {u"pipUnavailable", u"وضع صورة داخل صورة غير متاح"},
    {u"volUp", u"مستوى الصوت +5"},
    {u"volDown", u"مستوى الصوت \u22125"},
    {u"speedUp", u"زيادة السرعة"},
    {u"speedDown", u"خفض السرعة"},
    {u"play", u"تشغيل"},
    {u"shortcuts", u"المسافة: تشغيل/إيقاف مؤقت\n"
                   u"F: ملء الشاشة\n"
                   u"M: كتم الصوت\n"
                   u"\u2190 \u2192: تقديم/تأخير 10 ثانية\n"
                   u"\u2191 \u2193: مستوى الصوت \u00b15\n"
                   u"Esc: الخروج من ملء الشاشة"},
    {u"aboutPowered", aboutPowered},
};

// Has the same keys in the same order as the English array. Nothing reports an entry that is left
// out: lookup simply shows the English text in the middle of the Turkish interface.
constexpr Entry turkish[] = {
    {u"file", u"Dosya"},
    {u"menu", u"Menü"},
    {u"openFile", u"Dosya Aç"},
    {u"openFolder", u"Klasör Aç"},
    {u"recentFiles", u"Son Dosyalar"},
    {u"clearRecent", u"Son Dosyaları Temizle"},
    {u"noRecent", u"Son açılan dosya yok"},
    {u"exit", u"Çıkış"},
    {u"playback", u"Oynatma"},
    {u"playPause", u"Oynat / Duraklat"},
    {u"stop", u"Durdur"},
    {u"seekBack", u"10s Geri"},
    {u"seekFwd", u"10s İleri"},
    {u"fullscreen", u"Tam ekran"},
    {u"mute", u"Sessiz"},
    {u"screenshot", u"Ekran görüntüsü"},
    {u"settings", u"Ayarlar"},
    {u"screenshots", u"Ekran görüntüleri"},
    {u"saveFolder", u"Kayıt klasörü"},
    {u"browse", u"Gözat\u2026"},
    {u"resetAll", u"Tüm ayarları sıfırla"},
    {u"settingsReset", u"Tüm ayarlar varsayılana sıfırlandı"},
    {u"hwAccel", u"Donanım hızlandırma"},
    {u"hwAccelHint", u"Video takılıyorsa veya ses görüntüden önde gidiyorsa bu seçeneği kapatın."},
    {u"hwApplied", u"Oynatma motoru yeniden yüklendi"},
    {u"resumed", u"Kaldığınız yerden devam ediliyor"},
    {u"loop", u"Tekrarla"},
    {u"next", u"Sonraki"},
    {u"previous", u"Önceki"},
    {u"replay", u"Yeniden oynat"},
    {u"subtitles", u"Altyazılar"},
    {u"subtitlesOff", u"Kapalı"},
    {u"loadSubtitle", u"Altyazı dosyası yükle\u2026"},
    {u"noSubtitles", u"Bu dosyada altyazı yok"},
    {u"subtitleLoaded", u"Altyazı yüklendi"},
    {u"subtitleFailed", u"Altyazı yüklenemedi"},
    {u"audioTrack", u"Ses Parçası"},
    {u"track", u"Parça"},
    {u"cycleSubtitle", u"Altyazıları aç / kapat"},
    {u"cycleAudio", u"Ses parçaları arasında geçiş yap"},
    {u"more", u"Diğer"},
    {u"lock", u"Ekranı kilitle"},
    {u"aspectRatio", u"En boy oranı"},
    {u"fitContain", u"Sığdır"},
    {u"fitFill", u"Doldur"},
    {u"fitStretch", u"Uzat"},
    {u"orientAuto", u"Otomatik"},
    {u"orientLandscape", u"Yatay"},
    {u"orientPortrait", u"Dikey"},
    {u"notifications", u"Bildirimler"},
    {u"noNotifications", u"Henüz bildirim yok"},
    {u"clearAll", u"Tümünü temizle"},
    {u"delete", u"Sil"},
    // These four are also shown in upper case, by the language-independent rule: they hold
    // no dotted i, which would become I instead of the Turkish İ.
    {u"grpPlayback", u"Oynatma"},
    {u"grpAudio", u"Ses ve Altyazı"},
    {u"grpView", u"Görünüm"},
    {u"grpApp", u"Uygulama ve Pencere"},
    {u"playlist", u"Oynatma listesi"},
    {u"shortcutsLabel", u"Kısayollar"},
    {u"website", u"Web sitesini ziyaret et"},
    {u"version", u"Sürüm"},
    {u"seek10", u"10s İleri / Geri"},
    {u"sections", u"10 bölümden birine atla"},
    {u"minimize", u"Simge durumuna küçült"},
    {u"maximize", u"Ekranı kapla / Tam ekran"},
    {u"keyboardShortcuts", u"Klavye Kısayolları"},
    {u"showInFolder", u"Klasörde göster"},
    {u"shotNaming", u"Dosyalar şu adla kaydedilir:  ad_saat.png"},
    {u"language", u"Dil"},
    {u"help", u"Yardım"},
    {u"about", u"Hakkında"},
    {u"pause", u"Duraklat"},
    {u"speed", u"Hız"},
    {u"volume", u"Ses düzeyi"},
    {u"dropHint", u"Videoyu buraya sürükleyin veya Aç'a tıklayın"},
    {u"ssNoVideo", u"Yüklü video yok"},
    {u"ssSaved", u"Görüntü Resimler klasörüne kaydedildi"},
    {u"ssFailed", u"Kare yakalanamadı"},
    {u"errFile", u"Dosya bulunamadı"},
    {u"exitFs", u"Tam ekrandan çık"},
    {u"close", u"Kapat"},
    // not shown by any view
    {u"appTitle", appTitle},
    {u"langName", u"Türkçe"},
    {u"tools", u"Araçlar"},
    {u"reset", u"Varsayılana sıfırla"},
    {u"orientation", u"Yön"},
    {u"pip", u"Resim içinde resim"},
    {u"pipUnavailable", u"Resim içinde resim kullanılamıyor"},
    {u"volUp", u"Ses +5"},
    {u"volDown", u"Ses \u22125"},
    {u"speedUp", u"Hızlandır"},
    {u"speedDown", u"Yavaşlat"},
    {u"play", u"Oynat"},
    {u"shortcuts", u"Boşluk: Oynat/Duraklat\n"
                   u"F: Tam ekran\n"
                   u"M: Sessiz\n"
                   u"\u2190 \u2192: 10s İleri/Geri\n"
                   u"\u2191 \u2193: Ses \u00b15\n"
                   u"Esc: Tam ekrandan çık"},
    {u"aboutPowered", aboutPowered},
};

using Table = QHash<QStringView, QStringView>;

// Builds the hash for one array. It stores views only, so the entries must point to text that
// outlives the table, as the literals above do.
Table index(std::span<const Entry> entries)
{
    Table table;
    // The final size is known, so reserving it avoids rehashing while the entries go in.
    table.reserve(qsizetype(entries.size()));
    // Each view measures its literal up to the terminating null here, once. insert replaces the
    // value of a key that is already present, so of two entries with the same key the later one
    // would win.
    for (const Entry &entry : entries)
        table.insert(QStringView(entry.key), QStringView(entry.text));
    return table;
}

// Gives the raw entries in the order they are written. It compares exactly, so the caller has to
// canonicalise the code first. A new language needs a branch here and in tableOf, and its code in
// supportedLanguages.
std::span<const Entry> entriesOf(QStringView canonicalCode)
{
    if (canonicalCode == u"en")
        return english;
    if (canonicalCode == u"ar")
        return arabic;
    if (canonicalCode == u"tr")
        return turkish;
    // An empty span lets keys loop zero times for an unsupported language, without a special case.
    return {};
}

// Finds the hash for a canonical code. The result points to a static of this function: callers may
// keep the pointer but must not delete it.
const Table *tableOf(QStringView canonicalCode)
{
    // The first call builds all three tables, whichever code it asks for, and later calls reuse
    // them. C++ makes other threads wait during this initialisation, and the tables are const
    // afterwards, so concurrent lookups need no lock.
    static const Table en = index(english);
    static const Table ar = index(arabic);
    static const Table tr = index(turkish);
    if (canonicalCode == u"en")
        return &en;
    if (canonicalCode == u"ar")
        return &ar;
    if (canonicalCode == u"tr")
        return &tr;
    // Tells lookup to go straight to English; "fr" ends here, and so would an uncanonical "tr_TR".
    return nullptr;
}

} // namespace

// The order matters: resolve uses the first code as its fallback, so "en" has to stay in front. A
// code listed here without a branch in tableOf would be accepted by resolve and still show English
// texts.
const QStringList &supportedLanguages()
{
    static const QStringList codes{QStringLiteral("en"), QStringLiteral("ar"),
                                   QStringLiteral("tr")};
    return codes;
}

// Reduces a locale name to its bare language code, whether or not that language has a table:
// "ar-EG" gives "ar" and "fr_CA" gives "fr". Passing a result for one of the three supported
// languages in again returns it unchanged, so callers may canonicalise twice.
QString canonicalLanguage(QStringView code)
{
    // The common case, already canonical, without building a QLocale.
    if (code == u"en" || code == u"ar" || code == u"tr")
        return code.toString();
    // QLocale parses the separators, script and territory, and languageToCode below turns the
    // language it found back into a short code.
    const QLocale::Language language = QLocale(code.toString()).language();
    // A name that QLocale does not recognise yields the C locale. That is no language a user asked
    // for, so the code is cut by hand instead.
    if (language != QLocale::C && language != QLocale::AnyLanguage)
        return QLocale::languageToCode(language);
    // Keeps what stands before the first separator: "xx-YY" gives "xx", and a code without a
    // separator is kept whole.
    qsizetype end = 0;
    // The size test has to come first, because without a separator end reaches code.size(), where
    // code[end] would be out of range.
    while (end < code.size() && code[end] != u'_' && code[end] != u'-')
        ++end;
    return code.first(end).toString().toLower();
}

// Maps any code to a language that has a table: "tr_TR" gives "tr", while "fr" has none and gives
// "en". AppLocalizations keeps the result for its lookups and the canonical code separately.
QString resolve(QStringView localeCode)
{
    const QString language = canonicalLanguage(localeCode);
    return supportedLanguages().contains(language) ? language : supportedLanguages().first();
}

// Arabic is the only right-to-left language with a table. Another one, such as Hebrew, reads as
// false, which suits the English texts it would be shown.
bool isRtl(QStringView languageCode)
{
    return canonicalLanguage(languageCode) == u"ar";
}

// Searches the asked language, then English, and finally returns the key, so a missing translation
// still leaves something visible and traceable on screen.
QString lookup(QStringView languageCode, QStringView key)
{
    // Canonicalising again is cheap for a code that came from resolve: it matches the first
    // comparison in canonicalLanguage and no QLocale is built.
    if (const Table *table = tableOf(canonicalLanguage(languageCode))) {
        const auto it = table->constFind(key);
        // toString copies the characters, so the result does not depend on the table or on the
        // caller's key.
        if (it != table->cend())
            return it->toString();
    }
    // Needs no null check, since tableOf has a branch for "en". The local name hides the array of
    // the same name within this function.
    const Table *english = tableOf(u"en");
    const auto it = english->constFind(key);
    if (it != english->cend())
        return it->toString();
    return key.toString();
}

// Lists the keys that a language itself defines. Unlike lookup it does not fall back to English,
// so comparing two lists shows which translations are absent.
QStringList keys(QStringView languageCode)
{
    QStringList out;
    // Reads the array and not the hash, because QHash iterates in no defined order.
    for (const Entry &entry : entriesOf(canonicalLanguage(languageCode)))
        out.append(QString::fromUtf16(entry.key));
    return out;
}

} // namespace l10n
