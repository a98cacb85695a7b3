#!/usr/bin/env bash
# The chroot scripts take Debian's mirror from the machine's apt sources: each case lays out
# an apt folder and names the mirror that must be read from it ("-" where none may be).
set -euo pipefail
. "$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

case_of() {  # NAME EXPECTED FILE CONTENT [FILE CONTENT]...
    local name=$1 expected=$2 apt got
    shift 2
    apt="$tmp/$name"
    mkdir -p "$apt/sources.list.d"
    while [ $# -gt 0 ]; do
        printf '%s' "$2" >"$apt/$1"
        shift 2
    done
    got=$(debian_mirror bookworm "$apt" 2>/dev/null) || got=-
    if [ "$got" != "$expected" ]; then
        echo "FAIL $name: expected $expected, read $got"
        failures=$((failures + 1))
    fi
}

case_of one_line_with_options http://a.example/debian sources.list \
    "# deb http://commented.example/debian bookworm main
deb-src http://sources.example/debian bookworm main
deb http://other.example/debian bookworm-updates main
deb [arch=amd64 signed-by=/k.gpg] http://a.example/debian/ bookworm contrib main
"
case_of one_line_without_main - sources.list.d/x.list \
    "deb http://a.example/debian bookworm contrib non-free
"
case_of deb822_skips_disabled_other_suites_and_no_main http://b.example/debian \
    sources.list.d/debian.sources "Types: deb
URIs: http://off.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: http://contrib.example/debian
Suites: bookworm
Components: contrib non-free

Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main

Types: deb-src deb
URIs: http://b.example/debian
Suites: bookworm bookworm-updates
Components: main
"
case_of deb822_last_stanza_without_blank_line_and_folded_uris http://c.example/debian \
    sources.list.d/a.sources "Types: deb
URIs: http://off.example/debian
Suites: trixie
Components: main" \
    sources.list.d/b.sources "Types: deb
URIs:
 http://c.example/debian
 http://d.example/debian
Suites: bookworm
Components: main"
case_of a_disabled_file_is_not_read - sources.list.d/debian.sources.disabled \
    "Types: deb
URIs: http://a.example/debian
Suites: bookworm
Components: main
"
case_of no_sources_at_all -

[ "$failures" -eq 0 ] || exit 1
echo "ok: the mirror is read from the apt sources"
