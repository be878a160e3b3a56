import QtQuick
import Veltrix

// The speed button: the current rate as text; a tap opens or closes the speed panel.
Item {
    id: sb
    property real rate
    property list<real> rates
    property bool rtl
    property string title
    property string badge
    property bool showBadge: false
    property var tracker: null
    signal rateChosen(real r)

    implicitWidth: Math.max(46, sbText.implicitWidth + 16)
    implicitHeight: 38

    Rectangle {
        anchors.fill: parent
        radius: Theme.controlRadius
        color: sbArea.containsMouse ? Theme.hoverSoft : Theme.hoverWashNone
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
    }
    Text {
        id: sbText
        objectName: "speedLabel"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: Format.rateLabel(sb.rate)
        color: sb.rate === 1.0 ? Theme.muted : Theme.accent
        font.family: Theme.fontFamily
        font.pixelSize: Theme.bodyFontSize
        font.bold: true
    }
    MouseArea {
        id: sbArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: panelPopup.toggle()
    }
    Tip {
        visible: sbArea.containsMouse && !panelPopup.visible
        text: sb.title
    }
    KeyBadge {
        visible: sb.showBadge
        label: sb.badge
    }

    BarMenu {
        id: panelPopup
        objectName: "speedPanel"
        rtl: sb.rtl
        tracker: sb.tracker
        menuWidth: 264
        frameRadius: Theme.speedPanelRadius
        topPadding: 0
        bottomPadding: 0
        onAboutToShow: speedPanel.r = Math.max(0.1, Math.min(5.0, sb.rate))

        SpeedPanel {
            id: speedPanel
            width: 264
            rates: sb.rates
            title: sb.title
            onRateChosen: r => sb.rateChosen(r)
        }
    }
}