// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

// The compositor's own account of the windows, for the desktop tests: twice
// a second, where GNOME Shell has each window's frame and buffer and which
// part of the screen its panels leave free, and a picture of the whole
// screen. Both go into the folder named by the shell's environment variable
// KUBRAZ_WATCH_DIR, each written whole under a new name and then renamed,
// so that a reader never finds half a file. The first lines of the real
// extension file (written by with-desktop.sh) bring in GLib, Gio, Shell
// and Main in the way the running shell's version wants.

class Watcher {
    enable() {
        this._folder = GLib.getenv('KUBRAZ_WATCH_DIR');
        // The shell's notices (one says that the session runs as root)
        // would lie over the windows in the screenshots.
        Main.messageTray.bannerBlocked = true;
        // The shell starts in its overview, which would hide the windows.
        const started = () => {
            Main.overview.hide();
            this._pointTo();
        };
        if (Main.layoutManager._startingUp)
            this._started = Main.layoutManager.connect('startup-complete', started);
        else
            started();
        this._timer = GLib.timeout_add(GLib.PRIORITY_DEFAULT, 500, () => {
            this._write();
            return GLib.SOURCE_CONTINUE;
        });
    }

    disable() {
        if (this._timer)
            GLib.source_remove(this._timer);
        if (this._pushing)
            GLib.source_remove(this._pushing);
        if (this._started)
            Main.layoutManager.disconnect(this._started);
        this._timer = null;
        this._pushing = null;
        this._started = null;
        Main.messageTray.bannerBlocked = false;
    }

    // Where a user would have the pointer when starting a program: the
    // shell puts a new window on the screen the pointer is on. The place,
    // "X Y" in logical pixels, is in KUBRAZ_POINTER_AT; the pointer is moved
    // as a mouse moves it, through a virtual pointing device.
    //
    // A headless GNOME Shell 50 starts with the pointer at 0,0 (43 at
    // 16,16), on both pointer barriers of the hot corner (each as long as
    // the top bar is high). Mutter 50 holds a move that starts on a barrier's
    // line to that line, whichever way it goes, and counts it as a push
    // into the corner: one long move from there ends on the line (or on the
    // top bar's barrier at the first screen's right edge) and opens the
    // overview over the windows. So the pointer first leaves the corner in
    // small steps, which slide along the line past the barrier's end well
    // under the corner's threshold, and then goes to the place; each move
    // starts from where the last one ended, and it is pushed on until it
    // is there. A pointer that starts off the corner goes there at once.
    _pointTo() {
        const at = GLib.getenv('KUBRAZ_POINTER_AT');
        if (!at)
            return;
        const [x, y] = at.split(' ').map(Number);
        const backend = global.backend ?? Meta.get_backend();
        const seat = backend.get_default_seat ? backend.get_default_seat() : Clutter.get_default_backend().get_default_seat();
        this._pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        // Each move is handled on Mutter's input thread: the next one goes
        // once the last has had time to land. Should the pointer never get
        // there, the harness sees it elsewhere and fails.
        let tries = 0;
        const push = () => {
            const [pointerX, pointerY] = global.get_pointer();
            if ((pointerX === x && pointerY === y) || tries++ === 30) {
                this._pushing = null;
                return GLib.SOURCE_REMOVE;
            }
            // On the corner's barriers (the top bar is 32 px high).
            const onBarrier = (pointerX === 0 && pointerY <= 64) || (pointerY === 0 && pointerX <= 64);
            this._pointer.notify_relative_motion(GLib.get_monotonic_time(),
                onBarrier ? 8 : x - pointerX, onBarrier ? 8 : y - pointerY);
            return GLib.SOURCE_CONTINUE;
        };
        if (push() === GLib.SOURCE_CONTINUE)
            this._pushing = GLib.timeout_add(GLib.PRIORITY_DEFAULT, 200, push);
    }

    _write() {
        if (!this._folder)
            return;
        const rect = r => `${r.x} ${r.y} ${r.width} ${r.height}`;
        const area = Main.layoutManager.getWorkAreaForMonitor(Main.layoutManager.primaryIndex);
        const lines = [`workarea ${rect(area)}`];
        // Each screen, and its part that the panels leave free.
        Main.layoutManager.monitors.forEach((monitor, i) => {
            lines.push(`screen ${i} geometry ${rect(monitor)} workarea ${rect(Main.layoutManager.getWorkAreaForMonitor(i))}`);
        });
        const [pointerX, pointerY] = global.get_pointer();
        lines.push(`pointer ${pointerX} ${pointerY}`);
        // The X display of the shell's XWayland and its keys, which X11
        // programs need; the shell may start XWayland only when the first
        // one connects.
        if (GLib.getenv('DISPLAY'))
            lines.push(`x11 ${GLib.getenv('DISPLAY')} ${GLib.getenv('XAUTHORITY') || ''}`);
        for (const actor of global.get_window_actors()) {
            const window = actor.get_meta_window();
            const kind = window.get_client_type() === Meta.WindowClientType.X11 ? 'x11' : 'wayland';
            lines.push(`window ${kind} frame ${rect(window.get_frame_rect())} buffer ${rect(window.get_buffer_rect())} ` +
                       `screen ${window.get_monitor()} title ${window.get_title()}`);
        }
        // The windows the shell offers to switch to (Alt+Tab, the
        // overview): those a user can find, whether shown or not.
        for (const window of global.display.get_tab_list(Meta.TabList.NORMAL_ALL, null))
            lines.push(`listed ${window.get_title()}`);
        const text = `${lines.join('\n')}\n`;
        GLib.file_set_contents(`${this._folder}/windows.txt`, text);
        if (this._shooting)
            return;
        this._shooting = true;
        const part = Gio.File.new_for_path(`${this._folder}/screen.part.png`);
        const stream = part.replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (shooter, result) => {
            try {
                shooter.screenshot_finish(result);
                stream.close(null);
                part.move(Gio.File.new_for_path(`${this._folder}/screen.png`), Gio.FileCopyFlags.OVERWRITE, null, null);
            } catch (e) {
                logError(e, 'kubraz watcher');
            }
            this._shooting = false;
        });
    }
}
