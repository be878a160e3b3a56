import QtQuick
import Veltrix

// One row of a title bar menu, built from a plain entry object: an entry, a submenu opener or
// a divider. The menu tracks the pointer over its rows and sets `highlighted`.
Item {
    id: row
    objectName: modelData.kind === "divider" ? "menuDivider" : "menuEntry"

    required property var modelData
    property bool rtl
    property bool highlighted: false
    readonly property string label: modelData.label
    readonly property bool isEnabled: modelData.enabled
    readonly property bool isDivider: modelData.kind === "divider"
    readonly property bool isSubmenu: modelData.kind === "submenu"
    signal chosen(string cmd, string arg)
    signal openSubmenu(Item row, var items)

    // Chooses the entry as a tap does.
    function activate() {
        if (!row.isEnabled || row.isDivider)
            return;
        if (row.isSubmenu)
            row.openSubmenu(row, row.modelData.items);
        else
            row.chosen(row.modelData.cmd, row.modelData.arg);
    }

    width: parent ? parent.width : 0
    height: isDivider ? divider.height : entry.height

    MenuDivider {
        id: divider
        visible: row.isDivider
    }
    MenuEntry {
        id: entry
        visible: !row.isDivider
        enabled: row.isEnabled
        ownPointer: false
        highlighted: row.highlighted
        iconName: row.modelData.icon
        label: row.label
        wrap: true
        chevron: row.isSubmenu
        mirrorChevron: row.rtl
    }
}
