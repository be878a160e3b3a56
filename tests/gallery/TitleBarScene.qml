import QtQuick
import Veltrix

// The title bar over a stand-in picture, for the gallery. The runner sets the properties
// below before each shot.
Rectangle {
    id: scene

    property string lang: "en"
    property bool keyHeld: false
    property int unread: 0
    property string title: "Big Buck Bunny (2008) 1080p.mkv"
    property int recentCount: 12
    // The program's localizations, set by the runner.
    property QtObject appL10n: null

    color: "#0D0D1A"
    LayoutMirroring.enabled: lang === "ar"
    LayoutMirroring.childrenInherit: true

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
        y: parent.height * 0.1
        width: parent.height * 0.7
        height: width
        radius: width / 2
        color: "#E0B070"
        opacity: 0.55
    }

    PlayerTitleBar {
        objectName: "titleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: scene.title
        recent: {
            const list = [];
            for (let i = 1; i <= scene.recentCount; ++i)
                list.push(i % 2 === 0 ? "C:\\Users\\me\\Videos\\Episode " + i + ".mkv"
                                      : "/home/me/Videos/Holiday clip " + i + ".mp4");
            return list;
        }
        l10n: scene.appL10n
        unread: scene.unread
        keyHeld: scene.keyHeld
        rtl: scene.lang === "ar"
    }
}
