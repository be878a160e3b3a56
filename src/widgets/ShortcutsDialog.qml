pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veltrix

// The modal list of keyboard shortcuts in four groups: each a key cap and what it does. A
// listing only; the keys themselves are handled by the screen. It centres itself in the window,
// 20 px from its edges, at most 720 × 640; from a body 560 px wide the groups stand in two
// columns.
//
// The player screen makes one when st.shortcutsRequested() arrives, passing:
//   l10n   the screen's localizations (VeltrixApp.l10n)
//   rtl    the interface reads right to left
// then calls open(), and destroys it on closed().
Popup {
    id: dialog

    required property var l10n
    required property bool rtl

    // Key cap texts are the same in every language.
    readonly property var _listing: [
        ["grpPlayback", [["Space", "playPause"], ["← / →", "seek10"], ["0 – 9", "sections"],
                         ["[ / ]", "speed"], ["L", "loop"], ["N", "next"], ["P", "previous"]]],
        ["grpAudio", [["↑ / ↓", "volume"], ["M", "mute"], ["V", "cycleSubtitle"],
                      ["B", "cycleAudio"]]],
        ["grpView", [["F", "fullscreen"], ["Esc", "exitFs"], ["S", "screenshot"]]],
        ["grpApp", [["Ctrl + O", "openFile"], ["Ctrl + L", "playlist"],
                    ["Ctrl + N", "notifications"], ["Ctrl + S", "settings"],
                    ["Ctrl + 0", "shortcutsLabel"], ["Ctrl + M", "minimize"],
                    ["Ctrl + ↑", "maximize"], ["Ctrl + W", "close"]]]
    ]

    // The listing in the dialog's language: [{title, rows: [{keys, label}]}].
    readonly property var groups: dialog._listing.map(group => ({
        title: dialog.tr(group[0]),
        rows: group[1].map(row => ({ keys: row[0], label: dialog.tr(row[1]) }))
    }))
    readonly property real bodyWidth: body.width - 36
    readonly property bool twoColumns: bodyWidth >= 560

    function tr(key: string): string {
        return dialog.l10n ? dialog.l10n.t(key) : key;
    }

    readonly property real _hostWidth: parent ? parent.width : 720
    readonly property real _hostHeight: parent ? parent.height : 640

    objectName: "shortcutsDialog"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 0
    width: Math.max(0, Math.min(720, _hostWidth - 40))
    height: Math.max(0, Math.min(640, _hostHeight - 40, header.height + 1 + 14 + 18 + columns.height))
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
            glowRadius: Theme.shortcutsGlowRadius
            spread: 0.08
            cornerRadius: Theme.shortcutsRadius + glowRadius
            color: Theme.shortcutsGlow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.shortcutsRadius
            border.width: 1
            border.color: Theme.shortcutsBorder
            gradient: Gradient {
                orientation: Gradient.Vertical
                GradientStop { position: 0.0; color: Theme.shortcutsTop }
                GradientStop { position: 1.0; color: Theme.shortcutsBottom }
            }
        }
        // The diagonal of the panel's gradient: a faint light from the top start corner.
        Rectangle {
            anchors.fill: parent
            anchors.margins: 1
            radius: Theme.shortcutsRadius - 1
            opacity: 0.5
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: Theme.shortcutsSheen }
                GradientStop { position: 1.0; color: Theme.shortcutsSheenEnd }
            }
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
            height: 66

            Rectangle {
                id: tile
                anchors.left: parent.left
                anchors.leftMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                radius: Theme.headerTileRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Theme.accent }
                    GradientStop { position: 1.0; color: Theme.accentLight }
                }
                Icon {
                    anchors.centerIn: parent
                    name: "keyboard"
                    size: 20
                    color: Theme.labelOnAccent
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: tile.right
                anchors.leftMargin: 12
                anchors.right: closeButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.tr("keyboardShortcuts")
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.dialogTitleSize
                font.weight: Font.ExtraBold
            }
            Item {
                id: closeButton
                objectName: "headerClose"
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.roundCloseRadius
                    color: closeArea.containsMouse ? Theme.hoverWash : Theme.hoverWashNone
                    Behavior on color { ColorAnimation { duration: Theme.hoverMs } }
                }
                Icon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 20
                    color: closeArea.containsMouse ? Theme.text : Theme.muted
                }
                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.close()
                }
                ToolTip {
                    id: closeTip
                    visible: closeArea.containsMouse
                    delay: 600
                    text: dialog.tr("close")
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: closeTip.text
                        color: Theme.text
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.tooltipTextSize
                    }
                    background: Rectangle {
                        color: Theme.panel
                        radius: Theme.tooltipRadius
                        border.width: 1
                        border.color: Theme.outline
                    }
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
            objectName: "shortcutsBody"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            clip: true
            contentWidth: width
            contentHeight: columns.height + 14 + 18
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ThinScrollBar {}

            Item {
                id: columns
                x: 18
                y: 14
                width: dialog.bodyWidth
                height: dialog.twoColumns ? Math.max(firstColumn.implicitHeight, secondColumn.implicitHeight)
                                          : firstColumn.implicitHeight

                GroupColumn {
                    id: firstColumn
                    objectName: "firstColumn"
                    anchors.left: parent.left
                    width: dialog.twoColumns ? (parent.width - 26) / 2 : parent.width
                    groups: dialog.twoColumns ? dialog.groups.slice(0, 2) : dialog.groups
                }
                GroupColumn {
                    id: secondColumn
                    objectName: "secondColumn"
                    anchors.right: parent.right
                    visible: dialog.twoColumns
                    width: (parent.width - 26) / 2
                    groups: dialog.twoColumns ? dialog.groups.slice(2) : []
                }
            }
        }
    }

    // ---- private views -------------------------------------------------------------------

    component GroupColumn: Column {
        id: column
        property var groups: []
        Repeater {
            model: column.groups
            delegate: Column {
                id: group
                required property var modelData
                width: column.width

                GroupTitle {
                    width: group.width
                    title: group.modelData.title
                }
                Item { width: 1; height: 8 }
                Repeater {
                    model: group.modelData.rows
                    delegate: ShortcutRow {
                        required property var modelData
                        width: group.width
                        keys: modelData.keys
                        label: modelData.label
                    }
                }
                Item { width: 1; height: 18 }
            }
        }
    }

    component GroupTitle: Item {
        id: groupTitle
        property string title
        implicitHeight: Math.max(14, titleText.implicitHeight)
        height: implicitHeight

        Rectangle {
            id: bar
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: 14
            radius: Theme.groupBarRadius
            gradient: Gradient {
                GradientStop { position: 0.0; color: Theme.accent }
                GradientStop { position: 1.0; color: Theme.accentLight }
            }
        }
        Text {
            id: titleText
            objectName: "groupTitle"
            textFormat: Text.PlainText
            anchors.left: bar.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            // The same upper case in every locale: Turkish "ı" and "i" both become "I".
            text: groupTitle.title.toUpperCase()
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            color: Theme.accent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.groupTitleSize
            font.weight: Font.ExtraBold
            font.letterSpacing: 0.8
        }
    }

    component ShortcutRow: Item {
        id: row
        property string keys
        property string label
        implicitHeight: Math.max(cap.y + cap.height, labelText.y + labelText.height) + 4
        height: implicitHeight

        KeyCap {
            id: cap
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.topMargin: 4
            keys: row.keys
        }
        // The label's first line reads on the key cap's line; a long label wraps below it.
        Text {
            id: labelText
            objectName: "shortcutLabel"
            textFormat: Text.PlainText
            anchors.left: cap.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.baseline: cap.baseline
            text: row.label
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: Theme.shortcutLabel
            font.family: Theme.fontFamily
            font.pixelSize: Theme.shortcutLabelSize
            lineHeight: 1.3
        }
    }

    component KeyCap: Item {
        id: keyCap
        property string keys
        width: Math.max(86, capText.implicitWidth + 22)
        height: capText.implicitHeight + 12
        baselineOffset: capText.y + capText.baselineOffset

        SoftGlow {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            glowRadius: Theme.keyCapShadowRadius
            spread: 0.1
            cornerRadius: Theme.keyCapRadius + glowRadius
            color: Theme.keyCapShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.keyCapRadius
            color: Theme.insetFill
            border.width: 1
            border.color: Theme.keyCapBorder
        }
        Text {
            id: capText
            objectName: "keyCap"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            // Left to right in every language: the mark gives the text a left-to-right start,
            // so "← / →" and "Ctrl + O" are not reordered in a right-to-left layout.
            text: "\u200E" + keyCap.keys
            color: Theme.teal
            font.family: Theme.fontFamily
            font.pixelSize: Theme.keyCapSize
            font.bold: true
            font.letterSpacing: 0.3
        }
    }
}
