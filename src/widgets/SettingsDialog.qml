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
            IconButton {
                id: headerClose
                objectName: "headerClose"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                iconName: "close"
                iconSize: 20
                cornerRadius: Theme.settingsCloseRadius
                hoverFill: Theme.hoverWash
                onTapped: dialog.close()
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

                ScreenshotSettings {
                    width: parent.width
                    l10n: dialog.l10n
                    rtl: dialog.rtl
                    folder: dialog._dir
                    onBrowseRequested: dialog.browseRequested()
                    onShowFolderRequested: dialog.showShotDirRequested()
                }
                Item { width: 1; height: 26 }
                PlaybackSettings {
                    width: parent.width
                    l10n: dialog.l10n
                    hwAccel: dialog._hwAccel
                    engineBusy: dialog.engineBusy
                    onHwAccelToggled: on => {
                        dialog._hwAccel = on;
                        dialog.hwAccelToggled(on);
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
            SettingsButton {
                objectName: "resetButton"
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                iconName: "restart_alt"
                label: dialog.tr("resetAll")
                onTapped: dialog._resetAll()
            }
            IconButton {
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                label: dialog.tr("close")
                labelColor: Theme.accent
                labelSize: Theme.textButtonSize
                labelWeight: Font.Bold
                cornerRadius: Theme.textButtonRadius
                restFill: Theme.textButtonHoverNone
                hoverFill: Theme.textButtonHover
                onTapped: dialog.close()
            }
        }
    }
}
