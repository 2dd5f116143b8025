#!/usr/bin/env python3
"""Makes and inspects workbooks for the tests of the .xlsx layer, with openpyxl and zipfile.

  xlsx_tool.py foreign OUT        a workbook written by openpyxl
  xlsx_tool.py rich OUT           a hand-made package: rich text, prefixes, cells without r
  xlsx_tool.py broken DIR         broken files, one per case, named after the case
  xlsx_tool.py bench OUT ROWS     a translation workbook of ROWS entries × 21 columns a sheet
  xlsx_tool.py time-load FILE N   the best of N openpyxl loads, in seconds
  xlsx_tool.py dump FILE          every cell and every ZIP entry, one per line:
                                      cell <sheet> <ref> <type> <repr(value)>
                                      entry <name> <sha256 of the uncompressed bytes> <method> <compressed size>
"""
import hashlib
import sys
import zipfile

import openpyxl


def foreign(out):
    wb = openpyxl.Workbook()
    texts = wb.active
    texts.title = "Texts"
    # Key column at B; row 1 holds the language of each column after it.
    texts["B1"] = "English"
    texts["C1"] = 6
    texts["D1"] = 15
    texts["E1"] = 0
    rows = [
        ("Open", "Öffnen", "開く", "打开"),
        ("Save", "Speichern", None, "保存"),  # an empty cell inside the row
        ("Close", "Schließen", "閉じる", None),
        ("Open", "Öffnen!", None, None),  # a duplicate key: the later row wins
    ]
    for r, row in enumerate(rows, start=2):
        for c, value in enumerate(row, start=2):
            if value is not None:
                texts.cell(row=r, column=c, value=value)
    ids = wb.create_sheet("Ids")
    ids["A1"] = "Id"
    ids["B1"] = 6
    ids["C1"] = 15
    ids["A2"] = 10600
    ids["B2"] = "Englisch"
    ids["A3"] = 10601.0
    ids["C3"] = "中国語"
    ids["A4"] = 2.5
    ids["B4"] = True
    wb.save(out)
    shared_strings_for_sheet(out, "xl/worksheets/sheet2.xml")


