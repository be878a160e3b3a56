pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The speed panel: the rate shown, a slider from 0.1 to 5.0 and the preset chips.
Item {
    id: sp
    property list<real> rates
    property string title
    // The rate shown while the panel is open; it follows the panel's own controls only.
    property real r: 1.0
    signal rateChosen(real r)

    function set(v: real) {
        const clamped = Math.max(0.1, Math.min(5.0, v));
        r = Math.round(clamped * 100) / 100;
        rateChosen(r);
    }

    implicitHeight: spColumn.implicitHeight + 12 + 14

    Column {
        id: spColumn
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 8

        Item {
            width: parent.width
            height: 30
            Icon {
                id: spIcon
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                name: "speed"
                size: 16
                color: Theme.accent
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: spIcon.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: sp.title
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodyFontSize
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "speedValue"
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: Format.rateLabel(sp.r)
                color: Theme.accent
                font.family: Theme.fontFamily
                font.pixelSize: Theme.rateFontSize
                font.bold: true
            }
        }

        Slider {
            id: speedSlider
            objectName: "speedSlider"
            width: parent.width
            height: 28
            from: 0.1
            to: 5.0
            stepSize: 0.1
            snapMode: Slider.SnapAlways
            padding: 7
            value: sp.r
            focusPolicy: Qt.NoFocus
            onMoved: sp.set(value)

            background: Item {
                x: speedSlider.leftPadding
                y: speedSlider.topPadding + (speedSlider.availableHeight - height) / 2
                width: speedSlider.availableWidth
                height: 4
                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Theme.outline
                }
                Rectangle {
                    width: speedSlider.handle.width / 2
                           + speedSlider.position * (parent.width - speedSlider.handle.width)
                    x: speedSlider.mirrored ? parent.width - width : 0
                    height: parent.height
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0.0; color: Theme.accent }
                        GradientStop { position: 1.0; color: Theme.accentLight }
                    }
                }
            }
            handle: Rectangle {
                x: speedSlider.leftPadding + speedSlider.visualPosition * (speedSlider.availableWidth - width)
                y: speedSlider.topPadding + (speedSlider.availableHeight - height) / 2
                width: 14
                height: 14
                radius: width / 2
                color: Theme.sliderKnob
                border.width: 2
                border.color: Theme.accent
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }

        Flow {
            width: parent.width
            spacing: 6
            Repeater {
                model: sp.rates
                delegate: PresetChip {
                    required property real modelData
                    objectName: "speedChip_" + modelData
                    label: Format.rateLabel(modelData)
                    selected: Math.abs(modelData - sp.r) < 0.001
                    onTapped: sp.set(modelData)
                }
            }
        }
    }

    // One preset rate; highlighted while it is the rate shown.
    component PresetChip: Rectangle {
        id: chip
        property string label
        property bool selected: false
        signal tapped

        implicitWidth: Math.max(40, chipText.implicitWidth + 20)
        implicitHeight: 28
        radius: Theme.chipRadius
        color: selected ? Theme.accentTint : chipArea.containsMouse ? Theme.chipHover : Theme.insetFill
        border.width: 1
        border.color: selected ? Theme.chipSelectedBorder : Theme.outline
        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }

        Text {
            id: chipText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: chip.label
            color: chip.selected ? Theme.accent : Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: Theme.smallFontSize
            font.bold: true
        }
        MouseArea {
            id: chipArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: chip.tapped()
        }
    }
}
