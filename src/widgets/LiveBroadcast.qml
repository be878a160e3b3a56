pragma ComponentBehavior: Bound

import QtQuick
import Veltrix

// The live card: a new announcement shown over the video for a limited time, with a close
// button when the announcement allows it. It keeps no state beyond its entrance animation.
//
// Placed by the player screen near the top of the picture, horizontally centred, while the
// screen's `live` is set and neither the lock, the playlist drawer nor the notification center
// is up:
//   LiveBroadcast {
//       announcement: st.live            // the screen's _live
//       maxWidth: width - 24             // the screen's width less 24
//       onOpenUrl: url => st._openExternalUrl(url)
//       onDismiss: st._dismissLive()
//   }
// Each announcement gets a card of its own, so that every new one plays the entrance again:
// the screen makes it through a Repeater whose model is [st.live.id] (or recreates it whenever
// the id changes), never by reassigning `announcement` on a standing card.
//
// The card itself follows the ambient reading direction; the close button stays at the
// top-right corner in every direction.
Item {
    id: live

    required property var announcement
    required property real maxWidth

    signal openUrl(string url)
    signal dismiss

    readonly property bool dismissible: announcement ? announcement.dismissible !== false : true
    // Runs from 0 to 1 once, when the card appears.
    property real entrance

    width: card.width
    height: card.height
    opacity: entrance
    transform: Translate { y: -14 * (1 - live.entrance) }

    NumberAnimation on entrance {
        from: 0
        to: 1
        duration: Theme.liveEntranceMs
        easing.type: Easing.OutCubic
    }

    BroadcastCard {
        id: card
        objectName: "liveCard"
        announcement: live.announcement
        maxWidth: Math.max(200, Math.min(460, live.maxWidth))
        onOpenUrlRequested: url => live.openUrl(url)
    }

    Item {
        id: close
        objectName: "liveClose"
        visible: live.dismissible
        width: 26
        height: 26
        // Not anchored: anchors follow the reading direction, this corner does not.
        x: card.width - width + 8
        y: -8

        SoftGlow {
            anchors.fill: parent
            anchors.topMargin: 2
            anchors.bottomMargin: -2
            glowRadius: Theme.liveCloseShadowRadius
            spread: 0.1
            cornerRadius: width / 2 + glowRadius
            color: Theme.liveCloseShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: closeArea.containsMouse ? Theme.liveCloseHover : Theme.liveCloseFill
            border.width: 1
            border.color: Theme.liveCloseBorder
        }
        Icon {
            anchors.centerIn: parent
            name: "close"
            size: 15
            color: Theme.overVideo
        }
        MouseArea {
            id: closeArea
            // A little more than the circle, for an easier hit.
            anchors.fill: parent
            anchors.margins: -3
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: live.dismiss()
        }
    }
}
