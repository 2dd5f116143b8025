/*
 * Exercises cell references and the loading, editing and saving of workbooks. RunXlsxTool makes
 * the input files; saved files are checked through DumpWorkbook, through a second XlsxBook, or
 * both, so that a mistake shared by our reader and writer does not go unnoticed. ExpectCells and
 * ExpectBounds compare a book with expected values. Rows, columns and sheets count from 0 in the
 * code, while dump keys pair the sheet index with a reference: sheet 1, row 4, column 0 is "1!A5".
 */
#include "xlsx/XlsxBook.h"
#include "xlsx/XlsxCellRef.h"
#include "xlsx/tests/XlsxTestTool.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sys/stat.h>

namespace Quorvant {
namespace {

using Testing::DumpWorkbook;
using Testing::FileBytes;
using Testing::RunXlsxTool;
using Testing::TempDir;

// One expected cell. text is compared for all types, so it must be "" unless the cell holds text;
// number counts just for number cells.
struct CellCase {
    int sheet, row, col;
    XlsxCellType type;
    const char* text;
    double number;
};

void ExpectCells(const XlsxBook& book, const std::vector<CellCase>& cases)
{
    for (const CellCase& c : cases) {
        // Names the sheet and cell in a failure, since all cases of a table share the same lines.
        SCOPED_TRACE("sheet " + std::to_string(c.sheet) + " " + XlsxCellRef::Text(c.row, c.col));
        const XlsxSheet* sheet = book.GetSheet(c.sheet);
        // A failed ASSERT leaves this helper, not the test that called it, so the remaining cases
        // are skipped and the test goes on.
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->CellType(c.row, c.col), c.type);
        EXPECT_EQ(sheet->ReadText(c.row, c.col), c.text);
        double n = -999;
        // The read must succeed for number cells and fail for all other types.
        EXPECT_EQ(sheet->ReadNumber(c.row, c.col, n), c.type == XlsxCellType::Number);
        if (c.type == XlsxCellType::Number) {
            EXPECT_EQ(n, c.number);
        }
    }
}

// The last row and column are one past the end, as the sheet reports them.
void ExpectBounds(const XlsxSheet* sheet, int firstRow, int lastRow, int firstCol, int lastCol)
{
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->FirstRow(), firstRow);
    EXPECT_EQ(sheet->LastRow(), lastRow);
    EXPECT_EQ(sheet->FirstCol(), firstCol);
    EXPECT_EQ(sheet->LastCol(), lastCol);
}

constexpr auto E = XlsxCellType::Empty;
constexpr auto N = XlsxCellType::Number;
constexpr auto T = XlsxCellType::Text;
constexpr auto O = XlsxCellType::Other;

TEST(XlsxCellRef, ParsesAndFormatsWithinLimits)
{
    // Neither -1 is a valid result, so the first parse has to set both.
    int r = -1, c = -1;
    EXPECT_TRUE(XlsxCellRef::Parse("A1", r, c));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    // The last cell of a sheet: XFD is 24 * 676 + 6 * 26 + 4 = 16384, so column 16383 from 0.
    EXPECT_TRUE(XlsxCellRef::Parse("XFD1048576", r, c));
    EXPECT_EQ(r, 1048575);
    EXPECT_EQ(c, 16383);
    EXPECT_EQ(XlsxCellRef::Text(1048575, 16383), "XFD1048576");
    // Column 26 is the first with two letters.
    EXPECT_EQ(XlsxCellRef::Text(0, 26), "AA1");
    // XFE and 1048577 are each one past a limit, A0 and A01 start with a zero, AAAA has too many
    // letters, and "$" is not accepted. The rest lack a part or carry a stray character.
    for (const char* bad : {"XFE1", "A1048577", "A0", "1", "A", "", "AAAA1", "A01", "A1x", "$A$1"})
        EXPECT_FALSE(XlsxCellRef::Parse(bad, r, c)) << bad;
}