def shared_strings_for_sheet(path, sheet_part):
    """openpyxl 3.0 writes every text as an inline string. Other producers use the shared
    string table, so the texts of one sheet are moved into one, as those producers do."""
    import re
    with zipfile.ZipFile(path) as z:
        parts = {i.filename: z.read(i.filename).decode("utf-8") for i in z.infolist()}
    table = []

    def to_shared(m):
        table.append(m.group(2))
        return '<c r="%s" t="s"><v>%d</v></c>' % (m.group(1), len(table) - 1)

    parts[sheet_part] = re.sub(r'<c r="([A-Z]+[0-9]+)" t="inlineStr"><is><t>(.*?)</t></is></c>', to_shared,
                               parts[sheet_part])
    ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    parts["xl/sharedStrings.xml"] = '<sst xmlns="%s" count="%d" uniqueCount="%d">%s</sst>' % (
        ns, len(table), len(table), "".join("<si><t>%s</t></si>" % t for t in table))
    parts["xl/_rels/workbook.xml.rels"] = parts["xl/_rels/workbook.xml.rels"].replace(
        "</Relationships>",
        '<Relationship Id="rIdSst" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        'sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    parts["[Content_Types].xml"] = parts["[Content_Types].xml"].replace(
        "</Types>",
        '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.'
        'spreadsheetml.sharedStrings+xml"/></Types>')
    write_package(path, parts)


RICH_WORKBOOK = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<x:sheets><x:sheet name="Second" sheetId="2" rel:id="rIdB"/><x:sheet name="First" sheetId="1" rel:id="rIdA"/></x:sheets>
</x:workbook>"""

RICH_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rIdA" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/a.xml"/>
<Relationship Id="rIdB" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/b.xml"/>
<Relationship Id="rIdY" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
</Relationships>"""

RICH_STRINGS = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><r><rPr><b/></rPr><t>Ö</t></r><r><t xml:space="preserve">ffnen </t></r><r><t>開く</t></r><rPh sb="0" eb="1"><t>ひらく</t></rPh></si>
<si><t>plain</t></si>
</sst>"""

# Sheet "First": a dimension that lies, rows and cells without r, every cell type.
RICH_SHEET_A = """<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<x:dimension ref="A1:Z999"/>
<x:sheetData>
<x:row r="2"><x:c r="C2" s="1"/><x:c r="D2" t="s"><x:v>0</x:v></x:c><x:c><x:v>-1.25E+2</x:v></x:c><x:c t="n"><x:v>7</x:v></x:c></x:row>
<x:row><x:c t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c><x:c t="str"><x:f>A1</x:f><x:v>formula text</x:v></x:c><x:c t="b"><x:v>1</x:v></x:c><x:c t="e"><x:v>#N/A</x:v></x:c><x:c r="F3" t="s"><x:v>1</x:v></x:c></x:row>
<x:row r="9" spans="1:3"><x:c r="B9" s="2"/></x:row>
</x:sheetData>
</x:worksheet>"""

RICH_STYLES = """<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<fonts count="2"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>
</styleSheet>"""

RICH_SHEET_B = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>"""

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/a.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/worksheets/b.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
<Override PartName="/xl/strings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""


def write_package(out, parts):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts.items():
            z.writestr(name, data)


def rich_parts():
    return {
        "[Content_Types].xml": CONTENT_TYPES,
        "_rels/.rels": ROOT_RELS,
        "xl/workbook.xml": RICH_WORKBOOK,
        "xl/_rels/workbook.xml.rels": RICH_RELS,
        "xl/strings.xml": RICH_STRINGS,
        "xl/styles.xml": RICH_STYLES,
        "xl/worksheets/a.xml": RICH_SHEET_A,
        "xl/worksheets/b.xml": RICH_SHEET_B,
    }


def broken(folder):
    with open(folder + "/not-a-zip.xlsx", "w") as f:
        f.write("this is plain text, not a workbook\n")
    open(folder + "/empty-file.xlsx", "w").close()
    parts = rich_parts()
    del parts["xl/workbook.xml"]
    write_package(folder + "/no-workbook.xlsx", parts)
    parts = rich_parts()
    parts["xl/worksheets/a.xml"] = RICH_SHEET_A.replace("</x:sheetData>", "")
    write_package(folder + "/bad-sheet-xml.xlsx", parts)
    parts = rich_parts()
    parts["xl/workbook.xml"] = RICH_WORKBOOK[:150]
    write_package(folder + "/bad-workbook-xml.xlsx", parts)
    parts = rich_parts()
    parts["xl/worksheets/a.xml"] = RICH_SHEET_A.replace('r="F3"', 'r="XFE3"')
    write_package(folder + "/column-beyond.xlsx", parts)
    parts = rich_parts()
    parts["xl/worksheets/a.xml"] = RICH_SHEET_A.replace('<x:row r="9" spans="1:3"><x:c r="B9" s="2"/>',
                                                        '<x:row r="1048577"><x:c r="B1048577"><x:v>1</x:v></x:c>')
    write_package(folder + "/row-beyond.xlsx", parts)
    parts = rich_parts()
    parts["xl/worksheets/a.xml"] = RICH_SHEET_A.replace("<x:v>7</x:v>", "<x:v>seven</x:v>")
    write_package(folder + "/bad-number.xlsx", parts)
    parts = rich_parts()
    parts["xl/worksheets/a.xml"] = RICH_SHEET_A.replace('t="s"><x:v>0</x:v>', 't="s"><x:v>5</x:v>')
    write_package(folder + "/bad-shared-index.xlsx", parts)
    parts = rich_parts()
    del parts["xl/worksheets/b.xml"]
    write_package(folder + "/missing-sheet-part.xlsx", parts)


def bench(out, rows):
    """A translation workbook of ROWS entries on each sheet: the key and 20 languages."""
    wb = openpyxl.Workbook()
    texts = wb.active
    texts.title = "Texts"
    ids = wb.create_sheet("Ids")
    langs = [0] + list(range(2, 21))
    for ws, key in ((texts, "English"), (ids, "String id")):
        ws.cell(row=1, column=1, value=key)
        for c, lang in enumerate(langs, start=2):
            ws.cell(row=1, column=c, value=lang)
    for r in range(2, rows + 2):
        texts.cell(row=r, column=1, value="Text number %d" % r)
        ids.cell(row=r, column=1, value=10000 + r)
        for c, lang in enumerate(langs, start=2):
            texts.cell(row=r, column=c, value="Text %d in language %d" % (r, lang))
            ids.cell(row=r, column=c, value="String %d in language %d" % (r, lang))
    wb.save(out)


def time_load(path, runs):
    """The best time of several openpyxl loads, in seconds."""
    import time
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        openpyxl.load_workbook(path)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print(best)


def dump(path):
    wb = openpyxl.load_workbook(path)
    for i, ws in enumerate(wb.worksheets):
        for row in ws.iter_rows():
            for cell in row:
                if cell.value is None:
                    continue
                kind = "number" if isinstance(cell.value, (int, float)) and not isinstance(cell.value, bool) else \
                       "text" if isinstance(cell.value, str) else "other"
                value = float(cell.value) if kind == "number" else cell.value
                print("cell", i, cell.coordinate, kind, repr(value))
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            print("entry", info.filename, hashlib.sha256(z.read(info.filename)).hexdigest(), info.compress_type,
                  info.compress_size)


def main(argv):
    cmd = argv[1]
    if cmd == "foreign":
        foreign(argv[2])
    elif cmd == "rich":
        write_package(argv[2], rich_parts())
    elif cmd == "broken":
        broken(argv[2])
    elif cmd == "bench":
        bench(argv[2], int(argv[3]))
    elif cmd == "time-load":
        time_load(argv[2], int(argv[3]))
    elif cmd == "dump":
        dump(argv[2])
    else:
        raise SystemExit("unknown command " + cmd)


if __name__ == "__main__":
    main(sys.argv)
