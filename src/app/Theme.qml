pragma Singleton
import QtQuick

QtObject {
    readonly property color accent: "#E94560"
    readonly property color accentLight: "#FF6B8A"
    readonly property color teal: "#00C9A7"
    readonly property color background: "#0D0D1A"
    readonly property color panel: "#1A1A35"
    readonly property color outline: "#252545"
    readonly property color text: "#EEEEF5"
    readonly property color muted: "#7A7A9A"
    readonly property color disabled: "#44445A"
    readonly property string fontFamily: "Inter"
}
