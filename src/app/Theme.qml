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

    // ---- The screen, its overlays, the dialogs, the toasts and the announcement views ----
    // The palette colour c with opacity a.
    function withAlpha(c: color, a: real): color {
        return Qt.rgba(c.r, c.g, c.b, a);
    }

    // The picture and what is drawn over it.
    readonly property color videoBackground: "black"
    readonly property color noFill: "transparent"
    readonly property color labelOnAccent: "white"
    readonly property color overVideo: "white"
    readonly property color subtitleBand: "#AA000000"
    readonly property color hudFill: "#B3000000"
    readonly property color hudBorder: "#1AFFFFFF"
    readonly property color hudTrack: "#33FFFFFF"
    readonly property color textShadow: "#CC000000"
    readonly property int textShadowRadius: 8
    readonly property color lockFill: "#80000000"
    readonly property color lockBorder: withAlpha(accent, 0.5)
    readonly property color replayGlow: withAlpha(accent, 0.4)
    readonly property color dropHighlight: withAlpha(accent, 0.75)
    readonly property color backdrop: "#73000000"
    readonly property int subtitleSize: 32
    readonly property int hudTextSize: 13
    readonly property int topTimeSize: 22
    readonly property int replayTextSize: 14
    readonly property int hudRadius: 14
    readonly property int levelBarRadius: 2
    readonly property int replayRadius: 30
    readonly property int replayGlowRadius: 10
    readonly property int controlBarSlideMs: 250
    readonly property int drawerSlideMs: 260
    readonly property int subtitleShiftMs: 100

    // The start of the program and the start screen without media.
    readonly property int splashEntranceMs: 650
    readonly property int rootCrossFadeMs: 450
    readonly property color veilTop: withAlpha(background, 0.72)
    readonly property color veilBottom: withAlpha(background, 0.88)
    readonly property color veilTopDragging: withAlpha(background, 0.55)
    readonly property color veilBottomDragging: withAlpha(background, 0.70)
    readonly property color logoGlow: withAlpha(accent, 0.45)
    readonly property color logoGlowDragging: withAlpha(accent, 0.7)
    readonly property int logoGlowRadius: 32
    readonly property int logoGlowRadiusDragging: 44
    readonly property color dropHintText: "#9E9EB8"
    readonly property color formatBadgeFill: "#14FFFFFF"
    readonly property int dropFrameRadius: 16
    readonly property int formatBadgeRadius: 6
    readonly property int programNameSize: 30
    readonly property int dropHintSize: 14
    readonly property int formatBadgeSize: 11
    readonly property int dropPulseMs: 2000
    readonly property int logoGlowMs: 200

    // Toasts.
    readonly property color toastShadow: "#88000000"
    readonly property int toastRadius: 12
    readonly property int toastShadowRadius: 12
    readonly property int toastTextSize: 13
    readonly property int toastEntranceMs: 260
    readonly property int toastDisplayMs: 2600

    // Modal panels: the dialogs and the notification center.
    readonly property color scrim: "#8C000000"
    readonly property color dialogShadow: "#99000000"
    readonly property color dialogBorder: withAlpha(accent, 0.3)
    readonly property color panelBorder: withAlpha(accent, 0.35)
    readonly property color separator: "#1AFFFFFF"
    readonly property color hoverWash: "#1AFFFFFF"
    readonly property color hoverWashNone: "#00FFFFFF"
    readonly property color scrollHandle: "#55FFFFFF"
    readonly property color scrollHandlePressed: "#99FFFFFF"
    readonly property color insetFill: "#13132A"
    readonly property int dialogTitleSize: 16
    readonly property int tooltipTextSize: 12
    readonly property int tooltipRadius: 6
    readonly property int scrollHandleRadius: 2
    readonly property int hoverMs: 150
    readonly property int dialogEnterMs: 150
    readonly property int scrollHandleFadeMs: 200
    readonly property int dialogShadowRadius: 24

    // The settings dialog.
    readonly property color switchOffBorder: "#34345A"
    readonly property color switchKnob: "white"
    readonly property color textButtonHover: withAlpha(accent, 0.12)
    readonly property color textButtonHoverNone: withAlpha(accent, 0)
    readonly property color smallButtonFill: "#1C1C3A"
    readonly property color smallButtonHover: "#2A2A50"
    readonly property color smallButtonEdge: "#33000000"
    readonly property int settingsRadius: 16
    readonly property int settingsCloseRadius: 8
    readonly property int fieldRadius: 8
    readonly property int settingsRowRadius: 10
    readonly property int switchRadius: 12
    readonly property int switchKnobRadius: 9
    readonly property int smallButtonRadius: 8
    readonly property int textButtonRadius: 8
    readonly property int sectionTitleSize: 14
    readonly property int fieldLabelSize: 12
    readonly property int fieldTextSize: 12
    readonly property int settingsHintSize: 11
    readonly property int settingNameSize: 13
    readonly property int textButtonSize: 13
    readonly property int smallButtonSize: 12

    // The shortcuts dialog.
    readonly property color shortcutsGlow: withAlpha(accent, 0.25)
    readonly property color shortcutsBorder: withAlpha(accent, 0.4)
    readonly property color shortcutsTop: "#FA1C1C3A"
    readonly property color shortcutsBottom: "#FA0D0D1A"
    readonly property color shortcutsSheen: "#1A2A2A50"
    readonly property color shortcutsSheenEnd: "#00000000"
    readonly property color shortcutLabel: "#C8C8DC"
    readonly property color keyCapShadow: "#66000000"
    readonly property color keyCapBorder: withAlpha(accent, 0.35)
    readonly property int shortcutsRadius: 20
    readonly property int shortcutsGlowRadius: 22
    readonly property int headerTileRadius: 10
    readonly property int roundCloseRadius: 16
    readonly property int groupBarRadius: 2
    readonly property int keyCapRadius: 8
    readonly property int keyCapShadowRadius: 4
    readonly property int groupTitleSize: 11
    readonly property int shortcutLabelSize: 13
    readonly property int keyCapSize: 12

    // The announcement cards and the notification center.
    readonly property color cardShadow: "#80000000"
    readonly property color cardTop: "#F521203F"
    readonly property color cardBottom: "#F50D0D1A"
    readonly property color pictureTileFill: "#1C1B33"
    readonly property color pictureTileBorder: "#1AFFFFFF"
    readonly property color cardTitle: "#F5F5FA"
    readonly property color cardBody: "#B7B3D1"
    readonly property color cardButtonFill: "#0AFFFFFF"
    readonly property color cardButtonRipple: "#33FFFFFF"
    readonly property color centerFill: "#F7121226"
    readonly property color emptyIcon: "#4D4D70"
    readonly property color clearAllHover: withAlpha(accent, 0.14)
    readonly property color clearAllBorder: withAlpha(accent, 0.6)
    readonly property color roundButtonHover: "#1FFFFFFF"
    readonly property color roundButtonFill: "#0DFFFFFF"
    readonly property color roundButtonBorder: "#14FFFFFF"
    readonly property color liveCloseFill: "#B8000000"
    readonly property color liveCloseHover: "#DD000000"
    readonly property color liveCloseBorder: "#40FFFFFF"
    readonly property color liveCloseShadow: "#66000000"
    readonly property int cardRadius: 20
    readonly property int cardShadowRadius: 16
    readonly property int cardGlowRadius: 18
    readonly property int pictureTileRadius: 16
    readonly property int pictureGlowRadius: 10
    readonly property int cardButtonRadius: 24
    readonly property int cardButtonGlowRadius: 8
    readonly property int centerRadius: 18
    readonly property int liveCloseShadowRadius: 5
    readonly property int cardTitleSize: 16
    readonly property int cardBodySize: 13
    readonly property int cardButtonSize: 13
    readonly property int centerEmptySize: 14
    readonly property int clearAllSize: 13
    readonly property int liveEntranceMs: 260

    // The playlist drawer and its entries.
    readonly property color drawerGlow: "#30E94560"
    readonly property color drawerTop: "#EE1A1A35"
    readonly property color drawerBottom: "#F50D0D1A"
    readonly property color drawerEdge: "#66E94560"
    readonly property color entryActiveGlow: "#40E94560"
    readonly property color entryActiveFill: "#1FE94560"
    readonly property color entryHover: "#0DFFFFFF"
    readonly property color entryActiveBorder: "#8CE94560"
    readonly property color nowPlayingVeil: "#59000000"
    readonly property color watchedTrack: "#73000000"
    readonly property int drawerEntryRadius: 12
    readonly property int drawerThumbRadius: 8
    readonly property int entryGlowRadius: 10
    readonly property int captionFontSize: 11
    readonly property int drawerScrollMs: 350

    // ---- controls, control bar and title bar ---------------------------------------------

    // Shades of the palette: white and accent at the opacity their role asks for.
    readonly property color sliderKnob: "#FFFFFF"
    readonly property color hoverFaint: "#10FFFFFF"
    readonly property color hoverSoft: "#14FFFFFF"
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
    readonly property color chipHover: "#1C1C3A"
    readonly property color chipSelectedBorder: "#B3E94560"

    readonly property int menuFadeDuration: 120
    readonly property int thumbScaleDuration: 120
    readonly property int playMorphDuration: 200
    readonly property int controlTipDelay: 600
    readonly property int titleTipDelay: 500

    readonly property real glowPanelRadius: 18
    readonly property real controlRadius: 10
    readonly property real menuRadius: 10
    readonly property real speedPanelRadius: 14
    readonly property real barButtonRadius: 8
    readonly property real chipRadius: 8
    readonly property real entryRadius: 6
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
