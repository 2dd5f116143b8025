// The string table: the committed data file, and what the built module serves from it.
#include "utility/ResourceModule.h"

#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace Quorvant {
namespace {

// Parses the committed string file on its own and holds it against what the loaded module serves,
// so a mistake in the generator cannot hide in both. ReadDataFile turns the file into a map of
// these lines by id and counts repeated ids. One test checks the file alone for tags, ranges and
// totals; the fixture's tests load the module and compare every text, chosen texts, absent ids and
// the version record. The splitting of a command text into prompt and tooltip is tested without
// either.
struct DataLine {
    std::string tag; // "" for a listed text, "framework", "ours" or "added"
    std::string text;
};

// Reads resources/data/strings.txt the way the generator must: [tag] id "text", \n escaped.
std::map<int, DataLine> ReadDataFile(int& repeated)
{
    // Read as binary so that the bytes reach the comparison unchanged.
    std::ifstream in(Testing::SourceDir() / "resources/data/strings.txt", std::ios::binary);
    EXPECT_TRUE(in.good());
    std::map<int, DataLine> lines;
    repeated = 0;
    std::string l;
    while (std::getline(in, l)) {
        if (l.empty() || l[0] == '#')
            continue;
        DataLine d;
        // A tag counts only at the start of the line and with its blank. Any other line must begin
        // with the id.
        if (l.rfind("framework ", 0) == 0 || l.rfind("ours ", 0) == 0 || l.rfind("added ", 0) == 0) {
            d.tag = l.substr(0, l.find(' '));
            // Cuts off the tag and its blank: ours 57345 "Ready" leaves 57345 "Ready", so both
            // forms are parsed alike from here.
            l = l.substr(d.tag.size() + 1);
        }
        const auto sp = l.find(' ');
        EXPECT_NE(sp, std::string::npos) << l;
        EXPECT_EQ(l[sp + 1], '"') << l;
        EXPECT_EQ(l.back(), '"') << l;
        // Takes what lies between the outer quotes. For 100 "ab" the length is 8 and sp is 3,
        // which gives two characters from position 5. Quotes inside the text need no escape, since
        // only the first and the last are cut.
        const std::string raw = l.substr(sp + 2, l.size() - sp - 3);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            // The only escape there is: a backslash before any other character, or at the end of
            // the text, stays as it is.
            if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                d.text += '\n';
                ++i;
            } else {
                d.text += raw[i];
            }
        }
        // emplace keeps the first text of an id and drops later ones, so a repeat shows only in
        // the count.
        if (!lines.emplace(std::stoi(l.substr(0, sp)), d).second)
            ++repeated;
    }
    return lines;
}

// The id ranges of the string table, by the part of the system whose texts they hold.
const std::pair<int, int> Ranges[] = {
    {100, 483}, {10000, 10099}, {10500, 10599}, {10600, 10620}, {10640, 10699}, {10700, 10799},
    {11000, 11099}, {11500, 11599}, {11600, 11602}, {11700, 11799}, {11800, 11999}, {12000, 12699},
    {13000, 13499}, {13500, 13999}, {14000, 14299}, {14500, 14799}, {15000, 15499}, {15500, 16499},
    {16500, 16999}, {17000, 17099}, {17100, 17499}, {17500, 17799}, {17800, 17999}, {18000, 18499},
    {18500, 18999}, {19000, 19299}, {21000, 21099}, {21100, 22999}, {23000, 23299}, {57344, 61445},
};

// Both ends of a range belong to it. An id in a range need not have a text.
bool InARange(int id)
{
    for (const auto& [lo, hi] : Ranges)
        if (id >= lo && id <= hi)
            return true;
    return false;
}

// For the tests that need the module. Those of the data file and of the command texts use plain
// TEST and run without it.
class StringTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ResourceModule::Load()) << ResourceModule::LastError(); }
};

