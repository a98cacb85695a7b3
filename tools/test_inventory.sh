#!/bin/bash
# Every test of the tree with its count of checks, one a line, sorted:
#   <name> <TAB> <checks> <TAB> <file>
# so that two revisions can be compared with diff or join when tests move or are renamed:
#   tools/test_inventory.sh d7e1c79 > before.tsv; tools/test_inventory.sh > after.tsv
#
# Names: `Suite.Name` for a Google Test (a parameterised one as its pattern, without the
# instantiation's prefix and parameters), `Class::slot` for a Qt Test slot, `script:<path>` for
# a shell test, `helpers:<path>` for the checks of a file that lie outside any test (fixtures,
# helper functions): those move with a fixture too. Checks: the EXPECT_* and ASSERT_* macros,
# ADD_FAILURE and FAIL(), QCOMPARE, QVERIFY and their QTRY_ and 2 forms; in a shell test, each
# call of `fail` and each `exit 1`.
#
# With no revision, reads the working tree; with one, the files of that commit. Not a test: it
# counts, it checks nothing.
set -euo pipefail

top=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
tree=$top
if [ $# -ge 1 ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    git -C "$top" archive "$1" tests | tar -x -C "$tree"
fi

cd "$tree"
python3 - <<'EOF'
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

for name, count, path in sorted(rows):
    print(f'{name}\t{count}\t{path}')
EOF
