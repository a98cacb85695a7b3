# shellcheck shell=bash
# Sourced by the scripts that build a Debian 12 system from scratch. The mirror is the one the
# machine's own apt already uses, so no mirror's name is kept in the repository and the
# scripts work wherever apt does (a local mirror, a proxy, a cache).

# debian_mirror [SUITE [APT_DIR]]: prints the URI of the first enabled "deb" source in APT_DIR
# (default /etc/apt) that serves SUITE (default bookworm) with the component main, or fails.
debian_mirror() {
    local suite=${1:-bookworm} apt=${2:-/etc/apt} file files=()
    for file in "$apt/sources.list" "$apt"/sources.list.d/*.list \
        "$apt"/sources.list.d/*.sources; do
        [ -f "$file" ] && files+=("$file")
    done
    [ ${#files[@]} -gt 0 ] || { echo "no apt sources on this machine" >&2; return 1; }
    awk -v suite="$suite" '
        function has(list, word,   n, words, i) {
            n = split(list, words, /[ \t]+/)
            for (i = 1; i <= n; i++) if (words[i] == word) return 1
            return 0
        }
        function found(uri) { sub(/\/+$/, "", uri); print uri; done = 1; exit }
        # A stanza of the deb822 format (*.sources), at its blank line or at the end of its file.
        function stanza(   uris) {
            if (has(field["types"], "deb") && tolower(field["enabled"]) != "no" &&
                has(field["suites"], suite) && has(field["components"], "main")) {
                split(field["uris"], uris, /[ \t]+/)
                found(uris[1] != "" ? uris[1] : uris[2])
            }
            delete field
            key = ""
        }
        FNR == 1 && previous ~ /\.sources$/ { stanza() }
        { previous = FILENAME }
        /^[ \t]*#/ { next }
        FILENAME ~ /\.sources$/ {
            if ($0 ~ /^[ \t]*$/) { stanza(); next }
            if ($0 ~ /^[ \t]/ && key != "") { field[key] = field[key] " " $0; next }
            key = tolower($0); sub(/:.*/, "", key)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            field[key] = value
            next
        }
        # The one-line format: deb [options] URI SUITE COMPONENT...
        {
            line = $0
            sub(/#.*/, "", line)
            gsub(/\[[^]]*\]/, " ", line)
            n = split(line, word, /[ \t]+/)
            first = word[1] == "" ? 2 : 1
            if (word[first] != "deb" || word[first + 2] != suite) next
            for (i = first + 3; i <= n; i++) if (word[i] == "main") found(word[first + 1])
        }
        END { if (!done && previous ~ /\.sources$/) stanza() }
    ' "${files[@]}" | grep . ||
        { echo "no Debian source for $suite in the machine's apt sources" >&2; return 1; }
}