TEST(StringDataFile, HoldsTheListedTextsAndMarksTheFrameworkOnes)
{
    int repeated = 0;
    const auto lines = ReadDataFile(repeated);
    EXPECT_EQ(repeated, 0);
    std::map<std::string, int> perTag;
    for (const auto& [id, line] : lines) {
        ++perTag[line.tag];
        // InARange also accepts the last range, 57344 to 61445, so the second condition is needed
        // to keep listed and added texts out of the framework's ids.
        if (line.tag.empty() || line.tag == "added") {
            EXPECT_TRUE(InARange(id) && id < 57344) << id;
        } else {
            EXPECT_TRUE(id >= 57344 && id <= 61445) << id;
        }
    }
    // The listed texts and the framework's stand as the table gives them; texts of the port
    // ("ours", "added") grow with it.
    EXPECT_EQ(perTag[""], 1401);
    // Indexing gives 0 for a tag that no line has, so a lost tag fails here as a wrong count.
    EXPECT_EQ(perTag["framework"], 10);
    EXPECT_EQ(lines.size(), static_cast<size_t>(perTag[""] + perTag["framework"] + perTag["ours"] + perTag["added"]));
    // The map is ordered by id, so its ends are the lowest and the highest id of the file.
    EXPECT_EQ(lines.begin()->first, 100);
    EXPECT_EQ(lines.rbegin()->first, 61445);

    // The prompts written for the port cover every framework command of the menus, the
    // accelerator table and the toolbars, and the recent-file entries.
    for (int id : {57601, 57602, 57603, 57604, 57606, 57607, 57609, 57616, 57634, 57635, 57637, 57648, 57664,
             57665, 57680, 57681, 59392, 59393}) {
        // Must stop the test on failure, because at() below throws for a missing id.
        ASSERT_TRUE(lines.count(id)) << id;
        EXPECT_EQ(lines.at(id).tag, "ours") << id;
        // Without a line feed the text would be all prompt and the command would have no tooltip.
        EXPECT_NE(lines.at(id).text.find('\n'), std::string::npos) << id;
    }
    // A prompt the system quotes stands as it is quoted.
    EXPECT_EQ(lines.at(57606).text, "Change the printer and printing options\nPrint Setup");
}

TEST_F(StringTable, ServesEveryTextOfTheDataFileByteForByte)
{
    int repeated = 0;
    const auto lines = ReadDataFile(repeated);
    for (const auto& [id, line] : lines) {
        std::string text;
        ASSERT_TRUE(ResourceModule::LoadString(id, text)) << id;
        EXPECT_EQ(text, line.text) << id;
    }
    // ... and nothing else.
    std::set<int> ids, fileIds;
    // The loop above cannot notice a text that only the module has. This sweep collects every id
    // served from 0 to 65535, and comparing the two sets catches strays in both directions.
    for (int id = 0; id <= 65535; ++id) {
        std::string text;
        if (ResourceModule::LoadString(id, text))
            ids.insert(id);
    }
    for (const auto& entry : lines)
        fileIds.insert(entry.first);
    EXPECT_EQ(ids, fileIds);
    EXPECT_EQ(*ids.begin(), 100);
    EXPECT_EQ(*ids.rbegin(), 61445);
}

