import QtQuick

// The entries of the title bar's menus, as the plain objects its menus show: kind ("item",
// "divider" or "submenu"), icon, label, cmd and arg (the command the bar runs), enabled, items
// (of a submenu). Each call builds them anew from the recent files and language of that moment.
QtObject {
    id: menus

    // Paths, most recent first.
    property var recent: []
    property var l10n: null
    readonly property var languages: [{ code: "en", name: "English" },
                                      { code: "ar", name: "العربية" },
                                      { code: "tr", name: "Türkçe" }]

    // The last segment of a path written with either separator.
    function fileName(path: string): string {
        const parts = path.split(/[/\\]/);
        return parts[parts.length - 1];
    }

    function entry(icon: string, label: string, cmd: string, arg: string): var {
        return { kind: "item", icon: icon, label: label, cmd: cmd, arg: arg, enabled: true, items: [] };
    }
    function divider(): var {
        return { kind: "divider", icon: "", label: "", cmd: "", arg: "", enabled: false, items: [] };
    }
    function submenu(icon: string, label: string, items: var): var {
        return { kind: "submenu", icon: icon, label: label, cmd: "", arg: "", enabled: true, items: items };
    }

    function recentItems(): var {
        if (menus.recent.length === 0) {
            const none = entry("", tr("noRecent"), "", "");
            none.enabled = false;
            return [none];
        }
        const items = [];
        for (const path of menus.recent.slice(0, 10))
            items.push(entry("", fileName(path), "openRecent", path));
        items.push(divider());
        items.push(entry("delete", tr("clearRecent"), "clearRecent", ""));
        return items;
    }
    function languageItems(): var {
        const current = menus.l10n ? menus.l10n.languageCode : "en";
        return menus.languages.map(l => entry(l.code === current ? "check" : "", l.name, "language", l.code));
    }
    function fileMenu(): var {
        return [entry("folder_open", tr("openFile"), "openFile", ""),
                entry("folder", tr("openFolder"), "openFolder", ""),
                divider(),
                submenu("history", tr("recentFiles"), recentItems()),
                divider(),
                entry("logout", tr("exit"), "exit", "")];
    }
    function helpMenu(): var {
        return [entry("info", tr("about"), "about", "")];
    }
    function compactMenu(): var {
        return [entry("folder_open", tr("openFile"), "openFile", ""),
                entry("folder", tr("openFolder"), "openFolder", ""),
                submenu("history", tr("recentFiles"), recentItems()),
                divider(),
                entry("keyboard", tr("shortcutsLabel"), "shortcuts", ""),
                entry("settings", tr("settings"), "settings", ""),
                divider(),
                submenu("language", tr("language"), languageItems()),
                entry("info", tr("about"), "about", ""),
                divider(),
                entry("logout", tr("exit"), "exit", "")];
    }

    function tr(key: string): string {
        return menus.l10n ? menus.l10n.t(key) : key;
    }
}
