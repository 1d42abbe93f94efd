// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// A dock as GNOME users meet it (the dock extensions that distributions
// ship, in their fixed mode): a strip along the left edge of the primary
// screen, below the top bar, that the shell keeps windows off by counting
// it as a strut. The strip is bare, an even grey-blue, so that a window
// lying over it shows in the screenshots. The first lines of the real
// extension file (written by with-desktop.sh) bring in St and Main in the
// way the running shell's version wants.

var DockWidth = 64;

class Dock {
    enable() {
        const monitor = Main.layoutManager.primaryMonitor;
        // Below the top bar, which keeps its own strip across the top.
        const top = Main.layoutManager.panelBox.height;
        this._actor = new St.Widget({
            style: 'background-color: #3c4a64;',
            reactive: true,
            x: monitor.x,
            y: monitor.y + top,
            width: DockWidth,
            height: monitor.height - top,
        });
        Main.layoutManager.addChrome(this._actor, {affectsStruts: true, trackFullscreen: true});
    }

    disable() {
        Main.layoutManager.removeChrome(this._actor);
        this._actor.destroy();
        this._actor = null;
    }
}
