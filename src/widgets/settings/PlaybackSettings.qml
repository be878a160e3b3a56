import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The playback part of the settings dialog: the hardware decoding switch, which waits while
// the engine is being rebuilt.
Column {
    id: section

    required property var l10n
    required property bool hwAccel
    required property bool engineBusy

    signal hwAccelToggled(bool on)

    function tr(key: string): string {
        return section.l10n ? section.l10n.t(key) : key;
    }

    SettingsSectionTitle {
        iconName: "play_circle"
        text: section.tr("playback")
    }
    Item { width: 1; height: 14 }

    Rectangle {
        id: hwRow
        width: parent.width
        height: Math.max(hwTexts.implicitHeight, hwSwitch.height) + 28
        radius: Theme.settingsRowRadius
        color: Theme.insetFill
        border.width: 1
        border.color: Theme.outline

        Column {
            id: hwTexts
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.right: hwSwitch.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: section.tr("hwAccel")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.settingNameSize
                font.weight: Font.DemiBold
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: section.tr("hwAccelHint")
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: Theme.muted
                font.family: Theme.fontFamily
                font.pixelSize: Theme.settingsHintSize
                lineHeight: 1.2
            }
        }
        Switch {
            id: hwSwitch
            objectName: "hwSwitch"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            padding: 0
            implicitWidth: 42
            implicitHeight: 24
            checked: section.hwAccel
            enabled: !section.engineBusy
            onToggled: section.hwAccelToggled(checked)
            HoverHandler { cursorShape: hwSwitch.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

            indicator: Rectangle {
                implicitWidth: 42
                implicitHeight: 24
                radius: Theme.switchRadius
                opacity: hwSwitch.enabled ? 1 : 0.5
                color: hwSwitch.checked ? Theme.accent : Theme.outline
                border.width: 1
                border.color: hwSwitch.checked ? Theme.accentLight : Theme.switchOffBorder
                Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
                Rectangle {
                    width: 18
                    height: 18
                    radius: Theme.switchKnobRadius
                    y: 3
                    x: 3 + hwSwitch.visualPosition * (parent.width - width - 6)
                    color: Theme.switchKnob
                    Behavior on x { NumberAnimation { duration: Theme.hoverMs; easing.type: Easing.OutQuad } }
                }
            }
            contentItem: Item {}
        }
    }
}
