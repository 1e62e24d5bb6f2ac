#!/usr/bin/env bash
# scripts/fresh_debian.sh RELEASE [COMMAND ...]
#
# Runs the README's test command (or COMMAND, run from the checkout) on a
# fresh, minimal Debian of RELEASE (bookworm, trixie, ...): the release is
# made with debootstrap in build-fresh/, this checkout is cloned into it
# (its HEAD and the uncommitted changes to its tracked files), and the
# command runs there in a chroot, as a newcomer's root on a new machine
# would, with nothing installed but what the project's own scripts install.
# It ends with the test summary, the compiler's warnings and how long the
# run took; the whole log is in build-fresh/RELEASE.log, and the captures
# and soak logs the tests left in build-fresh/RELEASE-artifacts/.
#
# Run it for both releases before handing in a change to the build, the
# dependencies or the tests. Needs root (it asks sudo otherwise), the
# network to Debian's archive and about 3 GB of disk for each release.
#
#   FRESH_DEBIAN_MIRROR   the archive to install from (default: the one this
#                         machine's apt uses)
#   FRESH_DEBIAN_REBASE=1 make the release's minimal base anew (it is kept
#                         in build-fresh/RELEASE-base and copied for each run)
#   FRESH_DEBIAN_KEEP=1   keep the run's root (build-fresh/RELEASE) afterwards
#
# The run is in mount and process namespaces of its own: the chroot's
# mounts and every process it started (displays, games) go when it ends.
# It shares this machine's network, so two runs at once, or a run beside
# the tests on this machine, share the displays Xvfb picks from; run one at
# a time.
#
# The whole script is one block, read before it runs, so that editing it
# during a run (which takes a while) cannot change the run.
{
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"

usage() { echo "usage: scripts/fresh_debian.sh RELEASE [COMMAND ...]   (RELEASE: bookworm, trixie, ...)" >&2; exit 2; }
[ $# -ge 1 ] || usage
release="$1"
shift
[[ "$release" =~ ^[a-z]+$ ]] || usage
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(scripts/test.sh)

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=FRESH_DEBIAN_MIRROR,FRESH_DEBIAN_REBASE,FRESH_DEBIAN_KEEP "$0" "$release" "${command[@]}"
fi

fresh="$repo/build-fresh"
base="$fresh/$release-base"
root="$fresh/$release"
log="$fresh/$release.log"
mkdir -p "$fresh"

# The archive this machine's apt uses, from its one-line or deb822 sources.
host_archive() {
    local suffix="$1"
    {
        sed -n 's/^[[:space:]]*deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
        sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n'
    } | grep -E "^https?://[^ ]*/$suffix/?\$" | head -1 | sed 's:/$::'
}
mirror="${FRESH_DEBIAN_MIRROR:-$(host_archive debian)}"
security="$(host_archive debian-security)"
[ -n "$mirror" ] || { echo "no Debian archive in this machine's apt sources: set FRESH_DEBIAN_MIRROR" >&2; exit 1; }

if ! command -v debootstrap >/dev/null; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends debootstrap ||
        { apt-get update && apt-get install -y --no-install-recommends debootstrap; }
fi

# The minimal base, made once per release: what debootstrap's minbase
# installs, the release's updates and security archives in its sources, and
# services kept from starting inside the chroot.
if [ "${FRESH_DEBIAN_REBASE:-0}" = 1 ] || [ ! -e "$base/.complete" ]; then
    rm -rf "$base"
    echo "Making a minimal Debian $release in $base"
    debootstrap --variant=minbase "$release" "$base" "$mirror"
    {
        echo "deb $mirror $release main"
        echo "deb $mirror $release-updates main"
        [ -z "$security" ] || echo "deb $security $release-security main"
    } >"$base/etc/apt/sources.list"
    printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
    chmod 755 "$base/usr/sbin/policy-rc.d"
    touch "$base/.complete"
fi

grep -q " $root/" /proc/self/mounts && { echo "something is mounted under $root: unmount it first" >&2; exit 1; }
rm -rf "$root"
cp -a "$base" "$root"
rm -f "$root/.complete"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The checkout as committed, then its uncommitted changes to tracked files.
git clone --quiet --no-hardlinks "$repo" "$root/root/quarrow"
git -C "$repo" diff --binary HEAD | (cd "$root/root/quarrow" && git apply --allow-empty)
echo "Running ${command[*]} on Debian $release ($(cat "$root/etc/debian_version")), commit $(git -C "$repo" rev-parse --short HEAD)$(git -C "$repo" diff --quiet HEAD || echo ' with uncommitted changes')"

started="$(date +%s)"
status=0
unshare --mount --pid --fork --propagation private -- bash -c '
    set -e
    root="$1"; shift
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
    exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /root/quarrow && exec \"\$@\"" bash "$@"
' bash "$root" "${command[@]}" </dev/null >"$log" 2>&1 || status=$?
seconds=$(($(date +%s) - started))

# What the tests leave to be looked at (captures, soak logs) outlives the root.
artifacts="$fresh/$release-artifacts"
rm -rf "$artifacts"
mkdir -p "$artifacts"
for kept in build/e2e-artifacts build-asan/soak-logs; do
    [ ! -d "$root/root/quarrow/$kept" ] || cp -a "$root/root/quarrow/$kept" "$artifacts/${kept//\//-}"
done

echo "--- summary (whole log: $log, captures and soak logs: $artifacts) ---"
grep -E '^[0-9]+% tests passed|^The following tests FAILED|^[[:space:]]+[0-9]+ - |\[test.sh \+|ended at \+|^Done [0-9]+ runs' "$log" || true
[ "$status" = 0 ] || { echo "--- the log's last lines ---"; tail -n 15 "$log"; }
warnings="$(grep -c 'warning: ' "$log" || true)"
[ "$warnings" = 0 ] || { echo "$warnings compiler warning lines:"; grep 'warning: ' "$log" | sort -u | head -20; }
echo "Debian $release: ${command[*]} exited $status after $((seconds / 60)) min $((seconds % 60)) s"
# The namespace took its mounts with it; never remove a tree with one left.
if [ "${FRESH_DEBIAN_KEEP:-0}" != 1 ]; then
    if grep -q " $root/" /proc/self/mounts; then
        echo "mounts under $root are still there; not removing it" >&2
    else
        rm -rf "$root"
    fi
fi
exit "$status"
}
