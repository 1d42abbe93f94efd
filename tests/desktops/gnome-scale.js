// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers
// gjs gnome-scale.js FACTOR
//
// Sets the scale of GNOME Shell's only monitor to the factor nearest FACTOR
// of those Mutter offers for its current mode, as the Displays settings do,
// through Mutter's display configuration on the session bus (for this
// session only), and prints the factor set. Mutter offers only factors at
// which the screen is a whole number of logical pixels each way, so on a
// 16:9 screen its "175 %" is 1.739...
const {Gio, GLib} = imports.gi;

const wanted = parseFloat(ARGV[0]);
const call = (method, parameters) => Gio.DBus.session.call_sync('org.gnome.Mutter.DisplayConfig',
    '/org/gnome/Mutter/DisplayConfig', 'org.gnome.Mutter.DisplayConfig', method, parameters, null,
    Gio.DBusCallFlags.NONE, 10000, null);

const [serial, monitors] = call('GetCurrentState', null).recursiveUnpack();
const [[connector], modes] = monitors[0];
const mode = modes.find(m => m[6]['is-current']);
if (!mode)
    throw new Error(`no current mode on ${connector}`);
const scale = mode[5].reduce((best, s) => Math.abs(s - wanted) < Math.abs(best - wanted) ? s : best);
// Method 1: temporary, not written to monitors.xml.
call('ApplyMonitorsConfig', new GLib.Variant('(uua(iiduba(ssa{sv}))a{sv})',
    [serial, 1, [[0, 0, scale, 0, true, [[connector, mode[0], {}]]]], {}]));
print(scale);