TEST(XlsxBook, ReadsAWorkbookWrittenByOpenpyxl)
{
    TempDir dir;
    const auto path = dir / "foreign.xlsx";
    ASSERT_TRUE(RunXlsxTool({"foreign", path.string()}));
    XlsxBook book;
    ASSERT_TRUE(book.Load(path)) << book.ErrorMessage();
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.GetSheet(0)->Name(), "Texts");
    EXPECT_EQ(book.GetSheet(1)->Name(), "Ids");
    // One past the last index gives null.
    EXPECT_EQ(book.GetSheet(2), nullptr);
    ExpectCells(book, {
        {0, 0, 0, E, "", 0},       {0, 0, 1, T, "English", 0}, {0, 0, 2, N, "", 6},
        {0, 0, 3, N, "", 15},      {0, 0, 4, N, "", 0},        {0, 1, 1, T, "Open", 0},
        {0, 1, 2, T, "Öffnen", 0}, {0, 1, 3, T, "開く", 0},    {0, 2, 3, E, "", 0},
        {0, 4, 1, T, "Open", 0},   {0, 4, 2, T, "Öffnen!", 0}, {0, 3, 2, T, "Schließen", 0},
        // The id sheet's texts are shared strings.
        {1, 0, 0, T, "Id", 0},     {1, 1, 0, N, "", 10600},    {1, 1, 1, T, "Englisch", 0},
        {1, 2, 2, T, "中国語", 0}, {1, 3, 0, N, "", 2.5},      {1, 3, 1, O, "", 0},
        {1, 9, 9, E, "", 0},
    });
    // Column A holds no value, so the first column is 1. The 0 in E1 is a value and counts, which
    // gives a last column of 5.
    ExpectBounds(book.GetSheet(0), 0, 5, 1, 5);
    // The last row is 4 because row 3 is used; it holds both a number and a cell of type Other.
    ExpectBounds(book.GetSheet(1), 0, 4, 0, 3);
}

TEST(XlsxBook, ReadsRichTextPrefixesAndCellsWithoutReferences)
{
    TempDir dir;
    const auto path = dir / "rich.xlsx";
    ASSERT_TRUE(RunXlsxTool({"rich", path.string()}));
    XlsxBook book;
    ASSERT_TRUE(book.Load(path)) << book.ErrorMessage();
    // Sheets come in the workbook's order, whatever their ids and part names.
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.GetSheet(0)->Name(), "Second");
    EXPECT_EQ(book.GetSheet(1)->Name(), "First");
    ExpectCells(book, {
        {1, 1, 2, E, "", 0},                // a style and no value
        {1, 1, 3, T, "Öffnen 開く", 0},     // rich-text runs, the phonetic run left out
        {1, 1, 4, N, "", -125},             // no r: the next column
        {1, 1, 5, N, "", 7},                // t="n"
        {1, 2, 0, T, "inline", 0},          // a row without r: the next row
        {1, 2, 1, T, "formula text", 0},    // t="str"
        {1, 2, 2, O, "", 0},                // boolean
        {1, 2, 3, O, "", 0},                // error
        {1, 2, 5, T, "plain", 0},
        {1, 8, 1, E, "", 0},
    });
    // The bounds come from the values, not from the dimension element (A1:Z999).
    ExpectBounds(book.GetSheet(1), 1, 3, 0, 6);
    // A sheet without values reports 0 for all four bounds, not the starting values kept inside.
    ExpectBounds(book.GetSheet(0), 0, 0, 0, 0);
}

