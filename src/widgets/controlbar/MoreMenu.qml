import QtQuick
import Veltrix

// The "more" menu: repeat and screenshot when the compact row has no room for them, then the
// picture's fit and the screen lock. What it shows is fixed when it opens.
BarMenu {
    id: moreMenu

    property bool compact
    property bool loop
    // The fit entry's whole label, for example "Aspect ratio: Fit".
    property string fitText
    property string loopLabel
    property string screenshotLabel
    property string lockLabel
    signal toggleLoop
    signal screenshot
    signal cycleFit
    signal toggleLock

    property bool withRowExtras: false
    property bool loopOn: false
    property string fitLabel: ""

    // Wide enough for its longest entry, within reason.
    menuWidth: Math.min(320, Math.max(200, fitEntry.implicitWidth, lockEntry.implicitWidth,
                                      loopEntry.implicitWidth, shotEntry.implicitWidth))
    onAboutToShow: {
        withRowExtras = compact;
        loopOn = loop;
        fitLabel = fitText;
    }

    component MoreEntry: MenuEntry {
        property bool active: false
        iconSize: 17
        slotWidth: 17
        gap: 10
        startInset: 12
        endInset: 16
        fixedHeight: 42
        iconColor: active ? Theme.accent : Theme.muted
        labelColor: active ? Theme.accent : Theme.text
    }

    MoreEntry {
        id: loopEntry
        objectName: "moreEntry_loop"
        visible: moreMenu.withRowExtras
        iconName: "repeat"
        label: moreMenu.loopLabel
        active: moreMenu.loopOn
        onChosen: {
            moreMenu.close();
            moreMenu.toggleLoop();
        }
    }
    MoreEntry {
        id: shotEntry
        objectName: "moreEntry_screenshot"
        visible: moreMenu.withRowExtras
        iconName: "photo_camera"
        label: moreMenu.screenshotLabel
        onChosen: {
            moreMenu.close();
            moreMenu.screenshot();
        }
    }
    MoreEntry {
        id: fitEntry
        objectName: "moreEntry_fit"
        iconName: "aspect_ratio"
        label: moreMenu.fitLabel
        onChosen: {
            moreMenu.close();
            moreMenu.cycleFit();
        }
    }
    MoreEntry {
        id: lockEntry
        objectName: "moreEntry_lock"
        iconName: "lock_open"
        label: moreMenu.lockLabel
        onChosen: {
            moreMenu.close();
            moreMenu.toggleLock();
        }
    }
}
