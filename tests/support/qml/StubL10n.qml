import QtQuick

// Stands in for the program's localizations in view tests and the gallery: the few texts the
// control bar, toasts and announcement views show, in English and Arabic; unknown keys come
// back as the key.
QtObject {
    property string lang: "en"

    readonly property var en: ({
        mute: "Mute", previous: "Previous", next: "Next", seekBack: "Seek -10s",
        seekFwd: "Seek +10s", subtitles: "Subtitles", audioTrack: "Audio Track",
        speed: "Speed", loop: "Repeat", screenshot: "Screenshot", fullscreen: "Fullscreen",
        exitFs: "Exit Fullscreen", more: "More", subtitlesOff: "Off",
        loadSubtitle: "Load subtitle file\u2026", track: "Track", aspectRatio: "Aspect ratio",
        fitContain: "Fit", fitFill: "Fill", fitStretch: "Stretch", lock: "Lock screen",
        ssSaved: "Screenshot saved to Pictures", subtitleFailed: "Could not load subtitle",
        resumed: "Resumed where you left off", notifications: "Notifications",
        noNotifications: "No notifications yet", clearAll: "Clear all", delete: "Delete",
        close: "Close"
    })
    readonly property var ar: ({
        mute: "كتم الصوت", previous: "السابق", next: "التالي", seekBack: "تأخير 10 ثانية",
        seekFwd: "تقديم 10 ثانية", subtitles: "الترجمة", audioTrack: "المسار الصوتي",
        speed: "السرعة", loop: "تكرار", screenshot: "لقطة شاشة", fullscreen: "ملء الشاشة",
        exitFs: "إنهاء ملء الشاشة", more: "المزيد", subtitlesOff: "إيقاف",
        loadSubtitle: "تحميل ملف ترجمة\u2026", track: "مسار", aspectRatio: "نسبة العرض",
        fitContain: "ملاءمة", fitFill: "ملء", fitStretch: "تمديد", lock: "قفل الشاشة",
        ssSaved: "تم حفظ اللقطة في مجلد الصور", subtitleFailed: "تعذر تحميل الترجمة",
        resumed: "تم الاستئناف من حيث توقفت", notifications: "الإعلانات",
        noNotifications: "لا توجد إعلانات بعد", clearAll: "مسح الكل", delete: "حذف",
        close: "إغلاق"
    })

    function t(key: string): string {
        const table = lang === "ar" ? ar : en;
        if (table[key] !== undefined)
            return table[key];
        return en[key] !== undefined ? en[key] : key;
    }
}
