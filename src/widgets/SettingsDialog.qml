pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veltrix

// The modal settings dialog: the screenshot folder, hardware decoding and "Reset all
// settings". Every change is reported at once as a signal; the dialog keeps only what it
// shows. It centres itself in its parent (the screen), at most 540 × 620.
//
// The player screen makes one when st.settingsRequested(shotDir, hwAccel) arrives, passing:
//   l10n                 the screen's localizations (VeltrixApp.l10n)
//   rtl                  the interface reads right to left
//   shotDir, hwAccel     the two values of the signal (shown at first; not followed later)
//   engineBusy           st.reloading: the switch waits while the engine is being rebuilt,
//                        so that two rebuilds never run at once
//   onBrowseRequested        st.settingsBrowse(): the folder picker runs in the screen, which
//                            stores a chosen folder and answers with
//                            st.settingsShotDirPicked(folder) -> dialog.folderChosen(folder)
//   onShowShotDirRequested   st.settingsShowShotDir()
//   onHwAccelToggled(on)     st.settingsHwAccelChanged(on)
//   onResetAllRequested      st._resetAll() (the dialog has already closed itself)
// then calls open(), and destroys it on closed().
Popup {
    id: dialog

    required property var l10n
    required property bool rtl
    required property string shotDir
    required property bool hwAccel
    property bool engineBusy: false

    signal browseRequested
    signal showShotDirRequested
    signal hwAccelToggled(bool on)
    signal resetAllRequested

    // What the dialog shows; they start from the values given when it opens and then follow
    // the user's choices only.
    property string _dir
    property bool _hwAccel
    onAboutToShow: {
        dialog._dir = dialog.shotDir;
        dialog._hwAccel = dialog.hwAccel;
    }

    // The picker of the screen chose a folder (an empty one changes nothing).
    function folderChosen(folder: string) {
        if (folder.length > 0)
            dialog._dir = folder;
    }

    function tr(key: string): string {
        return dialog.l10n ? dialog.l10n.t(key) : key;
    }

    function _resetAll() {
        dialog.resetAllRequested();
        dialog.close();
    }

    readonly property real _chromeHeight: header.height + footer.height + 2
    readonly property real _hostWidth: parent ? parent.width : 540
    readonly property real _hostHeight: parent ? parent.height : 620

    objectName: "settingsDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: Math.min(540, _hostWidth - 32)
    height: Math.min(620, _hostHeight - 32, _chromeHeight + bodyColumn.implicitHeight + 40)
    anchors.centerIn: parent

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.dialogEnterMs; easing.type: Easing.OutQuad }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: Theme.dialogEnterMs; easing.type: Easing.OutQuad }
    }

    T.Overlay.modal: Rectangle {
        color: Theme.scrim
    }

    background: Item {
        SoftGlow {
            anchors.fill: parent
            glowRadius: Theme.dialogShadowRadius
            spread: 0.05
            cornerRadius: Theme.settingsRadius + glowRadius
            color: Theme.dialogShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.settingsRadius
            color: Theme.panel
            border.width: 1
            border.color: Theme.dialogBorder
        }
    }

    // The content, placed in the pop-up's own content item.
    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: dialog.rtl
        LayoutMirroring.childrenInherit: true

        // ---- header --------------------------------------------------------------------
        Item {
            id: header
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 56

            Icon {
                id: gear
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                name: "settings"
                size: 22
                color: Theme.accent
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: gear.right
                anchors.leftMargin: 10
                anchors.right: headerClose.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.tr("settings")
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.dialogTitleSize
                font.bold: true
            }
            Item {
                id: headerClose
                objectName: "headerClose"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.settingsCloseRadius
                    color: headerCloseArea.containsMouse ? Theme.hoverWash : Theme.hoverWashNone
                    Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
                }
                Icon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 20
                    color: headerCloseArea.containsMouse ? Theme.text : Theme.muted
                }
                MouseArea {
                    id: headerCloseArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.close()
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: Theme.outline
            }
        }

        // ---- body ----------------------------------------------------------------------
        Flickable {
            id: body
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: footer.top
            anchors.bottomMargin: 1
            clip: true
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight + 40
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Column {
                id: bodyColumn
                x: 20
                y: 20
                width: body.width - 40
                spacing: 0

                SectionTitle {
                    iconName: "photo_camera"
                    text: dialog.tr("screenshots")
                }
                Item { width: 1; height: 14 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: dialog.tr("saveFolder")
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.fieldLabelSize
                }
                Item { width: 1; height: 8 }

                // The folder box and its two buttons; in a narrow dialog the buttons go below.
                Item {
                    id: folderRow
                    readonly property bool stacked: width < 440
                    width: parent.width
                    height: stacked ? folderBox.height + 8 + folderButtons.height : folderBox.height

                    Rectangle {
                        id: folderBox
                        anchors.left: parent.left
                        width: folderRow.stacked ? parent.width : parent.width - folderButtons.width - 8
                        height: 38
                        radius: Theme.fieldRadius
                        color: Theme.insetFill
                        border.width: 1
                        border.color: Theme.outline

                        Text {
                            objectName: "folderText"
                            textFormat: Text.PlainText
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignLeft
                            text: dialog._dir
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: Theme.text
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.fieldTextSize
                        }
                    }
                    Row {
                        id: folderButtons
                        // At the far end beside the box, or at the start below it.
                        x: folderRow.stacked === dialog.rtl ? parent.width - width : 0
                        y: folderRow.stacked ? folderBox.height + 8 : (folderBox.height - height) / 2
                        spacing: 8

                        SmallBtn {
                            objectName: "browseButton"
                            primary: true
                            iconName: "folder_open"
                            label: dialog.tr("browse")
                            onTapped: dialog.browseRequested()
                        }
                        SmallBtn {
                            objectName: "showFolderButton"
                            iconName: "image"
                            label: dialog.tr("showInFolder")
                            onTapped: dialog.showShotDirRequested()
                        }
                    }
                }
                Item { width: 1; height: 10 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: dialog.tr("shotNaming")
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.settingsHintSize
                }
                Item { width: 1; height: 26 }

                SectionTitle {
                    iconName: "play_circle"
                    text: dialog.tr("playback")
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
                            text: dialog.tr("hwAccel")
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
                            text: dialog.tr("hwAccelHint")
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
                        checked: dialog._hwAccel
                        enabled: !dialog.engineBusy
                        onToggled: {
                            dialog._hwAccel = checked;
                            dialog.hwAccelToggled(checked);
                        }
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
        }

        // ---- footer --------------------------------------------------------------------
        Item {
            id: footer
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 62

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 1
                color: Theme.outline
            }
            SmallBtn {
                objectName: "resetButton"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                iconName: "restart_alt"
                label: dialog.tr("resetAll")
                onTapped: dialog._resetAll()
            }
            Item {
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: closeText.implicitWidth + 24
                height: 36
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.textButtonRadius
                    color: closeArea.containsMouse ? Theme.textButtonHover : Theme.textButtonHoverNone
                    Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
                }
                Text {
                    id: closeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: dialog.tr("close")
                    color: Theme.accent
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.textButtonSize
                    font.bold: true
                }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.close()
                }
            }
        }
    }

    // ---- private views -------------------------------------------------------------------

    component SectionTitle: Item {
        id: section
        property string iconName
        property string text
        width: parent ? parent.width : implicitWidth
        implicitWidth: 16 + 8 + sectionText.implicitWidth
        implicitHeight: Math.max(16, sectionText.implicitHeight)

        Icon {
            id: sectionIcon
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            name: section.iconName
            size: 16
            color: Theme.teal
        }
        Text {
            id: sectionText
            textFormat: Text.PlainText
            anchors.left: sectionIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: section.text
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.sectionTitleSize
            font.bold: true
        }
    }

    component SmallBtn: Item {
        id: small
        property string iconName
        property string label
        property bool primary: false
        readonly property bool hovered: smallArea.containsMouse
        signal tapped

        implicitWidth: smallRow.implicitWidth + 24
        implicitHeight: smallRow.implicitHeight + 20
        width: implicitWidth
        height: implicitHeight

        Rectangle {
            anchors.fill: parent
            radius: Theme.smallButtonRadius
            border.width: 1
            border.color: small.primary ? Theme.smallButtonEdge : Theme.outline
            color: small.hovered ? Theme.smallButtonHover : Theme.smallButtonFill
            visible: !small.primary
            Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.smallButtonRadius
            visible: small.primary
            border.width: 1
            border.color: Theme.smallButtonEdge
            opacity: small.hovered ? 0.9 : 1
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Theme.accent }
                GradientStop { position: 1.0; color: Theme.accentLight }
            }
        }
        Row {
            id: smallRow
            anchors.centerIn: parent
            spacing: 6
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                name: small.iconName
                size: 15
                color: small.primary ? Theme.labelOnAccent : Theme.text
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: small.label
                color: small.primary ? Theme.labelOnAccent : Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.smallButtonSize
                font.weight: Font.DemiBold
            }
        }
        MouseArea {
            id: smallArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: small.tapped()
        }
    }
}
