/*
 * Tests MultiLanguageMgr, which loads one language of a translation workbook into two maps, one
 * keyed by English text and one by string id, and answers TranslateString from them. Most tests
 * write a fixture workbook into a TempDir and open a TranslationScope, which gives them the
 * manager, a string table and a sink that records the message boxes. They then load, translate,
 * and compare the maps, the boxes and the file. Looking up a missing string can append a row to
 * the workbook, so the order of the calls matters. The last test checks the build's default
 * workbook instead.
 */
#include "utility/MultiLanguageMgr.h"

#include "utility/MessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"
#include "utility/tests/TranslationTestSupport.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestPaths.h"
#include "xlsx/tests/XlsxTestTool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace Quorvant {
namespace {

using namespace Testing;
using S = std::string;
// Stands for an empty cell in the fixture tables.
const FixtureCell _ = std::monostate{};

// The English string table behind most scopes. It has no 102 and no 999, which the tests use as
// ids whose string cannot be loaded.
const std::map<int, std::string> kTable = {
    {100, "Hundred"}, {101, "Hundred and one"}, {200, "Two hundred"}, {201, "Two hundred and one"},
    {300, "Three hundred"}, {10550, "Yes"}, {10600, "English"}};

std::string MissingId(int id)
{
    // The tests compare whole box texts, so these builders must match the manager's wording to the
    // letter.
    return "The string " + std::to_string(id) + " has no entry in the translation workbook: the entry was added to the workbook.";
}
std::string MissingText(const std::string& t)
{
    return "The text \"" + t + "\" has no entry in the translation workbook: the entry was added to the workbook.";
}
std::string CannotLoad(int id)
{
    return "Cannot load string<" + std::to_string(id) + "> from rc, please contact Brantle.";
}
// The one box about a workbook that cannot be read, or written: it names the file.
bool IsUnreadableBox(const std::string& text, const std::filesystem::path& workbook)
{
    // Only the start and one later sentence are compared, because the reason between them depends
    // on the cause.
    return text.rfind("The translation workbook cannot be read (" + workbook.string() + ": ", 0) == 0 &&
           text.find("The program shows its texts in English.") != std::string::npos;
}
bool IsUnwritableBox(const std::string& text, const std::filesystem::path& workbook)
{
    return text.rfind("The translation workbook cannot be written (" + workbook.string(), 0) == 0 &&
           text.find("shown in English and are not added to it") != std::string::npos;
}

// Text sheet with English (1), German (6) and French (7); id sheet with German only. The
// English column of "Save" differs from its key: loading English reads no column at all.
std::vector<FixtureSheet> SmallWorkbook()
{
    // Sheet 0 is keyed by text and sheet 1 by id. The header row holds language numbers, and a
    // language may have a different column on each sheet: German is column 2 on the first and
    // column 1 on the second.
    return {
        {
            {S("English"), 1.0, 6.0, 7.0},
            {S("Open"), S("Open"), S("Öffnen"), _},
            {S("Save"), S("Store"), S("Speichern"), S("Enregistrer")},
            {S("Close"), _, S("Schließen"), _},
            {S("Save"), S("Store"), S("Sichern"), _}, // the later row replaces the earlier one
        },
        {
            {S("Id"), 6.0},
            {100.0, S("Hundert")},
            {101.0, _},             // no German: the English text of the string table
            {102.9, S("Zweihundert")}, // truncated to 102, which the string table lacks
        },
    };
}

// A manager with the small workbook loaded in German, the boxes of loading cleared.
class OnSmallWorkbook : public testing::Test {
protected:
    // Loading raises a box for id 102, which the string table lacks. The sink is cleared so that a
    // test sees only the boxes of its own calls.
    void SetUp() override
    {
        ASSERT_TRUE(WriteWorkbook(path, SmallWorkbook()));
        scope.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
        scope.Sink().Clear();
    }

