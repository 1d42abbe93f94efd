#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Kubraz developers
# tools/test-in-debian.sh SUITE [CTEST_ARG...]
#
# Runs the README's test command, tools/test.sh, inside a fresh minimal
# Debian system of release SUITE (trixie, forky, ...) made with debootstrap,
# on a clean clone of the current commit (HEAD): what is not committed is
# not tested. CTEST_ARG... go to tools/test.sh (e.g. -R access_orca, or
# --quick first); KUBRAZ_REQUIRE_ALL is passed on. Needs root and
# debootstrap; the exit status is that of tools/test.sh.
#
# The minimal system is made once per machine and kept as a tar file in
# $KUBRAZ_DEBIAN_CACHE (default /var/cache/kubraz), remade when older than
# 30 days; the packages that tools/test.sh installs are kept there too. The
# mirror is the host's own, from its APT sources. KUBRAZ_DEBIAN_ALLOW_EXPIRED=1
# lets apt take package lists whose validity date has passed (testing and
# unstable on a mirror that is a frozen copy); their signatures still count.
# KUBRAZ_DEBIAN_WITHOUT="PACKAGE..." holds those packages back (an apt
# preference of -1), as on a release that lacks them.
#
# Everything runs in a private mount and process namespace: the mounts it
# makes are not seen by the host and go away with it, and every process it
# starts ends with it, on success, failure or Ctrl-C. The unpacked system
# is removed at the end.
set -euo pipefail

usage() {
    echo "usage: $0 SUITE [CTEST_ARG...]" >&2
    exit 2
}

# ---- inside the namespace: the actual work --------------------------------
if [ "${KUBRAZ_IN_NAMESPACE:-}" = 1 ]; then
    suite=$1 work=$2 src=$3 commit=$4 mirror=$5
    shift 5
    cache=$KUBRAZ_DEBIAN_CACHE
    tarball=$cache/$suite-minbase.tar
    archives=$cache/apt-archives-$suite
    root=$work/root

    make_tarball() {
        # Release names newer than this debootstrap knows share the script
        # of unstable.
        local script=()
        [ -e "/usr/share/debootstrap/scripts/$suite" ] || script=(/usr/share/debootstrap/scripts/sid)
        rm -rf --one-file-system "$work/boot"
        mkdir -p "$work/boot"
        debootstrap --variant=minbase --include=ca-certificates,git \
            "$suite" "$work/boot" "$mirror" "${script[@]}" >"$work/debootstrap.log" 2>&1
    }
    if [ ! -s "$tarball" ] || [ -n "$(find "$tarball" -mtime +30)" ]; then
        echo "Making a minimal Debian $suite from $mirror (debootstrap)..."
        if ! make_tarball; then
            echo "debootstrap failed; trying once more" >&2
            tail -n 5 "$work/debootstrap.log" >&2
            if ! make_tarball; then
                tail -n 20 "$work/debootstrap.log" >&2
                exit 1
            fi
        fi
        mkdir -p "$cache"
        tar -C "$work/boot" --numeric-owner --one-file-system -cf "$tarball.$$.new" .
        mv "$tarball.$$.new" "$tarball"
        rm -rf --one-file-system "$work/boot"
    fi

    mkdir -p "$root" "$archives"
    tar -C "$root" --numeric-owner -xpf "$tarball"
    # The packages downloaded before are linked in, and what this run
    # downloads is linked back at the end: runs never share apt's lock.
    find "$archives" -maxdepth 1 -name '*.deb' -exec ln -f -t "$root/var/cache/apt/archives" {} +

    # The new root is a mount point of its own, as on a real system: tests
    # that make mount namespaces of their own change its propagation, which
    # a plain folder refuses.
    mount --bind "$root" "$root"
    # What a desktop session has and a bare chroot lacks; nothing of it is
    # seen outside this namespace.
    mount -t proc proc "$root/proc"
    mount --bind /sys "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mkdir -m 1777 "$root/tmp/.X11-unix"
    mount -t tmpfs -o mode=755 tmpfs "$root/run"
    mkdir -m 1777 "$root/run/lock"
    mkdir -m 755 "$root/run/user"
    tr -d '-' </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
    printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    # apt keeps what it fetched and retries a failed download; dpkg need
    # not sync each file of a system that lives for one run.
    cat >"$root/etc/apt/apt.conf.d/90kubraz" <<'EOF'
