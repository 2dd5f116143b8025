#!/usr/bin/env python3
"""Fails when two sources of one unity batch define a file-scope function of the same name.

In a batch the sources are one translation unit: two file-local helpers of one name that
differ in their parameters compile as overloads, and a call may then quietly go to the other
source's helper (a `Settle(Sheet&)` beside a `Settle(const Sheet&)` did). Helpers of the same
name are shared through a support header or named apart. Usage: check_unity_names.py BUILD_DIR
"""
import collections
import pathlib
import re
import sys

# A definition that starts a line: optional specifiers, a return type, the name, "(".
DEFINITION = re.compile(r'^(?:(?:static|inline|constexpr|\[\[nodiscard\]\])\s+)*'
                        r'(?:template\s*<[^>]*>\s*)?[\w:<>,*&\s]+?[\s*&](\w+)\s*\(')
NOT_NAMES = {'if', 'for', 'while', 'switch', 'return', 'catch', 'sizeof', 'operator', 'TEST', 'TEST_F',
             'TEST_P', 'TYPED_TEST', 'INSTANTIATE_TEST_SUITE_P', 'BENCHMARK', 'BENCHMARK_F'}


def definitions(source):
    names = set()
    for line in pathlib.Path(source).read_text(errors='ignore').splitlines():
        if not line or line[0] in ' \t#/}{' or line.rstrip().endswith(';'):
            continue
        match = DEFINITION.match(line)
        if match and match.group(1) not in NOT_NAMES:
            names.add(match.group(1))
    return names


def main(build_dir):
    clashes = []
    batches = sorted(pathlib.Path(build_dir).glob('**/Unity/unity_*_cxx.cxx'))
    for batch in batches:
        where = collections.defaultdict(list)
        for source in re.findall(r'#include "([^"]+)"', batch.read_text()):
            # A batch left in the tree by a folder that moved names sources that are gone.
            if not pathlib.Path(source).exists():
                continue
            for name in definitions(source):
                where[name].append(source)
        clashes += [(batch, name, sources) for name, sources in sorted(where.items()) if len(sources) > 1]
    for batch, name, sources in clashes:
        print(f'{batch}: {name} is defined in ' + ' and '.join(sources))
    print(f'{len(batches)} batches read, {len(clashes)} shared names')
    return 1 if clashes or not batches else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
