pragma ComponentBehavior: Bound

import QtQuick
import Veltrix

// The subtitle or audio menu. The entries are taken from the tracks at the moment it opens.
BarMenu {
    id: tm

    property bool withOffAndLoad: false
    property string offLabel
    property string loadLabel
    property string trackWord
    property var sourceTracks: null
    property var sourceCurrent: null
    property var tracks: []
    property string currentId: ""
    signal chosen(var track)
    signal loadChosen

    // Wide enough for the longest entry, at most 260 px for a track entry.
    menuWidth: {
        let w = 160;
        for (let i = 0; i < entryRepeater.count; ++i) {
            const item = entryRepeater.itemAt(i);
            if (item)
                w = Math.max(w, item.implicitWidth);
        }
        if (withOffAndLoad)
            w = Math.max(w, offEntry.implicitWidth, loadEntry.implicitWidth);
        return Math.min(260, w);
    }

    onAboutToShow: {
        tracks = sourceTracks ? sourceTracks.toList() : [];
        currentId = sourceCurrent ? String(sourceCurrent.id) : "";
    }

    // A track entry: a check mark slot and the track's name.
    component CheckEntry: MenuEntry {
        property bool ticked: false
        iconName: ticked ? "check" : ""
        iconSize: 14
        slotWidth: 18
        gap: 4
        startInset: 12
        endInset: 16
        fixedHeight: 40
        labelColor: ticked ? Theme.accent : Theme.text
    }

    CheckEntry {
        id: offEntry
        objectName: "trackEntry_off"
        visible: tm.withOffAndLoad
        label: tm.offLabel
        ticked: tm.currentId === "no"
        onChosen: {
            tm.close();
            tm.chosen({ id: "no", title: "", language: "", uri: false });
        }
    }
    Repeater {
        id: entryRepeater
        model: tm.tracks
        delegate: CheckEntry {
            required property var modelData
            required property int index
            objectName: "trackEntry_" + index
            label: Format.trackName(modelData.title || "", modelData.language || "", index,
                                    tm.trackWord)
            ticked: String(modelData.id) === tm.currentId
            onChosen: {
                tm.close();
                tm.chosen(modelData);
            }
        }
    }
    MenuDivider {
        visible: tm.withOffAndLoad
        indent: 12
        implicitHeight: 16
    }
    MenuEntry {
        id: loadEntry
        objectName: "trackEntry_load"
        visible: tm.withOffAndLoad
        iconName: "folder_open"
        iconColor: Theme.muted
        slotWidth: 15
        gap: 7
        startInset: 12
        endInset: 16
        fixedHeight: 40
        label: tm.loadLabel
        labelColor: Theme.text
        onChosen: {
            tm.close();
            tm.loadChosen();
        }
    }
}
