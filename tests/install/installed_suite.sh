#!/usr/bin/env bash
# Installs the built suite into a scratch prefix and, as a user who cannot write into the prefix, runs
# the installed launcher under scripts: with no design it must show the design template from the
# installed system files, and it must compile the counter example through QVCOM and QVREDUCE. The
# programs find each other and their files by themselves and leave the prefix as it was installed.
#
#   installed_suite.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
umask 022
build=$1
source=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvex-install.XXXXXX")
chmod 755 "$scratch"
prefix=$scratch/prefix
work=$scratch/work
cleanup() {
    chmod -R u+w "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || {
    cat "$scratch/install.log" >&2
    exit 1
}
for file in bin/orvex bin/qvcom bin/qvreduce share/orvex/ANEW5312.DSN share/orvex/POSTP.DAT; do
    [ -e "$prefix/$file" ] || { echo "the install lacks $file" >&2; exit 1; }
done

mkdir -p "$work/state"
cp "$source/examples/counter.dsn" "$source/examples/scripts/compile.txt" "$work/"
cat >"$work/template.txt" <<'SCRIPT'
expect "Design template for the VX5312"
key Esc
expect "Quit to DOS?"
key Y
SCRIPT
find "$prefix" -exec stat -c '%n %s %Y' {} + | sort >"$scratch/before"
chmod -R a-w "$prefix"

# Root may write anywhere: it runs the suite as nobody, to whom only the work directory belongs.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody: "$work"
    as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
fi
# run SCRIPT [ARGUMENT]: the installed launcher in the work directory under the script.
run() {
    local status=0
    env -u KRBORVEX -u ORVEX_DISPLAY -u ORVEX_SOCKET -u DISPLAY HOME="$work" XDG_STATE_HOME="$work/state" \
        ORVEX_SCRIPT="$work/$1" PATH=/usr/bin:/bin \
        "${as_user[@]}" bash -c 'cd "$1" && shift && exec "$@"' run "$work" "$prefix/bin/orvex" "${@:2}" \
        </dev/null >"$scratch/run.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "the installed launcher under $1 ended with $status" >&2
        cat "$scratch/run.log" >&2
        exit 1
    fi
}
run template.txt
run compile.txt counter.dsn
grep -q '\*QF' "$work/counter.jed" 2>/dev/null || {
    echo "the compile left no fuse map in the work directory" >&2
    ls -l "$work" >&2
    exit 1
}
find "$prefix" -exec stat -c '%n %s %Y' {} + | sort >"$scratch/after"
diff "$scratch/before" "$scratch/after" >&2 || { echo "the run changed the prefix" >&2; exit 1; }