APT::Keep-Downloaded-Packages "true";
Acquire::Retries "3";
EOF
    # A mirror that is a frozen copy serves testing's and unstable's
    # package lists past their week of validity; apt then refuses them. The
    # signatures are still checked.
    if [ "${KUBRAZ_DEBIAN_ALLOW_EXPIRED:-}" = 1 ]; then
        echo "Accepting package lists past their validity date (KUBRAZ_DEBIAN_ALLOW_EXPIRED=1)"
        echo 'Acquire::Check-Valid-Until "false";' >>"$root/etc/apt/apt.conf.d/90kubraz"
    fi
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/90kubraz"
    # Packages held back, as if the release had none of that name, to see
    # how the set-up and the game do without them.
    for package in ${KUBRAZ_DEBIAN_WITHOUT:-}; do
        echo "Holding back $package (KUBRAZ_DEBIAN_WITHOUT)"
        printf 'Package: %s\nPin: version *\nPin-Priority: -1\n\n' "$package" >>"$root/etc/apt/preferences.d/kubraz-without"
    done

    git clone --quiet --no-checkout "$src" "$root/root/kubraz"
    git -C "$root/root/kubraz" checkout --quiet --detach "$commit"

    echo "Testing $commit on Debian $suite..."
    set +e
    # A clean environment, but for whether a missing program fails a test
    # (KUBRAZ_REQUIRE_ALL, which CI sets) or skips it.
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        KUBRAZ_REQUIRE_ALL="${KUBRAZ_REQUIRE_ALL:-}" \
        /bin/bash -c 'cd /root/kubraz && exec tools/test.sh "$@"' test.sh "$@" 2>&1 |
        tee "$work/test.log"
    status=${PIPESTATUS[0]}
    set -e
    # A hard link cannot cross a mount point, and the root is one: the
    # mounts go first (lazily, should a test have left a process behind).
    umount --recursive --lazy "$root" 2>/dev/null || true
    cp -n -l "$root"/var/cache/apt/archives/*.deb "$archives/" 2>/dev/null || true
    summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of' "$work/test.log" | tail -n 1)
    echo "Debian $suite ($(sed 's/^/release /' "$root/etc/debian_version")): ${summary:-no CTest summary}"
    exit "$status"
fi

# ---- outside: checks, the namespace, and removal of the unpacked system ---
[ $# -ge 1 ] || usage
suite=$1
shift
[[ $suite =~ ^[a-z]+$ ]] || usage
if [ "$(id -u)" -ne 0 ]; then
    echo "test-in-debian.sh: run me as root (debootstrap and chroot need it)" >&2
    exit 1
fi
for tool in debootstrap unshare chroot git; do
    if ! command -v "$tool" >/dev/null; then
        echo "test-in-debian.sh: $tool is missing (apt-get install debootstrap)" >&2
        exit 1
    fi
done

src=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$src" rev-parse HEAD)

# The host's Debian mirror: the first source of the main archive, from the
# deb822 file or the one-line list.
mirror=
if [ -r /etc/apt/sources.list.d/debian.sources ]; then
    mirror=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' \
        /etc/apt/sources.list.d/debian.sources)
fi
if [ -z "$mirror" ] && [ -r /etc/apt/sources.list ]; then
    mirror=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' \
        /etc/apt/sources.list)
fi
if [ -z "$mirror" ]; then
    echo "test-in-debian.sh: found no Debian mirror in the host's APT sources" >&2
    exit 1
fi

export KUBRAZ_DEBIAN_CACHE=${KUBRAZ_DEBIAN_CACHE:-/var/cache/kubraz}
mkdir -p "$KUBRAZ_DEBIAN_CACHE"
# Runs on one machine share the cache and take turns.
exec 9>"$KUBRAZ_DEBIAN_CACHE/lock"
if ! flock -n 9; then
    echo "Waiting for another test-in-debian.sh run to end..."
    flock 9
fi
work=$(mktemp -d /var/tmp/kubraz-debian.XXXXXX)
ns_pid=
cleanup() {
    set +e
    if [ -n "$ns_pid" ]; then
        # unshare leaves SIGTERM to its child, the namespace's first
        # process; killing that one ends every process in the namespace.
        local init
        for init in $(cat "/proc/$ns_pid/task/$ns_pid/children" 2>/dev/null); do
            kill -KILL "$init" 2>/dev/null
        done
        kill "$ns_pid" 2>/dev/null
        wait "$ns_pid" 2>/dev/null
    fi
    # The mounts lived in the namespace only: here the tree is plain files.
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --kill-child: should unshare itself be killed, the namespace's first
# process is killed too, and with it every process in the namespace.
KUBRAZ_IN_NAMESPACE=1 unshare --mount --propagation private --pid --fork --mount-proc --kill-child \
    "$0" "$suite" "$work" "$src" "$commit" "$mirror" "$@" &
ns_pid=$!
set +e
wait "$ns_pid"
status=$?
set -e
ns_pid=
exit "$status"
