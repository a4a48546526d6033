#!/usr/bin/env bash
# The Debian package as a new user gets it: lintian reports no error on it,
# and it installs into and is removed from a scratch root with dpkg --root,
# leaving nothing behind. The installed commands answer --version there.
#
#   tests/package/check_package.sh BUILD     BUILD holds textsuite_*.deb
set -euo pipefail
deb=$(ls "$1"/textsuite_*.deb | tail -1)
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

# Every tag lintian gives, errors fail the check; the warnings are listed.
lintian --allow-root --tag-display-limit 0 "$deb" >"$WORK/lintian.txt" 2>&1 || true
cat "$WORK/lintian.txt"
if grep -q "^E: " "$WORK/lintian.txt"; then echo "FAILED: lintian reports errors on $deb" >&2; exit 1; fi

# A scratch root with an empty dpkg database. Its libraries are the host's,
# so the package's dependencies are taken as met.
root="$WORK/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$WORK/dpkg.txt" 2>&1 ||
  { cat "$WORK/dpkg.txt" >&2; exit 1; }
for program in usr/bin/numbix usr/bin/marketeer usr/lib/textsuite/HALVER; do
  "$root/$program" --version | grep -q "(textsuite)" || { echo "FAILED: $program --version" >&2; exit 1; }
done
for file in usr/share/man/man1/numbix.1.gz usr/share/man/man5/presets.cfg.5.gz usr/share/applications/numbix.desktop \
            usr/share/applications/marketeer.desktop usr/share/doc/textsuite/copyright; do
  [[ -f "$root/$file" ]] || { echo "FAILED: the package holds no $file" >&2; exit 1; }
done
dpkg --root="$root" --force-not-root --log=/dev/null --purge textsuite >"$WORK/dpkg.txt" 2>&1 ||
  { cat "$WORK/dpkg.txt" >&2; exit 1; }
left=$(cd "$root" && find . -mindepth 1 -not -path './var*' | head -5)
[[ -z "$left" ]] || { echo "FAILED: removing the package left: $left" >&2; exit 1; }
echo "package: $(basename "$deb") passed lintian ($(grep -c '^W: ' "$WORK/lintian.txt") warnings) and installs and removes cleanly"
