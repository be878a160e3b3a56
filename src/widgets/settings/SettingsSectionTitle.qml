import QtQuick
import Veltrix

// The heading of a part of the settings dialog: a teal icon and the name.
Item {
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