TEST_F(StringTable, SpotTexts)
{
    // Wording and spelling are expected exactly as they stand, including the WILLBEREPLACED marks,
    // which are served unfilled. Text 130 consists of seven fields separated by line feeds, three
    // of them empty; dropping an empty one would shift those after it.
    const std::pair<int, const char*> cases[] = {
        {100, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {130, "\nKorvane\nKorvane\n\n\nKorvane.Document\nKorvane.Document"},
        {14212, "Copy Part    (CTRL+C, CTRL+V)"},
        {14213, "Move Part    (CTRL+Q)"},
        {14214, "Rotate Part    (CTRL+W)"},
        {11501, "Quorvant"},
        {11502, "Quorvant(ENG) V7"},
        {11550, "<b>WILLBEREPLACED1Application Version: WILLBEREPLACED2</b>"},
        {11580, "File<WILLBEREPLACED1> has existed, do you want to overwrite it?"},
        {12531, "Optimizing loop, the loop index: <%d>"},
        {13381, "Checking the interfere, the loop index: <%d>"},
        {13385, "The leads of <%d> loop(s) could not be fitted."},
        {16621, "Update the opening sheet, the sheet index: <%d>"},
        {10600, "English"},
        {10601, "Chinese"},
        {10602, "Turkey"},
        {11715, "My Workspace"},
        {11716, "Parts Library"},
        {17840, "Driver Files (*.QVDri)|*.QVDri||"},
        {18510, "NC File (*.WILLBEREPLACED1)|*.WILLBEREPLACED1||"},
        {21023, "DXF/DWG Files (*.dxf;*.dwg)|*.dxf;*.dwg|Quorvant Part Files (*.QVPrt)|*.QVPrt|"
                "Quorvant Sheet Files (*.QVSht)|*.QVSht|"},
        {21027, "Quorvant Expert Library Files (*.QVExpLib)|*.QVExpLib|"},
        {21010, ".dxf"}, {21011, ".dwg"}, {21012, ".QVPrt"}, {21013, ".QVSht"}, {21014, ".QVExpLib"},
        {21015, ".QVMatLib"}, {21016, ".QVDB"}, {21017, ".QVTask"},
        {21063, "The database and log file need to be backuped, are you sure to backup them?"},
        {21064, "The database need to be backuped, are you sure to backup it?"},
        {21065, "The log file need to be backuped, are you sure to backup it?"},
        {15084, "Line & Arc"},
        {57344, "Korvane"},
        {57345, "Ready"},
        {57600, "Create a new document\nNew"},
        {57643, "Undo the last action\nUndo"},
        {59136, "EXT"}, {59137, "CAP"}, {59138, "NUM"}, {59139, "SCRL"}, {59140, "OVR"}, {59141, "REC"},
    };
    for (const auto& [id, expected] : cases) {
        std::string text;
        ASSERT_TRUE(ResourceModule::LoadString(id, text)) << id;
        EXPECT_EQ(text, expected) << id;
    }
    std::string text;
    EXPECT_TRUE(ResourceModule::LoadString(14213, text));
    // The run of four blanks before the bracket must not be collapsed to one.
    EXPECT_NE(text.find("    ("), std::string::npos);
    // These eight texts are file extensions and keep their leading dot.
    for (int id = 21010; id <= 21017; ++id) {
        ASSERT_TRUE(ResourceModule::LoadString(id, text)) << id;
        EXPECT_EQ(text.front(), '.') << id;
    }
    // The only %d texts are the three progress texts and the count of loops whose leads
    // could not be fitted.
    int percentD = 0;
    for (int id = 0; id <= 65535; ++id)
        if (ResourceModule::LoadString(id, text) && text.find("%d") != std::string::npos)
            ++percentD;
    // They are 12531, 13381, 13385 and 16621, all among the cases above.
    EXPECT_EQ(percentD, 4);
}

TEST_F(StringTable, UnlistedIdsAreAbsentAndLeaveTheTextAlone)
{
    // 0 and 99 lie below the first text and 61446 just above the last. 101 and 57346 fall inside
    // ranges but have no text, and -1 and 70000 lie outside the 16-bit ids.
    for (int id : {0, 99, 101, 57346, 61446, -1, 70000}) {
        std::string text = "kept";
        EXPECT_FALSE(ResourceModule::LoadString(id, text)) << id;
        EXPECT_EQ(text, "kept");
    }
}

TEST_F(StringTable, VersionRecord)
{
    const QvResVersion* v = ResourceModule::Version();
    ASSERT_NE(v, nullptr);
    // The constant is compiled into this test and the field into the module, so the two agree only
    // if both were built for the same ABI.
    EXPECT_EQ(v->abi, QV_RES_ABI);
    EXPECT_STREQ(v->fileVersion, "7.3.1.0");
    EXPECT_STREQ(v->productVersion, "7.3.1.0");
    EXPECT_EQ(v->language, 1033);
    EXPECT_EQ(v->codePage, 1252);
}

TEST(CommandText, SplitsAtTheFirstLineFeed)
{
    // Only the first line feed divides: "a\nb\nc" keeps the second one in its tooltip. A text
    // without one is all prompt, and one that starts with it has an empty prompt.
    const struct {
        const char* text;
        const char* prompt;
        const char* tooltip;
    } cases[] = {
        {"Create a new document\nNew", "Create a new document", "New"},
        {"Ready", "Ready", ""},
        {"\nTip", "", "Tip"},
        {"a\nb\nc", "a", "b\nc"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const CommandText t = ResourceModule::SplitCommandText(c.text);
        EXPECT_EQ(t.prompt, c.prompt) << c.text;
        EXPECT_EQ(t.tooltip, c.tooltip) << c.text;
    }
}

} // namespace
} // namespace Quorvant
