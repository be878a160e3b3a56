import QtQuick
import Veltrix

// The screenshot part of the settings dialog: the folder shots go to, with a button to pick
// another and one to show it, and how the files are named.
Column {
    id: section

    required property var l10n
    required property bool rtl
    required property string folder

    signal browseRequested
    signal showFolderRequested

    function tr(key: string): string {
        return section.l10n ? section.l10n.t(key) : key;
    }

    SettingsSectionTitle {
        iconName: "photo_camera"
        text: section.tr("screenshots")
    }
    Item { width: 1; height: 14 }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        text: section.tr("saveFolder")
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
                text: section.folder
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
            x: folderRow.stacked === section.rtl ? parent.width - width : 0
            y: folderRow.stacked ? folderBox.height + 8 : (folderBox.height - height) / 2
            spacing: 8

            SettingsButton {
                objectName: "browseButton"
                primary: true
                iconName: "folder_open"
                label: section.tr("browse")
                onTapped: section.browseRequested()
            }
            SettingsButton {
                objectName: "showFolderButton"
                iconName: "image"
                label: section.tr("showInFolder")
                onTapped: section.showFolderRequested()
            }
        }
    }
    Item { width: 1; height: 10 }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        text: section.tr("shotNaming")
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: Theme.settingsHintSize
    }
}