TEST(XlsxBook, BrokenFilesGiveAClearErrorAndAnEmptyBook)
{
    TempDir dir;
    ASSERT_TRUE(RunXlsxTool({"broken", dir.Path().string()}));
    // Each file is paired with a piece of the message that must appear; the cell or part named in
    // it shows that the reason points to the right place.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"missing.xlsx", "does not exist"},
        {"not-a-zip.xlsx", "not a ZIP archive"},
        {"empty-file.xlsx", "not a ZIP archive"},
        {"no-workbook.xlsx", "xl/workbook.xml is missing"},
        {"bad-workbook-xml.xlsx", "malformed XML in xl/workbook.xml"},
        {"bad-sheet-xml.xlsx", "malformed XML in xl/worksheets/a.xml"},
        {"column-beyond.xlsx", "\"XFE3\" is malformed or beyond the sheet's limits"},
        {"row-beyond.xlsx", "\"1048577\" is malformed or beyond the sheet's limits"},
        {"bad-number.xlsx", "\"seven\" is not a number in cell F2"},
        {"bad-shared-index.xlsx", "shared string index \"5\" is out of range in cell D2"},
        {"missing-sheet-part.xlsx", "xl/worksheets/b.xml"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const auto path = dir / name;
        // Taken before loading, to show later that neither the failed load nor the refused save
        // touched the file.
        const std::string before = FileBytes(path);
        XlsxBook book;
        EXPECT_FALSE(book.Load(path));
        // The message has to name the file as well as the reason.
        EXPECT_NE(book.ErrorMessage().find(path.string()), std::string::npos) << book.ErrorMessage();
        EXPECT_NE(book.ErrorMessage().find(reason), std::string::npos) << book.ErrorMessage();
        EXPECT_EQ(book.SheetCount(), 0);
        // A book that holds no sheet is never saved over the file.
        EXPECT_FALSE(book.Save(path));
        EXPECT_NE(book.ErrorMessage().find("holds no sheet"), std::string::npos);
        EXPECT_EQ(FileBytes(path), before);
        // The refused save must not create the missing file either.
        EXPECT_EQ(std::filesystem::exists(path), std::string(name) != "missing.xlsx");
    }
}

