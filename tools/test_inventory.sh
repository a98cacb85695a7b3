#!/bin/bash
# Every test with its count of checks, so that two revisions can be compared when tests move
# or are renamed. Not a test: it counts, it checks nothing.
#
#   tools/test_inventory.sh [REV]                every test of the sources, one a line:
#                                                <name> TAB <checks> TAB <file>
#   tools/test_inventory.sh --ctest BUILD [REV]  every test ctest runs in BUILD, by its ctest
#                                                name, with the checks of what it runs
#   tools/test_inventory.sh --compare OLD NEW    two such lists: the tests renamed (the same
#                                                test in another suite), moved to another
#                                                file, whose count changed, gone and new
#
# e.g. tools/test_inventory.sh d7e1c79 > before.tsv; tools/test_inventory.sh > after.tsv;
#      tools/test_inventory.sh --compare before.tsv after.tsv
#
# Names: `Suite.Name` for a Google Test (a parameterised one as its pattern, without the
# instantiation's prefix and parameters), `Class::slot` for a Qt Test slot, `script:<path>` for
# a shell test, `helpers:<path>` for the checks of a file that lie outside any test (fixtures,
# helper functions): those move with a fixture too. Checks: the EXPECT_* and ASSERT_* macros,
# ADD_FAILURE and FAIL(), QCOMPARE, QVERIFY and their QTRY_ and 2 forms; in a shell test, each
# call of `fail` and each `exit 1`. Under --ctest, a Google Test counts its own body, a Qt Test
# program the sum of its slots, a script its own file (not the harness it sources).
#
# REV reads the files of that commit, else the working tree.
set -euo pipefail

