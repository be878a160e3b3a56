pragma ComponentBehavior: Bound

import QtQuick
import Veltrix

// The layer of transient messages over the whole window. It shows at most one toast: a new one
// replaces the visible one at once, and each stays for its own full display time. Toasts take
// no pointer or keyboard input.
Item {
    id: layer

    // How long a toast stays, counted from its own show().
    readonly property int displayMs: Theme.toastDisplayMs
    // The visible toast, or null.
    property Item current: null

    function show(message: string, success: bool, rtl: bool) {
        dismiss();
        current = toastComponent.createObject(layer, {
            message: message,
            success: success,
            rtl: rtl
        });
        removal.restart();
    }

    function dismiss() {
        removal.stop();
        if (current) {
            // Gone from the screen now; the object is freed later by the engine.
            current.visible = false;
            current.destroy();
            current = null;
        }
    }

    anchors.fill: parent
    enabled: false

    Timer {
        id: removal
        interval: layer.displayMs
        onTriggered: layer.dismiss()
    }

    Component {
        id: toastComponent
        ToastView {}
    }

    component ToastView: Item {
        id: toast
        objectName: "toast"
        required property string message
        required property bool success
        required property bool rtl
        // Runs from 0 to 1 once when the toast appears.
        property real entrance: 0
        readonly property int maxWidth: 380

        x: rtl ? 20 : (parent ? parent.width - width - 20 : 0)
        y: 64
        width: Math.min(maxWidth, content.implicitWidth + 32)
        height: content.height + 24
        opacity: fadeCurve.value
        transform: Translate { y: -0.25 * toast.height * (1 - slideCurve.value) }

        LayoutMirroring.enabled: rtl
        LayoutMirroring.childrenInherit: true

        // Eased copies of the entrance progress: the fade eases out, the slide eases out cubically.
        QtObject {
            id: fadeCurve
            property real value: 0
        }
        QtObject {
            id: slideCurve
            property real value: 0
        }
        ParallelAnimation {
            running: true
            NumberAnimation { target: fadeCurve; property: "value"; from: 0; to: 1; duration: Theme.toastEntranceMs; easing.type: Easing.OutQuad }
            NumberAnimation { target: slideCurve; property: "value"; from: 0; to: 1; duration: Theme.toastEntranceMs; easing.type: Easing.OutCubic }
        }

        SoftGlow {
            anchors.fill: panel
            anchors.topMargin: 6
            anchors.bottomMargin: -6
            anchors.leftMargin: 2
            anchors.rightMargin: 2
            glowRadius: Theme.toastShadowRadius
            spread: 0.1
            cornerRadius: Theme.toastRadius + glowRadius
            color: Theme.toastShadow
        }
        Rectangle {
            id: panel
            anchors.fill: parent
            radius: Theme.toastRadius
            color: Theme.panel
            border.width: 1
            border.color: Theme.outline
        }

        Row {
            id: content
            x: 16
            y: 12
            spacing: 10
            readonly property real textRoom: toast.maxWidth - 32 - 20 - spacing

            Icon {
                objectName: "toastIcon"
                name: toast.success ? "check_circle-fill" : "error-fill"
                size: 20
                color: toast.success ? Theme.teal : Theme.accent
                y: Math.max(0, Math.min(2, (label.height - height) / 2))
            }
            Text {
                id: label
                objectName: "toastText"
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, content.textRoom)
                text: toast.message
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
                color: Theme.text
                font.family: Theme.fontFamily
                font.pixelSize: Theme.toastTextSize
                font.weight: Font.Medium
                lineHeight: 1.15
            }
        }
    }
}