TEST(XlsxBook, SaveRewritesOnlyChangedSheetsAndOpenpyxlReadsThem)
{
    TempDir dir;
    const auto path = dir / "foreign.xlsx";
    ASSERT_TRUE(RunXlsxTool({"foreign", path.string()}));
    // The state before the edits, against which both the cells and the package entries are
    // compared below.
    const auto before = DumpWorkbook(path);
    ASSERT_TRUE(before.ok);

    XlsxBook book;
    ASSERT_TRUE(book.Load(path)) << book.ErrorMessage();
    XlsxSheet* ids = book.GetSheet(1);
    XlsxSheet* texts = book.GetSheet(0);
    // LastRow() is one past the end, so L is the first free row and L - 1 still holds values.
    const int L = ids->LastRow();
    EXPECT_FALSE(ids->InsertRow(L - 1));
    ASSERT_TRUE(ids->InsertRow(L));
    ASSERT_TRUE(ids->WriteNumber(L, 0, 10650));
    ASSERT_TRUE(texts->WriteText(2, 3, "保存する"));              // D3, empty before
    // The outer spaces test that whitespace is preserved; the angle bracket, ampersand and quotes
    // test the escaping.
    ASSERT_TRUE(texts->WriteText(1, 2, "  <Öffnen> & \"mehr\"  ")); // C2, replaced
    // These four writes must be refused without a trace. The comparison of all cells below would
    // show one; MaxRows and MaxCols are the first indexes outside the limits.
    EXPECT_FALSE(texts->WriteNumber(0, 0, std::nan("")));
    EXPECT_FALSE(texts->WriteNumber(0, 0, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(texts->WriteText(XlsxCellRef::MaxRows, 0, "x"));
    EXPECT_FALSE(texts->WriteText(0, XlsxCellRef::MaxCols, "x"));
    ASSERT_TRUE(book.Save(path)) << book.ErrorMessage();

    const auto after = DumpWorkbook(path);
    ASSERT_TRUE(after.ok);
    // Starting from the old cells means the comparison also catches a cell that the save lost or
    // altered.
    auto expected = before.cells;
    expected["1!A5"] = "number 10650.0";
    expected["0!D3"] = "text '保存する'";
    expected["0!C2"] = "text '  <Öffnen> & \"mehr\"  '";
    EXPECT_EQ(after.cells, expected);
    // Equal counts, together with the lookup of each old name, show that no entry was added or
    // dropped.
    ASSERT_EQ(after.entries.size(), before.entries.size());
    for (const auto& [name, hash] : before.entries) {
        // Both sheets were written to, so their entries may differ; the others must match.
        if (name == "xl/worksheets/sheet1.xml" || name == "xl/worksheets/sheet2.xml")
            continue;
        EXPECT_EQ(after.entries.at(name), hash) << name; // content, method and compressed size
    }

    // Our reader sees the same after a reload; a save with nothing changed writes nothing.
    XlsxBook again;
    ASSERT_TRUE(again.Load(path)) << again.ErrorMessage();
    ExpectCells(again, {{1, 4, 0, N, "", 10650}, {0, 2, 3, T, "保存する", 0}, {0, 1, 2, T, "  <Öffnen> & \"mehr\"  ", 0}});
    // The appended row moves the last row from 4 to 5; the columns stay as they were.
    ExpectBounds(again.GetSheet(1), 0, 5, 0, 3);
    // Comparing the bytes shows that a save without changes leaves the file identical.
    const std::string bytes = FileBytes(path);
    ASSERT_TRUE(again.Save(path));
    EXPECT_EQ(FileBytes(path), bytes);
    // Saved elsewhere, a loaded book is refused.
    EXPECT_FALSE(again.Save(dir / "other.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(dir / "other.xlsx"));
}

TEST(XlsxBook, WritesIntoPrefixedSheetsAndStyledRows)
{
    TempDir dir;
    const auto path = dir / "rich.xlsx";
    ASSERT_TRUE(RunXlsxTool({"rich", path.string()}));
    XlsxBook book;
    ASSERT_TRUE(book.Load(path));
    XlsxSheet* first = book.GetSheet(1);
    ASSERT_TRUE(first->InsertRow(first->LastRow()));
    // The styled cell is in column 1, so this one must go in as the row's first child and the
    // number in column 3 after the styled cell.
    ASSERT_TRUE(first->WriteText(8, 0, "before the styled cell")); // row 9 holds only a style
    ASSERT_TRUE(first->WriteNumber(8, 3, 4.5));
    // Row 0 lies above the first used row, so the new row element has to go in ahead of it and the
    // first row drops from 1 to 0.
    ASSERT_TRUE(first->WriteText(0, 7, "a new first row"));
    // This sheet had no values at all, so its bounds start with this cell.
    ASSERT_TRUE(book.GetSheet(0)->WriteNumber(2, 1, 1));
    ASSERT_TRUE(book.Save(path)) << book.ErrorMessage();

    const auto dump = DumpWorkbook(path);
    ASSERT_TRUE(dump.ok);
    EXPECT_EQ(dump.cells.at("1!A9"), "text 'before the styled cell'");
    EXPECT_EQ(dump.cells.at("1!D9"), "number 4.5");
    EXPECT_EQ(dump.cells.at("1!H1"), "text 'a new first row'");
    // An old rich-text cell in the same sheet must come through the rewrite.
    EXPECT_EQ(dump.cells.at("1!D2"), "text 'Öffnen 開く'");
    EXPECT_EQ(dump.cells.at("0!B3"), "number 1.0");
    XlsxBook again;
    ASSERT_TRUE(again.Load(path)) << again.ErrorMessage();
    // Row 8 gives a last row of 9, and H1, in column 7, a last column of 8.
    ExpectBounds(again.GetSheet(1), 0, 9, 0, 8);
    // The styled cell must still be empty after the writes on both sides of it.
    ExpectCells(again, {{1, 1, 4, N, "", -125}, {1, 2, 5, T, "plain", 0}, {1, 8, 1, E, "", 0}});
}

TEST(XlsxBook, NewBookIsSavedWholeAndAnEmptyOneNever)
{
    TempDir dir;
    const auto path = dir / "new.xlsx";
    XlsxBook book;
    // An empty list is accepted by New; it is the save that refuses a book without sheets.
    book.New({});
    EXPECT_FALSE(book.Save(path));
    EXPECT_FALSE(std::filesystem::exists(path));

    // Reuses the same book after the refused save. The ampersand has to be escaped in the
    // workbook's XML, and the reload below checks that the name comes back.
    book.New({"Texts", "Ids & more"});
    ASSERT_EQ(book.SheetCount(), 2);
    ExpectBounds(book.GetSheet(0), 0, 0, 0, 0);
    ASSERT_TRUE(book.GetSheet(0)->WriteNumber(0, 1, 6));
    ASSERT_TRUE(book.GetSheet(1)->WriteText(3, 0, "Öffnen"));
    ASSERT_TRUE(book.Save(path)) << book.ErrorMessage();
    const auto dump = DumpWorkbook(path);
    ASSERT_TRUE(dump.ok);
    // Compares the whole map, so an unexpected extra cell fails too.
    EXPECT_EQ(dump.cells, (std::map<std::string, std::string>{{"0!B1", "number 6.0"}, {"1!A4", "text 'Öffnen'"}}));

    // After its first save the book lives in that file and is saved there in place.
    ASSERT_TRUE(book.GetSheet(1)->WriteNumber(4, 0, 7));
    ASSERT_TRUE(book.Save(path)) << book.ErrorMessage();
    XlsxBook again;
    ASSERT_TRUE(again.Load(path)) << again.ErrorMessage();
    EXPECT_EQ(again.GetSheet(1)->Name(), "Ids & more");
    // Holds values from both saves, so the second one must not lose what the first wrote.
    ExpectCells(again, {{0, 0, 1, N, "", 6}, {1, 3, 0, T, "Öffnen", 0}, {1, 4, 0, N, "", 7}});
}

TEST(XlsxBook, AFailedSaveLeavesTheOldFileWhole)
{
    TempDir dir;
    const auto folder = Testing::SharedFolder(dir.Path(), "Resource");
    const auto path = folder / "book.xlsx";
    ASSERT_TRUE(RunXlsxTool({"foreign", path.string()}));
    const std::string bytes = FileBytes(path);
    // Held by pointer so that it can end at the reset below, before the tool writes into this
    // folder again.
    auto readOnly = std::make_unique<Testing::ReadOnlyFolder>(folder);

    // The lambda reports through its return value instead of test macros; the result is checked
    // once it is back.
    const bool childOk = Testing::RunUnprivileged([&] {
        XlsxBook book;
        // A false here means the preparation failed, so the test cannot pass without having
        // reached the save.
        if (!book.Load(path) || !book.GetSheet(1)->WriteNumber(4, 0, 1))
            return false;
        const bool saved = book.Save(path);
        if (!saved)
            std::fprintf(stderr, "expected failure: %s\n", book.ErrorMessage().c_str());
        // Success means that the save failed and its message names the file.
        return !saved && book.ErrorMessage().find(path.string()) != std::string::npos;
    });
    readOnly.reset();
    EXPECT_TRUE(childOk);
    EXPECT_EQ(FileBytes(path), bytes);
    // The old file is the one entry left, with no temporary beside it.
    EXPECT_EQ(Testing::EntryCount(folder), 1u);

    // The file changed under the book: the part to replace is gone.
    XlsxBook book;
    ASSERT_TRUE(book.Load(path));
    // Puts a different workbook at the same path while the book still holds the earlier one, whose
    // sheet part has no counterpart there.
    ASSERT_TRUE(RunXlsxTool({"rich", path.string()}));
    const std::string rich = FileBytes(path);
    ASSERT_TRUE(book.GetSheet(1)->WriteNumber(4, 0, 1));
    EXPECT_FALSE(book.Save(path));
    EXPECT_NE(book.ErrorMessage().find("xl/worksheets/sheet2.xml: it is no longer in the file"), std::string::npos) << book.ErrorMessage();
    // The refused save must leave the newer file as it is, not restore the content the book was
    // loaded from.
    EXPECT_EQ(FileBytes(path), rich);
}

} // namespace
} // namespace Quorvant
