pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Veltrix

// A menu of the title bar: a column of rows built from plain entry objects, kind ("item",
// "divider" or "submenu"), icon, label, cmd and arg (the command run), enabled, items (of a
// submenu). A menu taller than the window scrolls.
MenuPopup {
    id: menu

    property var entries: []
    property bool rtl
    property real menuWidth: 220
    // The row of the menu beneath that this menu was opened from.
    property Item opener: null
    // The menu that opens beside this one: the row it was opened from stays highlighted.
    property var besideMenu: null
    signal entryChosen(string cmd, string arg)
    signal submenuChosen(Item row, var items)

    width: menuWidth
    // The height of the window, which a long menu does not outgrow.
    property real windowHeight: 0
    height: Math.min(implicitHeight, windowHeight > 0 ? windowHeight : implicitHeight)
    // Kept inside the window.
    margins: 0
    borderColor: Theme.outline

    // One pointer area over all rows: it tracks the row under the pointer itself, which
    // stays right while a second menu opens over the window. The menu takes the size of this
    // one child.
    Flickable {
        anchors.fill: parent
        implicitWidth: menu.menuWidth
        implicitHeight: rows.implicitHeight
        contentWidth: width
        contentHeight: rows.implicitHeight
        clip: contentHeight > height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: rows
            width: parent.width
            LayoutMirroring.enabled: menu.rtl
            LayoutMirroring.childrenInherit: true
            Repeater {
                model: menu.entries
                delegate: MenuRow {
                    id: entryRow
                    rtl: menu.rtl
                    // Under the pointer, or the opener of the submenu standing beside it.
                    highlighted: (rowsArea.containsMouse && rowsArea.hoveredEntry === entryRow)
                                 || (!!menu.besideMenu && menu.besideMenu.visible
                                     && menu.besideMenu.opener === entryRow)
                    onChosen: (cmd, arg) => menu.entryChosen(cmd, arg)
                    onOpenSubmenu: (opener, items) => menu.submenuChosen(opener, items)
                }
            }
        }
        MouseArea {
            id: rowsArea
            anchors.fill: rows
            hoverEnabled: true
            // The entry under the pointer, or null.
            readonly property var hoveredEntry: rows.childAt(mouseX, mouseY)
            cursorShape: hoveredEntry && hoveredEntry.isEnabled && !hoveredEntry.isDivider
                         ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: {
                if (rowsArea.hoveredEntry)
                    rowsArea.hoveredEntry.activate();
            }
        }
    }
}
