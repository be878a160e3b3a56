pragma ComponentBehavior: Bound

import QtQuick
import Veltrix
import "../support/qml"

// The announcement views for the gallery over a stand-in picture: a few cards side by side,
// the live card as the screen places it, or the notification center. The gallery runner sets
// the properties below before each shot.
Rectangle {
    id: scene

    property string lang: "en"
    // "cards", "live" or "center".
    property string mode: "cards"
    property bool dismissible: true
    // Entries in the notification center.
    property int count: 4
    // A data: address of a real picture, made by the runner.
    property string picture: ""
    property QtObject appL10n: null

    readonly property bool rtl: lang === "ar"
    readonly property var samples: [
        { id: "n1", title: rtl ? "الإصدار 1.4 متاح الآن" : "Veltrix Player 1.4 is out",
          body: rtl ? "قائمة تشغيل جديدة، تقديم أسرع في التسجيلات الطويلة وترجمات تتبع الصورة عند التكبير."
                    : "A redesigned playlist, faster seeking in long recordings and subtitles that follow the picture when zoomed.",
          icon: picture, accent: "00C9A7",
          buttons: [{ label: rtl ? "ما الجديد" : "What's new", url: "https://example.com/new" },
                    { label: rtl ? "لاحقاً" : "Later", url: "" }],
          secs: 10, gap: 2, dismissible: dismissible, read: false },
        { id: "n2", title: rtl ? "صيانة الخادم" : "Server maintenance",
          body: rtl ? "قد تتأخر الإعلانات يوم الأحد." : "Announcements may arrive late on Sunday.",
          icon: null, accent: null, buttons: [], secs: 10, gap: 2, dismissible: true, read: true },
        { id: "n3", title: null, body: null, icon: null, accent: "#1E90FF",
          buttons: [{ label: rtl ? "استطلاع" : "Take the survey", url: "https://example.com/s" },
                    { label: rtl ? "الشروط" : "Terms", url: "https://example.com/t" }],
          secs: 10, gap: 2, dismissible: true, read: false },
        { id: "n4", title: rtl ? "صورة بعيدة" : "A picture that cannot be loaded",
          body: null, icon: "http://127.0.0.1:1/unreachable.png", accent: "not a colour",
          buttons: [], secs: 10, gap: 2, dismissible: true, read: false }
    ]

    function entries(n: int): var {
        const list = [];
        for (let i = 0; i < n; ++i) {
            const base = samples[i % samples.length];
            list.push(Object.assign({}, base, { id: base.id + "-" + i }));
        }
        return list;
    }

    color: "#0D0D1A"
    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    StubL10n {
        id: stub
        lang: scene.lang
    }

    // A stand-in for the video.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#1B3A5C" }
            GradientStop { position: 0.55; color: "#3B2C4F" }
            GradientStop { position: 1.0; color: "#7A4A2A" }
        }
    }
    Rectangle {
        x: parent.width * 0.62
        y: parent.height * 0.15
        width: parent.height * 0.7
        height: width
        radius: width / 2
        color: "#E0B070"
        opacity: 0.55
    }

    Flow {
        visible: scene.mode === "cards"
        anchors.fill: parent
        anchors.margins: 24
        spacing: 24

        Repeater {
            model: scene.mode === "cards" ? scene.samples : []
            BroadcastCard {
                required property var modelData
                announcement: modelData
                maxWidth: 420
            }
        }
    }

    Repeater {
        model: scene.mode === "live" ? [scene.samples[0].id] : []
        LiveBroadcast {
            objectName: "live"
            announcement: scene.samples[0]
            maxWidth: scene.width - 24
            x: (scene.width - width) / 2
            y: 56
        }
    }

    Repeater {
        model: scene.mode === "center" ? [0] : []
        BroadcastCenter {
            objectName: "center"
            width: scene.width
            height: scene.height
            items: scene.entries(scene.count)
            l10n: scene.appL10n ? scene.appL10n : stub
            rtl: scene.rtl
        }
    }
}
