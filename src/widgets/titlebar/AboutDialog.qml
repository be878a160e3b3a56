import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veltrix

// The About box: the program's icon, name and version, and a pill that opens its web site.
Dialog {
    id: about
    objectName: "aboutDialog"

    property bool rtl
    property string versionLabel
    property string websiteLabel
    property string closeLabel
    signal website

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.max(implicitWidth, 300)
    padding: 24
    topPadding: 20
    bottomPadding: 12
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    T.Overlay.modal: Rectangle { color: Theme.scrim }

    background: Rectangle {
        color: Theme.panel
        radius: Theme.dialogRadius
        border.width: 1
        border.color: Theme.outline
    }

    header: Item {
        implicitHeight: aboutTitle.implicitHeight + 24
        implicitWidth: aboutTitle.implicitWidth + 48
        LayoutMirroring.enabled: about.rtl
        LayoutMirroring.childrenInherit: true
        Row {
            id: aboutTitle
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.bottom: parent.bottom
            spacing: 10
            RoundedImage {
                width: 36
                height: 36
                radius: Theme.aboutIconRadius
                source: "qrc:/Veltrix/assets/icon.png"
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Veltrix Player"
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.titleFontSize
                font.bold: true
            }
        }
    }

    Column {
        spacing: 18
        LayoutMirroring.enabled: about.rtl
        LayoutMirroring.childrenInherit: true
        Text {
            objectName: "aboutVersion"
            textFormat: Text.PlainText
            text: about.versionLabel + "  " + Qt.application.version
            color: Theme.muted
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodyFontSize
        }
        Item {
            id: pill
            objectName: "websitePill"
            implicitWidth: pillRow.implicitWidth + 36
            implicitHeight: pillRow.implicitHeight + 20
            width: implicitWidth
            height: implicitHeight

            SoftGlow {
                anchors.fill: parent
                glowRadius: 7
                spread: 0.1
                cornerRadius: Theme.pillRadius + glowRadius
                color: Theme.accentGlow
            }
            Rectangle {
                anchors.fill: parent
                radius: Theme.pillRadius
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: Theme.accent }
                    GradientStop { position: 1.0; color: Theme.accentLight }
                }
            }
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 8
                Icon {
                    name: "public"
                    size: 18
                    color: Theme.labelOnAccent
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: about.websiteLabel
                    color: Theme.labelOnAccent
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodyFontSize
                    font.bold: true
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    about.close();
                    about.website();
                }
            }
        }
    }

    footer: Item {
        implicitHeight: 48
        LayoutMirroring.enabled: about.rtl
        LayoutMirroring.childrenInherit: true
        Text {
            objectName: "aboutClose"
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            padding: 8
            text: about.closeLabel
            color: Theme.accent
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodyFontSize
            font.weight: Font.DemiBold
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: about.close()
            }
        }
    }
}