top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
mode=sources
build=
case "${1:-}" in
    --compare)
        [ $# -eq 3 ] || { echo "usage: $0 --compare OLD NEW" >&2; exit 2; }
        python3 - "$2" "$3" <<'COMPARE'
import sys


def read(path):
    rows = {}
    for line in open(path, encoding='utf-8'):
        name, count, file = line.rstrip('\n').split('\t')
        rows[name] = (int(count) if count.isdigit() else count, file)
    return rows


def suffix(name):
    # The test's own name, for a test whose suite (its fixture) was renamed.
    return name.split('.', 1)[1] if '.' in name and ':' not in name else None


old, new = read(sys.argv[1]), read(sys.argv[2])
gone = sorted(set(old) - set(new))
come = sorted(set(new) - set(old))
candidates = {}
for name in come:
    candidates.setdefault(suffix(name), []).append(name)
renamed = [(a, candidates[suffix(a)][0]) for a in gone
           if suffix(a) and len(candidates.get(suffix(a), [])) == 1
           and sum(suffix(g) == suffix(a) for g in gone) == 1]
for a, b in renamed:
    gone.remove(a)
    come.remove(b)
    print(f'renamed\t{a} -> {b}\t{old[a][0]} -> {new[b][0]}\t{old[a][1]} -> {new[b][1]}')
for name in sorted(set(old) & set(new)):
    (c1, f1), (c2, f2) = old[name], new[name]
    if f1 != f2:
        print(f'moved\t{name}\t{c1} -> {c2}\t{f1} -> {f2}')
    elif c1 != c2:
        print(f'counts\t{name}\t{c1} -> {c2}\t{f1}')
for name in gone:
    print(f'gone\t{name}\t{old[name][0]}\t{old[name][1]}')
for name in come:
    print(f'new\t{name}\t{new[name][0]}\t{new[name][1]}')


def total(rows):
    return sum(c for c, _ in rows.values() if isinstance(c, int))


print(f'total\t{len(old)} -> {len(new)} entries\t{total(old)} -> {total(new)} checks')
COMPARE
        exit 0
        ;;
    --ctest)
        [ $# -ge 2 ] || { echo "usage: $0 --ctest BUILD [REV]" >&2; exit 2; }
        mode=ctest
        build=$(cd "$2" && pwd)
        shift 2
        ;;
esac

tree=$top
if [ $# -ge 1 ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    git -C "$top" archive "$1" tests | tar -x -C "$tree"
fi

cd "$tree"
python3 - "$mode" "$build" "$top" <<'SOURCES'
import os, re, sys

CHECK = re.compile(r'\b(?:(?:EXPECT|ASSERT)_[A-Z0-9_]+|ADD_FAILURE|FAIL|QCOMPARE|QVERIFY2?|'
                   r'QTRY_COMPARE(?:_WITH_TIMEOUT)?|QTRY_VERIFY2?(?:_WITH_TIMEOUT)?|'
                   r'QEXPECT_FAIL|QFAIL)\s*\(')
GTEST = re.compile(r'\b(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)')
SLOTS = re.compile(r'\b(?:private|public|protected)\s+(?:slots|Q_SLOTS)\s*:')
ACCESS = re.compile(r'\b(?:private|public|protected|signals|Q_SIGNALS)\s*:')
CLASS = re.compile(r'\b(?:class|struct)\s+(\w+)[^;{]*\{')
METHOD = re.compile(r'\b(?:void|bool)\s+(\w+)\s*\(\s*\)\s*(?:const\s*)?\{')


def blank(text):
    """The source with comments and literals blanked, its offsets and line ends kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i)); i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j])); i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            k = text.find('(', i)
            delim = ')' + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append(re.sub(r'[^\n]', ' ', text[i:j])); i = j
        elif c in '"\'' and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == '\\' else 1
            j = min(j + 1, n)
            out.append(c + ' ' * (j - i - 2) + c if j - i >= 2 else text[i:j]); i = j
        else:
            out.append(c); i += 1
    return ''.join(out)


def body(text, start):
    """The span from the brace at or after `start` to its match."""
    i = text.index('{', start)
    depth = 0
    for j in range(i, len(text)):
        if text[j] == '{':
            depth += 1
        elif text[j] == '}':
            depth -= 1
            if depth == 0:
                return i, j + 1
    return i, len(text)


def checks(text):
    return len(CHECK.findall(text))


rows = []


def cpp(path):
    text = blank(open(path, encoding='utf-8', errors='replace').read())
    spans = []
    for m in GTEST.finditer(text):
        if m.group(1) == 'TEST' and text[m.start() - 1:m.start()] == '_':
            continue
        a, b = body(text, m.end())
        spans.append((a, b))
        rows.append((f'{m.group(2)}.{m.group(3)}', checks(text[a:b]), path))
    if 'QTEST_MAIN' in text or 'QTEST_APPLESS_MAIN' in text or 'QTEST_GUILESS_MAIN' in text \
            or SLOTS.search(text):
        for c in CLASS.finditer(text):
            a, b = body(text, c.end() - 1)
            inner = text[a:b]
            s = SLOTS.search(inner)
            while s:
                nxt = ACCESS.search(inner, s.end())
                end = nxt.start() if nxt else len(inner)
                pos = s.end()
                while True:
                    m = METHOD.search(inner, pos, end)
                    if not m:
                        break
                    x, y = body(inner, m.end() - 1)
                    spans.append((a + x, a + y))
                    rows.append((f'{c.group(1)}::{m.group(1)}', checks(inner[x:y]), path))
                    pos = y
                s = SLOTS.search(inner, end) if nxt else None
    rest = list(text)
    for a, b in spans:
        rest[a:b] = ' ' * (b - a)
    outside = checks(''.join(rest))
    if outside:
        rows.append((f'helpers:{path}', outside, path))


def script(path):
    count = 0
    for line in open(path, encoding='utf-8', errors='replace'):
        code = line.split('#', 1)[0] if not line.lstrip().startswith('#') else ''
        count += len(re.findall(r'(?:^|[\s;&|{(])fail(?=\s|$|;)', code))
        count += len(re.findall(r'\bexit 1\b', code))
    rows.append((f'script:{path}', count, path))


for folder, _, files in sorted(os.walk('tests')):
    if True:
        for name in sorted(files):
            path = os.path.join(folder, name)
            if name.endswith(('.cpp', '.h')):
                cpp(path)
            elif name.endswith('.sh'):
                script(path)

mode, build, top = sys.argv[1:4]
if mode == 'sources':
    for name, count, path in sorted(rows):
        print(f'{name}\t{count}\t{path}')
    sys.exit(0)

import json, subprocess
tests = json.loads(subprocess.run(['ctest', '--test-dir', build, '--show-only=json-v1'],
                                  check=True, capture_output=True, text=True).stdout)['tests']
counts = {name: (count, path) for name, count, path in rows}
slots = {}
for name, count, path in rows:
    if '::' in name:
        slots.setdefault(os.path.basename(path)[:-len('.cpp')], []).append((count, path))


def program(stem):
    # qt_date_test_fr_FR, suivi_fenetre_test: the source is one run of the program's words.
    words = stem.split('_')
    for i in range(len(words)):
        for j in range(len(words), i, -1):
            if '_'.join(words[i:j]) in slots:
                return slots['_'.join(words[i:j])]
    return []


for test in tests:
    command = test.get('command', [])
    filtre = [a.split('=', 1)[1] for a in command if a.startswith('--gtest_filter=')]
    scripts = [a for a in command if a.endswith('.sh')]
    if filtre:
        suite, nom = filtre[0].split('.', 1)
        key = suite.split('/')[-1] + '.' + nom.split('/')[0]
        count, path = counts.get(key, ('?', '?'))
    elif scripts:
        path = os.path.relpath(scripts[0], top)
        count = counts.get('script:' + path, ('?', path))[0]
    elif command:
        found = program(os.path.basename(command[0]))
        count = sum(c for c, _ in found)
        path = found[0][1] if found else os.path.relpath(command[0], build)
    else:
        count, path = '?', '?'
    print(f"{test['name']}\t{count}\t{path}")
SOURCES