    TempDir dir;
    // Members are initialised in the order of their declaration, so dir must stay above path.
    const std::filesystem::path path = dir / "TranslationLib.xlsx";
    TranslationScope scope{kTable};
};

// Reads the workbook from disk with a new XlsxBook, so the answer does not depend on the manager's
// maps. LastRow is one past the last row index, which makes an old count the index of the next
// appended row. A workbook that cannot be loaded gives -1.
int LastRow(const std::filesystem::path& path, int sheet)
{
    XlsxBook book;
    return book.Load(path) ? book.GetSheet(sheet)->LastRow() : -1;
}

TEST(MultiLanguageMgr, SupportedLanguagesNameTheirStrings)
{
    const auto langs = MultiLanguageMgr::GetAllSupportedLangs();
    ASSERT_EQ(langs.size(), 21u);
    // From 3 to 20 the string id is 10600 plus the language number, so 20 gives 10620. English and
    // Chinese do not follow that rule: English is language 1 and has 10600.
    EXPECT_EQ(langs.at(LANG_CHINESE), 10601);
    EXPECT_EQ(langs.at(LANG_ENGLISH), 10600);
    EXPECT_EQ(langs.at(LANG_TURKISH), 10602);
    for (int lang = 3; lang <= 20; ++lang)
        EXPECT_EQ(langs.at(static_cast<LANG_TYPE>(lang)), 10600 + lang);
}

TEST(MultiLanguageMgr, LoadsTheColumnOfTheLanguage)
{
    TempDir dir;
    const auto path = dir / "TranslationLib.xlsx";
    ASSERT_TRUE(WriteWorkbook(path, SmallWorkbook()));
    struct Case {
        LANG_TYPE lang;
        MultiLanguageMgr::TextMap texts;
        MultiLanguageMgr::IdMap ids;
    };
    // An empty cell falls back to the key on the text sheet and to the string table on the id
    // sheet, as Close does in French and 101 in German. French Save stays Save because the later
    // row of that key has an empty cell, which replaces Enregistrer. French has no column on the
    // id sheet, so its ids take their English text, and 102, which has none, becomes empty.
    const std::vector<Case> cases = {
        {LANG_GERMAN, {{"Open", "Öffnen"}, {"Save", "Sichern"}, {"Close", "Schließen"}},
         {{100, "Hundert"}, {101, "Hundred and one"}, {102, "Zweihundert"}}},
        {LANG_FRENCH, {{"Open", "Open"}, {"Save", "Save"}, {"Close", "Close"}},
         {{100, "Hundred"}, {101, "Hundred and one"}, {102, ""}}},
        {LANG_ENGLISH, {{"Open", "Open"}, {"Save", "Save"}, {"Close", "Close"}},
         {{100, "Hundred"}, {101, "Hundred and one"}, {102, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TranslationScope scope(kTable);
        scope.Mgr()->LoadTranslationData(path.string(), c.lang);
        EXPECT_EQ(scope.Mgr()->GetTranslationData_1(), c.texts);
        EXPECT_EQ(scope.Mgr()->GetTranslationData_2(), c.ids);
        // Only the id that the string table lacks is reported, with the error icon.
        ASSERT_EQ(scope.Sink().Messages().size(), 1u);
        // The box comes in German too, although the workbook translates 102: the load asks the
        // string table for the id even when a translation is there.
        EXPECT_EQ(scope.Sink().Messages()[0].text, CannotLoad(102));
        EXPECT_EQ(scope.Sink().Messages()[0].icon, MessageIcon::Error);
        EXPECT_EQ(scope.Mgr()->TranslateString("Open"), c.texts.at("Open"));
        EXPECT_EQ(scope.Mgr()->TranslateString(100), c.ids.at(100));
        // The library's own texts by id come from the manager now.
        EXPECT_EQ(TextById::Get(100), c.ids.at(100));
        // The lookups found their entries, so the box of the load is still the only one.
        EXPECT_EQ(scope.Sink().Messages().size(), 1u);
    }
}

TEST(MultiLanguageMgr, ReadsAWorkbookWrittenByOpenpyxl)
{
    TempDir dir;
    const auto path = dir / "foreign.xlsx";
    // The tool writes the file with openpyxl, so the reader meets a workbook that the fixture
    // writer did not make.
    ASSERT_TRUE(RunXlsxTool({"foreign", path.string()}));
    TranslationScope scope(kTable);
    scope.Mgr()->LoadTranslationData(path.string(), LANG_JAPANESE);
    // Key column B; the duplicate "Open" row (no Japanese) is the one that counts.
    EXPECT_EQ(scope.Mgr()->GetTranslationData_1(),
              (MultiLanguageMgr::TextMap{{"Open", "Open"}, {"Save", "Save"}, {"Close", "閉じる"}}));
    EXPECT_EQ(scope.Mgr()->GetTranslationData_2(),
              (MultiLanguageMgr::IdMap{{10600, "English"}, {10601, "中国語"}, {2, ""}}));
    EXPECT_EQ(scope.Texts(), (std::vector<std::string>{CannotLoad(2), CannotLoad(10601)}));

    // A second load on the same manager replaces the Japanese answers with German ones.
    scope.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
    EXPECT_EQ(scope.Mgr()->TranslateString("Open"), "Öffnen!");
    EXPECT_EQ(scope.Mgr()->TranslateString(10600), "Englisch");
}

TEST(MultiLanguageMgr, WorkbookErrorsStopTheReadingWhereTheyAre)
{
    TempDir dir;
    // spoil damages one cell of a fresh workbook, code is the error number shown for it, and texts
    // and ids are the map sizes left when the load has stopped.
    struct Case {
        const char* name;
        std::function<void(std::vector<FixtureSheet>&)> spoil;
        int code;
        size_t texts, ids;
    };
    // The text sheet is read before the id sheet, and what was read before the error is kept. A
    // bad text header leaves both maps empty, and a bad id header leaves the three texts. A text
    // cell as the key of the second id row also leaves the one id above it.
    const std::vector<Case> cases = {
        {"text header", [](auto& wb) { wb[0][0][2] = S("German"); }, 57892, 0, 0},
        {"id header", [](auto& wb) { wb[1][0].push_back(S("x")); }, 24540, 3, 0},
        {"id key", [](auto& wb) { wb[1][2][0] = S("101"); }, 43544, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto wb = SmallWorkbook();
        c.spoil(wb);
        const auto path = dir / (std::string(c.name) + ".xlsx");
        ASSERT_TRUE(WriteWorkbook(path, wb));
        TranslationScope scope(kTable);
        scope.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
        EXPECT_EQ(scope.Texts(), std::vector<std::string>{ErrorCodeText(c.code)});
        EXPECT_EQ(scope.Sink().Messages()[0].icon, MessageIcon::None);
        EXPECT_EQ(scope.Mgr()->GetTranslationData_1().size(), c.texts);
        const auto ids = scope.Mgr()->GetTranslationData_2();
        EXPECT_EQ(ids.size(), c.ids);
        if (c.ids == 1) {
            EXPECT_EQ(ids.at(100), "Hundert"); // the row above the bad key
        }
    }
}

TEST_F(OnSmallWorkbook, AMissingStringIsReportedOnceAndAppended)
{

    // Taken before the appends, these counts serve below as the indexes of the new rows.
    const int idRows = LastRow(path, 1), textRows = LastRow(path, 0);
    // The first request for 200 finds no entry, so the manager takes the English text from the
    // string table, shows a box and appends a row. It also puts the text into its map, which is
    // why the second request is silent. A missing text goes the same way and is returned
    // unchanged.
    EXPECT_EQ(scope.Mgr()->TranslateString(200), "Two hundred");
    EXPECT_EQ(scope.Mgr()->TranslateString(200), "Two hundred");
    EXPECT_EQ(scope.Mgr()->TranslateString("Brand new"), "Brand new");
    EXPECT_EQ(scope.Mgr()->TranslateString("Brand new"), "Brand new");
    EXPECT_EQ(scope.Texts(), (std::vector<std::string>{MissingId(200), MissingText("Brand new")}));
    for (const auto& m : scope.Sink().Messages())
        EXPECT_EQ(m.icon, MessageIcon::Error);
    EXPECT_EQ(scope.Mgr()->GetTranslationData_2().at(200), "Two hundred");
    EXPECT_EQ(scope.Mgr()->GetTranslationData_1().at("Brand new"), "Brand new");

    XlsxBook book;
    ASSERT_TRUE(book.Load(path)) << book.ErrorMessage();
    ASSERT_EQ(book.GetSheet(1)->LastRow(), idRows + 1);
    double id = 0;
    ASSERT_TRUE(book.GetSheet(1)->ReadNumber(idRows, 0, id));
    EXPECT_EQ(id, 200);
    // The append writes into the key column and makes the sheet no wider.
    EXPECT_EQ(book.GetSheet(1)->LastCol(), 2);
    ASSERT_EQ(book.GetSheet(0)->LastRow(), textRows + 1);
    EXPECT_EQ(book.GetSheet(0)->CellType(textRows, 0), XlsxCellType::Text);
    EXPECT_EQ(book.GetSheet(0)->ReadText(textRows, 0), "Brand new");

    // An id that the string table lacks as well is reported, appended and empty.
    EXPECT_EQ(scope.Mgr()->TranslateString(999), "");
    EXPECT_EQ(scope.Mgr()->TranslateString(999), "");
    EXPECT_EQ(scope.Texts().size(), 3u);
    EXPECT_EQ(LastRow(path, 1), idRows + 2);

    // The next start finds them in the workbook.
    TranslationScope next(kTable);
    next.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
    EXPECT_EQ(next.Mgr()->TranslateString(200), "Two hundred");
    EXPECT_EQ(next.Mgr()->TranslateString("Brand new"), "Brand new");
    // 200 now has a row and a string, so it raises nothing. 999 has a row but still no string, so
    // this load reports it along with 102.
    EXPECT_EQ(next.Texts(), (std::vector<std::string>{CannotLoad(102), CannotLoad(999)}));
}

TEST(MultiLanguageMgr, AppendsGoIntoTheKeyColumn)
{
    TempDir dir;
    const auto path = dir / "foreign.xlsx";
    ASSERT_TRUE(RunXlsxTool({"foreign", path.string()})); // text keys in column B
    TranslationScope scope(kTable);
    scope.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
    EXPECT_EQ(scope.Mgr()->TranslateString("Brand new"), "Brand new");
    XlsxBook book;
    ASSERT_TRUE(book.Load(path));
    EXPECT_EQ(book.GetSheet(0)->ReadText(5, 1), "Brand new");
    // Column A is still empty. A key written there would have moved the first used column from 1
    // to 0.
    EXPECT_EQ(book.GetSheet(0)->FirstCol(), 1);

    TranslationScope next(kTable);
    next.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
    EXPECT_EQ(next.Mgr()->TranslateString("Open"), "Öffnen!");
    EXPECT_EQ(next.Mgr()->TranslateString("Brand new"), "Brand new");
    for (const auto& t : next.Texts())
        EXPECT_EQ(t.find("Error Code"), std::string::npos) << t;
}

TEST(MultiLanguageMgr, AReadOnlyResourceFolderGivesOneBoxNamingTheWorkbookAndKeepsIt)
{
    TempDir dir;
    const auto folder = SharedFolder(dir.Path(), "Resource");
    const auto path = folder / "TranslationLib.xlsx";
    ASSERT_TRUE(WriteWorkbook(path, SmallWorkbook()));
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    const std::string bytes = FileBytes(path);
    // Held by a pointer so that the folder can be released before the final checks, while the rest
    // of the test's objects live on.
    auto readOnly = std::make_unique<ReadOnlyFolder>(folder);

    // The superuser ignores permission bits, so the folder would not be read-only for a process
    // running as root. The body hands back a single bool, which is why its checks are joined in
    // good instead of being separate expectations.
    const bool ok = RunUnprivileged([&] {
        TranslationScope scope(kTable);
        scope.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
        scope.Sink().Clear();
        bool good = scope.Mgr()->TranslateString(200) == "Two hundred";
        good = good && scope.Mgr()->TranslateString(200) == "Two hundred";
        good = good && scope.Mgr()->TranslateString(201) == "Two hundred and one";
        good = good && scope.Mgr()->TranslateString("Brand new") == "Brand new";
        good = good && scope.Mgr()->TranslateString("Brand new") == "Brand new";
        // One box names the workbook that cannot be written; no box tells of an entry added.
        for (const auto& t : scope.Texts())
            std::fprintf(stderr, "box: %s\n", t.c_str());
        // Three different strings are missing and are asked for five times, yet one box is all
        // they raise. 200 stays out of the map, unlike after an append that succeeds.
        return good && scope.Texts().size() == 1 && IsUnwritableBox(scope.Texts()[0], path) &&
               scope.Mgr()->GetTranslationData_2().count(200) == 0;
    });
    readOnly.reset();
    EXPECT_TRUE(ok);
    EXPECT_EQ(FileBytes(path), bytes);
    // The workbook is the only entry, so the failed writes left no temporary file beside it.
    EXPECT_EQ(EntryCount(folder), 1u);
}

TEST(MultiLanguageMgr, AMissingOrBrokenWorkbookGivesOneBoxAndIsNeitherCreatedNorReplaced)
{
    TempDir dir;
    // Only this file is made. The other name in the loop has no file, so the two rounds cover a
    // workbook that is absent and one that cannot be parsed.
    std::ofstream(dir / "broken.xlsx") << "not a workbook";
    for (const char* name : {"missing.xlsx", "broken.xlsx"}) {
        SCOPED_TRACE(name);
        const auto path = dir / name;
        const bool existed = std::filesystem::exists(path);
        const std::string bytes = existed ? FileBytes(path) : std::string();
        TranslationScope scope(kTable);
        scope.Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
        ASSERT_EQ(scope.Texts().size(), 1u) << "one box about the workbook";
        EXPECT_TRUE(IsUnreadableBox(scope.Texts()[0], path)) << scope.Texts()[0];
        EXPECT_EQ(scope.Sink().Messages()[0].icon, MessageIcon::Error);
        scope.Sink().Clear();
        // Asked for by the translation editor, an insert or an update still says it failed.
        EXPECT_FALSE(scope.Mgr()->InsertRecord2TranslationLib(200));
        EXPECT_FALSE(scope.Mgr()->InsertRecord2TranslationLib(std::string("Open")));
        EXPECT_FALSE(scope.Mgr()->UpdateTranslationData({{"Open", "Auf"}}, {{100, "Hundert"}}, LANG_GERMAN));
        // Each explicit request fails with a number of its own: 34420 for inserting an id, 1843
        // for inserting a text and 24320 for an update.
        EXPECT_EQ(scope.Texts(), (std::vector<std::string>{ErrorCodeText(34420), ErrorCodeText(1843), ErrorCodeText(24320)}));
        // Every text is missing: each comes in English, without a box of its own.
        scope.Sink().Clear();
        EXPECT_EQ(scope.Mgr()->TranslateString(100), "Hundred");
        EXPECT_EQ(scope.Mgr()->TranslateString("Open"), "Open");
        EXPECT_EQ(scope.Mgr()->TranslateString(100), "Hundred");
        EXPECT_TRUE(scope.Texts().empty());
        EXPECT_EQ(std::filesystem::exists(path), existed);
        if (existed) {
            EXPECT_EQ(FileBytes(path), bytes);
        }
        // In both rounds broken.xlsx is the one entry of the folder, so neither a new workbook nor
        // a temporary file was left behind.
        EXPECT_EQ(EntryCount(dir.Path()), 1u);
    }
}

// The event log translates the level of each line it writes, as the data layer's log does:
// every read and write of the workbook that fails writes such a line, and none of them may
// wait on the manager's own lock. Each case runs on a worker, so that a deadlock fails the
// case after a bound instead of hanging the tests.
TEST(MultiLanguageMgr, ALogThatTranslatesNeverWaitsOnTheManager)
{
    TempDir dir;
    const auto path = dir / "TranslationLib.xlsx";
    // run is what the worker does with the manager, and boxes is how many boxes about the failure
    // it may raise.
    struct Case {
        const char* name;
        std::function<void(MultiLanguageMgr&)> run;
        size_t boxes;
    };
    // In the second and third cases the load succeeds and the file is damaged only afterwards, so
    // the failure falls on the append or the update. The two lookups of the second case share one
    // box.
    const std::vector<Case> cases = {
        {"a load that cannot read the workbook", [&](MultiLanguageMgr& m) { m.LoadTranslationData(path.string(), LANG_GERMAN); }, 1},
        {"an append to a workbook damaged since its load",
         [&](MultiLanguageMgr& m) {
             m.LoadTranslationData(path.string(), LANG_GERMAN);
             std::ofstream(path, std::ios::trunc) << "damaged";
             m.TranslateString(200);
             m.TranslateString("Brand new");
         },
         1},
        {"an update of a damaged workbook",
         [&](MultiLanguageMgr& m) {
             m.LoadTranslationData(path.string(), LANG_GERMAN);
             std::ofstream(path, std::ios::trunc) << "damaged";
             m.UpdateTranslationData({{"Open", "Auf"}}, {}, LANG_GERMAN);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteWorkbook(path, SmallWorkbook()));
        // The first case needs the file to be absent. It is picked by the words in its name, so a
        // new name must keep them.
        if (std::string(c.name).find("cannot read") != std::string::npos)
            std::filesystem::remove(path);
        TranslationScope scope(kTable);
        std::vector<std::string> lines;
        std::mutex linesLock;
        MessageSink::SetEventLogHook([&](const std::string& text) {
            // The level's text: an id that the workbook lacks (appended, or not).
            const std::string level = MultiLanguageMgr::GetInstance()->TranslateString(300);
            // Taken only after the level is translated. If translating logs a line in its turn,
            // this hook is entered again on the same thread, and a std::mutex already held there
            // would block it.
            const std::lock_guard lock(linesLock);
            lines.push_back(level + " " + text);
        });
        std::promise<void> done;
        std::thread worker([&] {
            c.run(*scope.Mgr());
            done.set_value();
        });
        // join has no time limit, so the worker reports its end through a promise and the wait for
        // it is bounded to 20 seconds.
        const bool ended = done.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        if (!ended) {
            // A stuck worker cannot be joined, and destroying a std::thread that is still joinable
            // ends the program, so it is detached before FAIL leaves the test.
            worker.detach();
            MessageSink::SetEventLogHook(nullptr);
            FAIL() << "the manager waits on itself";
        }
        worker.join();
        // The hook refers to lines and linesLock, which end with this round of the loop, so it is
        // removed first.
        MessageSink::SetEventLogHook(nullptr);
        // The headless sink hands the boxes to the log as well; the workbook's own lines come
        // with their level, the workbook and the reason.
        const std::lock_guard lock(linesLock);
        size_t workbookLines = 0;
        for (const std::string& line : lines)
            if (line.find("Translation workbook: ") != std::string::npos) {
                ++workbookLines;
                // The line starts with the translated level, which shows that the call back into
                // the manager returned its text while the workbook was failing.
                EXPECT_EQ(line.rfind("Three hundred Translation workbook: " + path.string() + ": ", 0), 0u) << line;
            }
        EXPECT_GE(workbookLines, 1u) << "the failure was logged";
        // The box of the failure; no box about the level's id, since the workbook cannot take it.
        size_t failureBoxes = 0;
        // A box counts when it tells of an unreadable workbook, an unwritable one or the failed
        // update; any other box adds 0.
        for (const std::string& t : scope.Texts())
            failureBoxes += IsUnreadableBox(t, path) || IsUnwritableBox(t, path) || t == ErrorCodeText(24320) ? 1 : 0;
        EXPECT_EQ(failureBoxes, c.boxes) << testing::PrintToString(scope.Texts());
    }
}

TEST_F(OnSmallWorkbook, UpdateWritesOnlyExistingRowsOfTheLanguageColumn)
{
    // Replaces the fixture's German maps with French ones. The load reports 102 again, so the sink
    // is cleared once more.
    scope.Mgr()->LoadTranslationData(path.string(), LANG_FRENCH);
    scope.Sink().Clear();

    // French has a column on the text sheet only.
    ASSERT_TRUE(scope.Mgr()->UpdateTranslationData({{"Open", "Ouvrir"}, {"Unknown", "Inconnu"}},
                                                   {{100, "Cent"}}, LANG_FRENCH));
    EXPECT_EQ(scope.Mgr()->TranslateString("Open"), "Ouvrir"); // reloaded
    // Cent had no column to go to. The update still succeeds, and 100 keeps its English text.
    EXPECT_EQ(scope.Mgr()->TranslateString(100), "Hundred");
    // The update writes the column of the language it is given, not of the one loaded: German is
    // written while French is in the maps, and the reload then switches the manager to German. 555
    // has no row and is skipped.
    ASSERT_TRUE(scope.Mgr()->UpdateTranslationData({{"Save", "Sichern!"}}, {{101, "Hunderteins"}, {555, "x"}}, LANG_GERMAN));
    EXPECT_EQ(scope.Mgr()->TranslateString(101), "Hunderteins");
    EXPECT_EQ(scope.Texts(), (std::vector<std::string>{CannotLoad(102), CannotLoad(102)})); // one per reload
    scope.Sink().Clear();

    // The file must equal the fixture with these four cells changed. The row counts below also
    // show that Unknown and 555 were not appended.
    auto expected = SmallWorkbook();
    expected[0][1][3] = S("Ouvrir");
    expected[0][2][2] = S("Sichern!"); // both rows of the key
    expected[0][4][2] = S("Sichern!");
    expected[1][2][1] = S("Hunderteins");
    XlsxBook book;
    ASSERT_TRUE(book.Load(path));
    for (int s = 0; s < 2; ++s) {
        const XlsxSheet* sheet = book.GetSheet(s);
        EXPECT_EQ(sheet->LastRow(), static_cast<int>(expected[s].size()));
        for (int r = 0; r < sheet->LastRow(); ++r)
            for (int c = 0; c < sheet->LastCol(); ++c) {
                SCOPED_TRACE(std::to_string(s) + ":" + std::to_string(r) + ":" + std::to_string(c));
                // The sheet may be wider than a row of the fixture, and the cells beyond the row's
                // end are expected to be empty.
                const FixtureCell want = c < static_cast<int>(expected[s][r].size()) ? expected[s][r][c] : _;
                double n = 0;
                if (const double* d = std::get_if<double>(&want)) {
                    EXPECT_TRUE(sheet->ReadNumber(r, c, n));
                    EXPECT_EQ(n, *d);
                } else if (const std::string* t = std::get_if<std::string>(&want)) {
                    EXPECT_EQ(sheet->ReadText(r, c), *t);
                } else {
                    EXPECT_EQ(sheet->CellType(r, c), XlsxCellType::Empty);
                }
            }
    }

    // A failed save shows 24320 and keeps the maps.
    const auto before = scope.Mgr()->GetTranslationData_1();
    std::ofstream(path, std::ios::trunc) << "damaged";
    EXPECT_FALSE(scope.Mgr()->UpdateTranslationData({{"Open", "Auf"}}, {}, LANG_GERMAN));
    EXPECT_EQ(scope.Texts(), std::vector<std::string>{ErrorCodeText(24320)});
    EXPECT_EQ(scope.Mgr()->GetTranslationData_1(), before);
    // The failed update wrote nothing over the damaged file.
    EXPECT_EQ(FileBytes(path), "damaged");
}

TEST_F(OnSmallWorkbook, WorkersAskingForOneMissingIdGetOneBoxAndOneRow)
{
    const int rows = LastRow(path, 1);

    // The workers wait for one another here, so that their requests come close together. Otherwise
    // the first could finish before the last has started, and the requests would not overlap.
    std::atomic<int> ready{0};
    std::vector<std::string> results(4);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] {
            ++ready;
            while (ready < 4) {
            }
            // Each worker writes its own element of a vector sized beforehand, so the results need
            // no lock.
            results[static_cast<size_t>(i)] = scope.Mgr()->TranslateString(300);
        });
    for (auto& w : workers)
        w.join();
    for (const auto& r : results)
        EXPECT_EQ(r, "Three hundred");
    // One worker adds the entry and the others get its text, so there is one box and one new row
    // instead of up to four.
    EXPECT_EQ(scope.Texts(), std::vector<std::string>{MissingId(300)});
    EXPECT_EQ(LastRow(path, 1), rows + 1);
}

} // namespace
} // namespace Quorvant

namespace Quorvant {
namespace {

TEST(DefaultTranslationLib, CoversTheStringTableAndTheMenus)
{
    // The build's default workbook (made anew on every build; the installation beside the
    // programs keeps the copy it was laid out with).
    const auto installed = Testing::BinDir().parent_path() / "installation-defaults" / "TranslationLib.xlsx";
    ASSERT_TRUE(std::filesystem::exists(installed)) << installed;
    ASSERT_TRUE(ResourceModule::Load(Testing::BinDir().string())) << ResourceModule::LastError();
    Testing::TempDir dir;
    const auto path = dir / "TranslationLib.xlsx";
    // The test works on a copy, because looking up a missing string would append to the workbook.
    std::filesystem::copy_file(installed, path);

    XlsxBook book;
    ASSERT_TRUE(book.Load(path)) << book.ErrorMessage();
    ASSERT_EQ(book.SheetCount(), 2);
    // English, language 1, has no column: an English load takes the keys and the string table. The
    // header therefore holds 0 and then 2 to 20.
    std::vector<int> expectedLangs = {0};
    for (int lang = 2; lang <= 20; ++lang)
        expectedLangs.push_back(lang);
    int stringCount = 0;
    // The strings are counted by trying each 16-bit id, and the count is then held against the id
    // sheet.
    for (int id = 0; id <= 0xFFFF; ++id) {
        std::string text;
        stringCount += ResourceModule::LoadString(id, text) ? 1 : 0;
    }
    for (int s = 0; s < 2; ++s) {
        const XlsxSheet* sheet = book.GetSheet(s);
        std::vector<int> langs;
        // Column 0 holds the keys, so the language numbers start at column 1.
        for (int c = 1; c < sheet->LastCol(); ++c) {
            double n = -1;
            EXPECT_TRUE(sheet->ReadNumber(0, c, n));
            langs.push_back(static_cast<int>(n));
        }
        EXPECT_EQ(langs, expectedLangs);
    }
    // One row is the header, and the others must be as many as the strings of the module.
    EXPECT_EQ(book.GetSheet(1)->LastRow() - 1, stringCount);
    EXPECT_GT(book.GetSheet(0)->LastRow(), 1);

    // An English start shows no box: every id and every menu text is there.
    Testing::TranslationScope scope(std::shared_ptr<const StringMenuSource>{}); // the resource module
    scope.Mgr()->LoadTranslationData(path.string(), LANG_ENGLISH);
    EXPECT_EQ(scope.Mgr()->TranslateString(11501), "Quorvant");
    std::string yes;
    ASSERT_TRUE(ResourceModule::LoadString(10550, yes));
    EXPECT_EQ(scope.Mgr()->TranslateString(10550), yes);
    // Row 1 is the first text below the header, and in English a text translates to itself.
    const std::string menuText = book.GetSheet(0)->ReadText(1, 0);
    EXPECT_EQ(scope.Mgr()->TranslateString(menuText), menuText);
    // Taken with the row count above, this shows that no id occurs twice: a repeated id would make
    // the map smaller than the sheet.
    EXPECT_EQ(scope.Mgr()->GetTranslationData_2().size(), static_cast<size_t>(stringCount));
    // The message after the check is evaluated only when the check fails, and then there is a
    // first text to print.
    EXPECT_TRUE(scope.Texts().empty()) << scope.Texts().front();
}

} // namespace
} // namespace Quorvant
