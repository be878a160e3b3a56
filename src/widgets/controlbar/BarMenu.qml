import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// A menu or panel of the control bar: it opens from its owner's end edge, just above it, and
// lays out the entries declared in it in one column.
MenuPopup {
    id: frame

    property bool rtl
    property real menuWidth: 200
    // Told which menu of the bar is open (its `openMenu`), so that the screen keeps the bar shown.
    property var tracker: null

    width: menuWidth
    margins: 8
    x: rtl ? 0 : (parent ? parent.width - width : 0)
    y: -height - 10
    // A press outside only closes the menu, also on its own button: it reaches neither
    // the picture nor another control. Nothing is dimmed.
    modal: true
    dim: false
    onVisibleChanged: {
        if (!tracker)
            return;
        if (visible)
            tracker.openMenu = frame;
        else if (tracker.openMenu === frame)
            tracker.openMenu = null;
    }

    contentItem: Column {
        LayoutMirroring.enabled: frame.rtl
        LayoutMirroring.childrenInherit: true
    }
}
