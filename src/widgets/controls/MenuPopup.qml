import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// The frame of every pop-up menu and panel of the chrome: the panel colour, rounded corners and
// a 1 px border, faded in. Its owner places it and fills it.
Popup {
    id: menu

    property real frameRadius: Theme.menuRadius
    property color borderColor: Theme.menuBorder

    function toggle() {
        if (visible)
            close();
        else
            open();
    }

    padding: 0
    topPadding: 6
    bottomPadding: 6
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.menuFadeDuration
            easing.type: Easing.OutQuad
        }
    }
    background: Rectangle {
        color: Theme.panel
        radius: menu.frameRadius
        border.width: 1
        border.color: menu.borderColor
    }
}
