pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Veltrix

// The dialogs and the toasts of the player screen. The dialogs are made when the state asks
// for them and destroyed when they close.
Item {
    id: dialogs

    required property PlayerScreenState st
    required property var l10n
    required property bool rtl
    // The open dialogs, or null.
    property SettingsDialog settingsDialog: null
    property ShortcutsDialog shortcutsDialog: null

    Component {
        id: settingsComponent
        SettingsDialog {
            id: settings
            objectName: "settingsDialog"
            l10n: dialogs.l10n
            rtl: dialogs.rtl
            engineBusy: dialogs.st.reloading
            onBrowseRequested: dialogs.st.settingsBrowse()
            onShowShotDirRequested: dialogs.st.settingsShowShotDir()
            onHwAccelToggled: on => dialogs.st.settingsHwAccelChanged(on)
            onResetAllRequested: dialogs.st._resetAll()
            onClosed: settings.destroy()
        }
    }
    Component {
        id: shortcutsComponent
        ShortcutsDialog {
            id: shortcuts
            objectName: "shortcutsDialog"
            l10n: dialogs.l10n
            rtl: dialogs.rtl
            onClosed: shortcuts.destroy()
        }
    }
    Connections {
        target: dialogs.st
        function onSettingsRequested(shotDir: string, hwAccel: bool) {
            dialogs.settingsDialog = settingsComponent.createObject(dialogs, {
                shotDir: shotDir,
                hwAccel: hwAccel
            });
            dialogs.settingsDialog.open();
        }
        function onSettingsShotDirPicked(folder: string) {
            if (dialogs.settingsDialog)
                dialogs.settingsDialog.folderChosen(folder);
        }
        function onShortcutsRequested() {
            dialogs.shortcutsDialog = shortcutsComponent.createObject(dialogs);
            dialogs.shortcutsDialog.open();
        }
    }

    // In the window's overlay, above the dialogs, their dimming and the menus: a toast such
    // as "Playback engine reloaded" reports on what the open settings dialog just did.
    AppToast {
        id: toasts
        // The screen's overlay, which follows the screen into its window.
        parent: dialogs.T.Overlay.overlay
        z: 1
    }
    Connections {
        target: dialogs.st
        function onToastRequested(message: string, success: bool) {
            toasts.show(message, success, VeltrixApp.rtl);
        }
        function onToastDismissed() {
            toasts.dismiss();
        }
    }
}
