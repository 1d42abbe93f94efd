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
        this._actor = new St.Widget({style: 'background-color: #3c4a64;', reactive: true});
        Main.layoutManager.addChrome(this._actor, {affectsStruts: true, trackFullscreen: true});
        this._place();
        // A new scale or screen layout gives the screen another size in
        // logical pixels; the dock follows, as docks do.
        this._monitors = Main.layoutManager.connect('monitors-changed', () => this._place());
    }

    disable() {
        Main.layoutManager.disconnect(this._monitors);
        Main.layoutManager.removeChrome(this._actor);
        this._actor.destroy();
        this._actor = null;
    }

    _place() {
        const monitor = Main.layoutManager.primaryMonitor;
        // Below the top bar, which keeps its own strip across the top.
        const top = Main.layoutManager.panelBox.height;
        this._actor.set_position(monitor.x, monitor.y + top);
        this._actor.set_size(DockWidth, monitor.height - top);
    }
}
