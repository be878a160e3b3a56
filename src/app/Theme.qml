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

    // ---- controls, control bar and title bar ---------------------------------------------

    // Shades of the palette: white and accent at the opacity their role asks for.
    readonly property color white: "#FFFFFF"
    readonly property color clear: "#00FFFFFF"
    readonly property color hoverFaint: "#10FFFFFF"
    readonly property color hoverSoft: "#14FFFFFF"
    readonly property color hoverStrong: "#1AFFFFFF"
    readonly property color menuButtonHover: "#0FFFFFFF"
    readonly property color pressRipple: "#24FFFFFF"
    readonly property color activeFill: "#24E94560"
    readonly property color accentTint: "#2EE94560"
    readonly property color accentLine: "#59E94560"
    readonly property color menuBorder: "#4DE94560"
    readonly property color badgeBorder: "#80E94560"
    readonly property color accentGlow: "#66E94560"
    readonly property color thumbGlow: "#99E94560"
    readonly property color closeHover: "#E81123"
    readonly property color playIdle: "#2A2A50"
    readonly property color badgeShadow: "#99000000"
    readonly property color bubbleShadow: "#88000000"
    readonly property color panelShadow: "#77000000"
    readonly property color dialogDim: "#8C000000"
    // The bar's shade over the picture, and the glass of the control panel and the title band.
    readonly property color barShadeTop: "#0005050C"
    readonly property color barShadeBottom: "#6605050C"
    readonly property color panelGlassTop: "#6116162E"
    readonly property color panelGlassBottom: "#800D0D1A"
    readonly property color bandGlassTop: "#7316162E"
    readonly property color bandGlassBottom: "#1F0D0D1A"
    readonly property color bandShadowTop: "#1FE94560"
    readonly property color bandShadowBottom: "#00E94560"
    // Seek bar and speed presets.
    readonly property color bufferedBar: "#E644445A"
    readonly property color hoverMarker: "#B3FFFFFF"
    readonly property color chipIdle: "#13132A"
    readonly property color chipHover: "#1C1C3A"
    readonly property color chipSelectedBorder: "#B3E94560"
    readonly property color scrollThumb: "#55FFFFFF"
    readonly property color scrollThumbPressed: "#99FFFFFF"

    readonly property int hoverDuration: 150
    readonly property int menuFadeDuration: 120
    readonly property int thumbScaleDuration: 120
    readonly property int playMorphDuration: 200
    readonly property int scrollFadeDuration: 200
    readonly property int controlTipDelay: 600
    readonly property int titleTipDelay: 500

    readonly property real glowPanelRadius: 18
    readonly property real controlRadius: 10
    readonly property real menuRadius: 10
    readonly property real speedPanelRadius: 14
    readonly property real barButtonRadius: 8
    readonly property real chipRadius: 8
    readonly property real entryRadius: 6
    readonly property real tipRadius: 6
    readonly property real bubbleRadius: 6
    readonly property real badgeRadius: 5
    readonly property real rippleRadius: 4
    readonly property real countPillRadius: 7
    readonly property real seekBarRadius: 3
    readonly property real markerRadius: 2
    readonly property real pillRadius: 24
    readonly property real dialogRadius: 16
    readonly property real appIconRadius: 6
    readonly property real aboutIconRadius: 8

    readonly property int badgeFontSize: 10
    readonly property int bubbleFontSize: 11
    readonly property int smallFontSize: 12
    readonly property int bodyFontSize: 13
    readonly property int titleFontSize: 15
    readonly property int rateFontSize: 22
    readonly property int pillCountFontSize: 8
}
