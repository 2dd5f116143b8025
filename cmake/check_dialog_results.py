#!/usr/bin/env python3
"""Fails when a caller compares a dialog's modal result with the template's OK or Cancel number.

Every dialog of ours ends its modal run with wxID_OK or wxID_CANCEL (QVDialog maps the
template's buttons 1 and 2 to them), or with an id of its own that it names. A caller that
compares ShowModal() with 1, 2, IDOK or IDCANCEL silently takes OK for Cancel: the dialog
closes and nothing is stored. Caught here: ShowModal() compared directly, an int taken from
ShowModal() compared a few lines later, and a test expecting such a number from ShowModal().
The message box (QvMessageBox) answers with the classic ids by design and is not a dialog of
this kind. Usage: check_dialog_results.py SOURCE_DIR
"""
import pathlib
import re
import sys

BARE = r'(?:1|2|IDOK|IDCANCEL)\b'
DIRECT = re.compile(r'ShowModal\(\)\s*(?:==|!=)\s*' + BARE + r'|' + r'\b' + BARE + r'\s*(?:==|!=)\s*[\w.>-]*ShowModal\(\)')
EXPECTED = re.compile(r'EXPECT_(?:EQ|NE)\(\s*[\w.>-]*ShowModal\(\),\s*' + BARE)
STORED = re.compile(r'\b(\w+)\s*=\s*[\w.>-]*ShowModal\(\);')
# How far below the assignment a comparison of the stored result is looked for.
REACH = 12
SKIPPED_DIRS = {'build', '.git', 'node_modules'}
SKIPPED_FILES = {'QvMessageBox.cpp', 'QvMessageBoxDialog.cpp'}


def sources(root):
    for path in root.rglob('*'):
        if path.suffix not in ('.cpp', '.h') or path.name in SKIPPED_FILES:
            continue
        if SKIPPED_DIRS.intersection(path.relative_to(root).parts):
            continue
        yield path


def faults(path):
    lines = path.read_text(errors='ignore').splitlines()
    for number, line in enumerate(lines, 1):
        code = line.split('//', 1)[0]
        if DIRECT.search(code) or EXPECTED.search(code):
            yield number, line.strip()
        stored = STORED.search(code)
        if not stored:
            continue
        compared = re.compile(r'\b' + re.escape(stored.group(1)) + r'\s*(?:==|!=)\s*' + BARE)
        for offset, later in enumerate(lines[number:number + REACH], number + 1):
            if compared.search(later.split('//', 1)[0]):
                yield offset, later.strip()


def main():
    root = pathlib.Path(sys.argv[1])
    found = [f'{path.relative_to(root)}:{number}: {text}' for path in sources(root) for number, text in faults(path)]
    for line in found:
        print(line)
    if found:
        print(f'{len(found)} comparison(s) of a modal result with a bare number; compare with wxID_OK, '
              'wxID_CANCEL or the dialog\'s own named id', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
