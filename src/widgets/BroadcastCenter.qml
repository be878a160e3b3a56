pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The notification center: a panel over the whole screen listing the inbox, newest first, with
// a delete button per entry, clear-all and close. It keeps no state of its own.
//
// Placed by the player screen above every other layer, filling it, while the screen's
// `centerOpen` is true (it is made when opened and removed when closed):
//   BroadcastCenter {
//       anchors.fill: parent
//       items: st.announcements.inbox    // the screen's _inbox, in inbox order
//       l10n: VeltrixApp.l10n
//       rtl: VeltrixApp.rtl
//       onOpenUrl: url => st._openExternalUrl(url)
//       onDeleteRequested: id => st._deleteBroadcast(id)
//       onClearAll: st._clearBroadcasts()
//       onClose: st._toggleBroadcastCenter()
//   }
// Laid out in the direction `rtl` gives (the delete buttons stand on the left in Arabic).
Item {
    id: center

    // The inbox: the screen's list model (one row per announcement, its `announcement` role in
    // the form BroadcastCard takes), or an array of such announcements.
    required property var items
    required property var l10n
    required property bool rtl

    signal openUrl(string url)
    // "delete" cannot name a QML signal.
    signal deleteRequested(string id)
    signal clearAll
    signal close

    readonly property int entryCount: Array.isArray(items) ? items.length
                                                           : items ? items.count : 0
    readonly property color accent: Theme.accent
    readonly property int margin: 12
    readonly property int headerHeight: 60
    readonly property int listPadding: 14
    readonly property int roundButtonSize: 34

    function tr(key: string): string {
        return l10n ? l10n.t(key) : key;
    }

    LayoutMirroring.enabled: rtl
    LayoutMirroring.childrenInherit: true

    // The scrim: takes every click, hover and wheel turn; a click closes the center.
    Rectangle {
        objectName: "centerScrim"
        anchors.fill: parent
        color: Theme.scrim

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onClicked: center.close()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Item {
        id: panel
        objectName: "centerPanel"
        width: Math.max(0, Math.min(560, center.width - 2 * center.margin))
        height: Math.min(center.height - 2 * center.margin,
                         center.headerHeight + 1 + body.contentHeight)
        x: (center.width - width) / 2
        y: center.margin

        // Clicks inside the panel do not reach the scrim.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        SoftGlow {
            anchors.fill: parent
            anchors.topMargin: 10
            anchors.bottomMargin: -10
            glowRadius: Theme.dialogShadowRadius
            spread: 0.1
            cornerRadius: Theme.centerRadius + glowRadius
            color: Theme.dialogShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.centerRadius
            color: Theme.centerFill
            border.width: 1
            border.color: Theme.panelBorder
        }

        Item {
            id: header
            width: parent.width
            height: center.headerHeight

            Row {
                id: heading
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "campaign"
                    size: 22
                    color: center.accent
                    mirror: center.rtl
                }
                Text {
                    objectName: "centerTitle"
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth,
                                    header.width - 20 - 22 - heading.spacing - actions.width - 28)
                    text: center.tr("notifications")
                    elide: Text.ElideRight
                    color: Theme.text
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.dialogTitleSize
                    font.weight: Font.Bold
                }
            }

            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Item {
                    id: clearAll
                    objectName: "clearAllButton"
                    visible: center.entryCount > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: clearRow.implicitWidth + 24
                    height: 30

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: clearArea.containsMouse
                               ? Theme.clearAllHover
                               : Theme.noFill
                        border.width: 1
                        border.color: Theme.clearAllBorder
                        Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
                    }
                    Row {
                        id: clearRow
                        anchors.centerIn: parent
                        spacing: 6

                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "cleaning_services"
                            size: 16
                            color: center.accent
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: center.tr("clearAll")
                            color: center.accent
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.clearAllSize
                            font.weight: Font.Bold
                        }
                    }
                    MouseArea {
                        id: clearArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: center.clearAll()
                    }
                }

                IconButton {
                    objectName: "centerCloseButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: center.roundButtonSize
                    height: center.roundButtonSize
                    cornerRadius: width / 2
                    restFill: Theme.noFill
                    hoverFill: Theme.roundButtonHover
                    iconName: "close"
                    iconSize: 19
                    tip: center.tr("close")
                    onTapped: center.close()
                }
            }
        }

        Rectangle {
            id: separator
            y: header.height
            width: parent.width
            height: 1
            color: Theme.separator
        }

        Item {
            id: body
            y: separator.y + separator.height
            width: parent.width
            height: panel.height - y

            readonly property real contentHeight: center.entryCount === 0
                                                  ? emptyState.implicitHeight + 64
                                                  : list.height + 2 * center.listPadding

            Column {
                id: emptyState
                objectName: "centerEmpty"
                visible: center.entryCount === 0
                anchors.centerIn: parent
                width: parent.width - 40
                spacing: 14

                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "notifications_none"
                    size: 46
                    color: Theme.emptyIcon
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: center.tr("noNotifications")
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.muted
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.centerEmptySize
                }
            }

            Flickable {
                id: flick
                objectName: "centerList"
                visible: center.entryCount > 0
                anchors.fill: parent
                anchors.bottomMargin: 4
                clip: true
                contentWidth: width
                contentHeight: list.height + 2 * center.listPadding
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded
                                                               : ScrollBar.AlwaysOff
                }

                Column {
                    id: list
                    x: center.listPadding
                    y: center.listPadding
                    width: flick.width - 2 * center.listPadding
                    spacing: 12

                    Repeater {
                        model: center.items

                        Row {
                            id: entry
                            objectName: "centerEntry"
                            required property var model
                            // A row of the screen's model, or an element of an array.
                            readonly property var modelData: model.announcement !== undefined
                                                             ? model.announcement
                                                             : model.modelData
                            width: list.width
                            spacing: 8

                            BroadcastCard {
                                objectName: "centerCard"
                                announcement: entry.modelData
                                fill: true
                                maxWidth: entry.width - entry.spacing - center.roundButtonSize
                                onOpenUrlRequested: url => center.openUrl(url)
                            }
                            // On a faint disc even when not hovered.
                            IconButton {
                                objectName: "deleteButton"
                                width: center.roundButtonSize
                                height: center.roundButtonSize
                                cornerRadius: width / 2
                                restFill: Theme.roundButtonFill
                                hoverFill: Theme.roundButtonHover
                                borderWidth: 1
                                borderColor: Theme.roundButtonBorder
                                iconName: "delete"
                                iconSize: 19
                                tip: center.tr("delete")
                                onTapped: center.deleteRequested(String(entry.modelData.id))
                            }
                        }
                    }
                }
            }
        }
    }

}
