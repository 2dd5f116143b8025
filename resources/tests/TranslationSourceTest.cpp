// The translations kept in resources/translations: each language's file read the way the build
// reads it, checked against the texts of the built module; and the English texts themselves.
#include "utility/LangType.h"
#include "utility/ResourceModule.h"
#include "utility/TranslationSource.h"

#include "testsupport/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace Quorvant {
namespace {

// The code points of a UTF-8 text.
std::u32string CodePoints(const std::string& text)
{
    // The result holds one element per character where the text holds one to four bytes, so the
    // range tests and word lengths further down count letters, not bytes.
    std::u32string out;
    // The loop header has no step: i moves on at the bottom by n, the length of the sequence just
    // decoded.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = c;
        size_t n = 1;
        // The lead byte gives the length, and the longest form is tested first because 0xF0 also
        // passes the tests for 0xE0 and 0xC0. The size checks keep the reads of the following
        // bytes inside the text. "é" is C3 A9: (0x03 << 6) | 0x29 gives 0xE9, with n = 2.
        if (c >= 0xF0 && i + 3 < text.size())
            cp = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu), n = 4;
        else if (c >= 0xE0 && i + 2 < text.size())
            cp = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu), n = 3;
        else if (c >= 0xC0 && i + 1 < text.size())
            cp = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu), n = 2;
        out += cp;
        i += n;
    }
    return out;
}

// Code points of the East Asian scripts and their punctuation.
bool HasEastAsianText(const std::string& text)
{
    // The first range runs from the ideographic space through kana to the common ideographs, the
    // second holds the Hangul syllables, the third the full-width forms and the last the
    // supplementary ideographs. One hit is enough.
    for (const char32_t cp : CodePoints(text))
        if ((cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xFF00 && cp <= 0xFFEF)
            || (cp >= 0x20000 && cp <= 0x2FFFF))
            return true;
    return false;
}

// The printf conversions in order, and the other marks as a sorted list.
std::pair<std::vector<std::string>, std::vector<std::string>> MarksOf(const std::string& text)
{
    // Conversions keep their order because printf binds its arguments by position: swapping "%d"
    // and "%s" must count as a difference. The other marks may move with the grammar, so they are
    // sorted before two texts are compared. "&Open...\tCtrl+O" and "Ö&ffnen...\tStrg+O" both give
    // no conversions and the marks "&" and "\\t".
    std::vector<std::string> conversions, others;
    for (const std::string& p : TranslationSource::Placeholders(text))
        (p[0] == '%' ? conversions : others).push_back(p);
    std::sort(others.begin(), others.end());
    return {conversions, others};
}

// Fixture for the tests that need the built module. The module is loaded once for the suite and
// its texts are shared read-only through Catalogue(); the tests declared with plain TEST work on
// files alone and don't depend on it.
class TranslationSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The load has to come first, since the catalogue on the next line is taken from the
        // loaded module.
        ASSERT_TRUE(ResourceModule::Load(QV_TEST_MODULE_DIR)) << ResourceModule::LastError();
        s_catalogue = new TranslationCatalogue(TranslationCatalogue::FromResourceModule());
    }
    static void TearDownTestSuite()
    {
        delete s_catalogue;
        s_catalogue = nullptr;
    }
    static const TranslationCatalogue& Catalogue() { return *s_catalogue; }

private:
    static TranslationCatalogue* s_catalogue;
};

TranslationCatalogue* TranslationSourceTest::s_catalogue = nullptr;

TEST(TranslationSourceFormat, LinesReadBackAsWritten)
{
    // The file name is fixed, so two runs of this test at the same time on one machine would share
    // the file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qv-translation-format.tsv";
    TranslationSource written;
    written.ids[11501] = "Quorvant";
    // Newline, backslash and tab would each break a format of one tab-separated entry per line, so
    // this entry passes only when Write escapes them and Read turns them back.
    written.ids[15928] = "Zwei\nZeilen mit \\ und\tTab";
    written.texts["&Open...\tCtrl+O"] = "Ö&ffnen...\tStrg+O";
    // This key and "@home" start with the characters that open a comment line and an id line. They
    // must come back as ordinary texts, not be dropped or taken for ids.
    written.texts["#1 of %d"] = "Nr. 1 von %d";
    written.texts["@home"] = "@daheim";
    ASSERT_TRUE(written.Write(file.string()));
    // The temporary stream is closed at the end of this statement, so the lines are on disk before
    // Read opens the file. The comment and the blank line are accepted silently; the other three
    // lines give one error each, in file order.
    std::ofstream(file, std::ios::app) << "# a comment\n\nno tab here\n@12x\tbad id\n@11501\ttwice\n";
    const TranslationSource read = TranslationSource::Read(file.string());
    // Removed before the checks, so a failed expectation leaves no file behind.
    std::filesystem::remove(file);
    // The first entry wins: the appended "@11501" line with "twice" is reported but does not
    // replace the value.
    EXPECT_EQ(read.ids.at(11501), "Quorvant");
    EXPECT_EQ(read.ids.at(15928), written.ids.at(15928));
    EXPECT_EQ(read.texts, written.texts);
    // An assertion rather than an expectation, because the lines below index the three errors.
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_NE(read.errors[0].find("not KEY<TAB>TRANSLATION"), std::string::npos) << read.errors[0];
    EXPECT_NE(read.errors[1].find("is not an id"), std::string::npos) << read.errors[1];
    EXPECT_NE(read.errors[2].find("stands twice"), std::string::npos) << read.errors[2];
}

TEST(TranslationSourceFormat, PlaceholdersAreTheMarksATranslationKeeps)
{
    // Marks are expected in the order they appear. A tab or newline comes back as two characters,
    // a backslash and a letter. "&&" is a literal ampersand and gives no mark, and a percent sign
    // followed by a space is plain text, although printf could read "% o" as a conversion.
    const struct {
        const char* text;
        std::vector<std::string> marks;
    } cases[] = {
        {"The loop <%d> of %s: %.2f mm, 100%%", {"%d", "%s", "%.2f", "%%"}},
        {"[WILLBEREPLACED1] of [WILLBEREPLACED2]", {"[WILLBEREPLACED1]", "[WILLBEREPLACED2]"}},
        {"&Save\tCtrl+S", {"&", "\\t"}},
        {"Cut && paste\nnext", {"\\n"}},
        {"50 % off", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslationSource::Placeholders(c.text), c.marks) << c.text;
}

TEST_F(TranslationSourceTest, EnglishTextsAreEnglish)
{
    for (const auto& [id, text] : Catalogue().ids)
        EXPECT_FALSE(HasEastAsianText(text)) << "string " << id << ": " << text;
    for (const std::string& text : Catalogue().texts)
        EXPECT_FALSE(HasEastAsianText(text)) << "menu or dialog text: " << text;
}

TEST_F(TranslationSourceTest, EveryLanguageFileIsCompleteAndKeepsTheMarks)
{
    const std::filesystem::path folder = Testing::SourceDir() / "resources/translations";
    // Maps an English text back to its id, to recognise a translation pasted from the wrong line.
    // When several strings share one text, emplace keeps the first id met, and that is the one the
    // failure names.
    std::map<std::string, int> englishToId;
    for (const auto& [id, text] : Catalogue().ids)
        englishToId.emplace(text, id);
    int languages = 0;
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        const std::filesystem::path path = folder / (std::string(LangCode(lang)) + ".tsv");
        // A language without a file is passed over here; CamTermsFollowEachLanguagesGlossary below
        // is the test that demands a file for each.
        if (lang == LANG_ENGLISH || !std::filesystem::exists(path))
            continue;
        ++languages;
        SCOPED_TRACE(path.filename().string());
        const TranslationSource source = TranslationSource::Read(path.string());
        EXPECT_EQ(source.errors, std::vector<std::string>{});
        for (const auto& [id, english] : Catalogue().ids) {
            const auto it = source.ids.find(id);
            // An entry with an empty translation counts as missing. The loop goes on to the next
            // string, so one run lists all the gaps of a file.
            if (it == source.ids.end() || it->second.empty()) {
                ADD_FAILURE() << "string " << id << " has no translation: " << english;
                continue;
            }
            EXPECT_EQ(MarksOf(it->second), MarksOf(english)) << "string " << id << ": " << english << " -> " << it->second;
            // A long translation that is another string's English was copied from the wrong line.
            if (it->second.size() >= 25 && it->second != english)
                if (const auto other = englishToId.find(it->second); other != englishToId.end())
                    ADD_FAILURE() << "string " << id << " reads as the English of string " << other->second;
        }
        for (const std::string& english : Catalogue().texts) {
            const auto it = source.texts.find(english);
            if (it == source.texts.end() || it->second.empty()) {
                ADD_FAILURE() << "no translation of: " << english;
                continue;
            }
            EXPECT_EQ(MarksOf(it->second), MarksOf(english)) << english << " -> " << it->second;
        }
        // The opposite direction: an entry whose id or text the module no longer holds is a
        // failure too, so files can't collect dead lines when a string is removed or reworded.
        for (const auto& entry : source.ids)
            EXPECT_TRUE(Catalogue().ids.count(entry.first)) << "string " << entry.first << " is not in the string table";
        for (const auto& entry : source.texts)
            EXPECT_NE(std::find(Catalogue().texts.begin(), Catalogue().texts.end(), entry.first), Catalogue().texts.end())
                << "no menu or dialog holds the text: " << entry.first;
    }
    // The count goes into the test report only; this test sets no minimum.
    RecordProperty("languages", languages);
}

// The material's "Gravity:" is its density (weight per volume, used for the part weights), not
// the centre of gravity nor gravitation: every language says density.
TEST(TranslationShopTerms, TheMaterialsGravityReadsAsDensity)
{
    // The keys must be spelled as LangCode returns them, since they are looked up by that code and
    // it also forms the file name.
    const std::map<std::string, std::string> density = {
        {"bg", "Плътност"}, {"de", "Dichte"},    {"es", "Densidad"}, {"fr", "Masse volumique"}, {"hr", "Gustoća"},
        {"hu", "Sűrűség"},  {"it", "Densità"},   {"ja", "比重"},     {"ko", "비중"},            {"nl", "Dichtheid"},
        {"pl", "Gęstość"},  {"pt", "Densidade"}, {"ro", "Densitate"}, {"ru", "Плотность"},       {"sk", "Hustota"},
        {"tr", "Yoğunluk"}, {"uk", "Густина"},   {"vi", "Tỷ trọng"}, {"zh-CN", "比重"},         {"zh-TW", "比重"}};
    const std::filesystem::path folder = Testing::SourceDir() / "resources/translations";
    int languages = 0;
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        const std::filesystem::path path = folder / (std::string(LangCode(lang)) + ".tsv");
        if (lang == LANG_ENGLISH || !std::filesystem::exists(path))
            continue;
        ++languages;
        const auto expected = density.find(LangCode(lang));
        // A new language file needs a row in the table above; without one the test stops here.
        ASSERT_NE(expected, density.end()) << "no density word for " << LangCode(lang);
        const TranslationSource source = TranslationSource::Read(path.string());
        const auto it = source.texts.find("Gravity:");
        ASSERT_NE(it, source.texts.end()) << path.filename();
        // rfind with position 0 tests for a prefix: "Dichte:" passes for "Dichte", while the word
        // further inside the text gives npos. What follows the word, such as the colon, is left
        // open.
        EXPECT_EQ(it->second.rfind(expected->second, 0), 0u) << path.filename() << ": " << it->second;
    }
    // Each file found has a row, by the assertion above, so equal counts mean that each row also
    // has its file.
    EXPECT_EQ(languages, static_cast<int>(density.size()));
}

// Code points of a UTF-8 text, lower-cased where the Latin, Vietnamese and Cyrillic scripts have
// case, so that a sentence's first word matches the glossary's lower-case term.
std::u32string LowerCodePoints(const std::string& text)
{
    std::u32string out = CodePoints(text);
    for (char32_t& cp : out) {
        // In the first ranges the small letter lies a fixed distance on: Ä 0xC4 becomes 0xE4, and
        // Є 0x404 becomes 0x454 in the next branch. 0xD7 is the multiplication sign and has no
        // case. The extended Latin blocks alternate capital and small, with the capital even in
        // some stretches (Ő 0x150 to 0x151) and odd in others (Ł 0x141 to 0x142), hence the parity
        // tests.
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) || (cp >= 0x410 && cp <= 0x42F))
            cp += 0x20;
        else if (cp >= 0x400 && cp <= 0x40F)
            cp += 0x50;
        else if (((cp >= 0x100 && cp <= 0x137) || (cp >= 0x14A && cp <= 0x177) || (cp >= 0x1E00 && cp <= 0x1EFF)) && cp % 2 == 0)
            cp += 1;
        else if (((cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E)) && cp % 2 == 1)
            cp += 1;
        else if (cp == 0x1A0 || cp == 0x1AF)
            cp += 1; // Ơ, Ư
    }
    return out;
}

// A language's glossary: each English term with the words a translation may use for it, the
// first and those in brackets ("Einstechen (Einstich)", "koniec cięcia (końca cięcia)").
std::map<std::string, std::vector<std::u32string>> ReadGlossary(const std::filesystem::path& path)
{
    std::map<std::string, std::vector<std::u32string>> glossary;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        // operator[] creates the entry or finds the earlier one, so a term listed on two lines
        // gathers the words of both. A term with nothing after the tab stays in the map with no
        // words and can't be matched by any translation.
        std::vector<std::u32string>& words = glossary[line.substr(0, tab)];
        std::string rest = line.substr(tab + 1);
        const size_t open = rest.find('(');
        // Without a bracket open is npos, and substr then takes the whole rest of the line.
        std::vector<std::string> alternatives = {rest.substr(0, open)};
        if (open != std::string::npos) {
            // For "Einstechen (Einstich)" open is 11 and the closing bracket stands at 20, so the
            // count is 20 - 11 - 1 = 8. Without a closing bracket the count becomes huge and the
            // text runs to the end of the line. Anything after the bracket is ignored.
            std::string inside = rest.substr(open + 1, rest.find(')', open) - open - 1);
            for (size_t from = 0;;) {
                // "a, b; c" gives "a", " b" and " c". For the last piece sep is npos, so the count
                // reaches to the end; the piece must be stored before the loop is left.
                const size_t sep = inside.find_first_of(",;", from);
                alternatives.push_back(inside.substr(from, sep - from));
                if (sep == std::string::npos)
                    break;
                from = sep + 1;
            }
        }
        for (std::string& alternative : alternatives) {
            // An alternative of spaces alone is emptied here: find_first_not_of returns npos and
            // the whole string goes. The next line then erases from npos + 1, which is 0, and the
            // empty result is dropped.
            alternative.erase(0, alternative.find_first_not_of(' '));
            alternative.erase(alternative.find_last_not_of(' ') + 1);
            if (!alternative.empty())
                words.push_back(LowerCodePoints(alternative));
        }
    }
    return glossary;
}

// Whether the text holds the term: each of its words in the text, a long word by its stem (its last
// two letters may inflect: "окончание" in "окончания реза", "fascicul" in "fasciculului").
bool HoldsTerm(const std::u32string& text, const std::u32string& term)
{
    // The words are sought one by one, so they may stand in another order, apart from each other
    // or inside longer words.
    for (size_t from = 0; from < term.size();) {
        size_t end = term.find(U' ', from);
        if (end == std::u32string::npos)
            end = term.size();
        std::u32string word = term.substr(from, end - from);
        // At least four letters remain: "boucle" has six and is sought as "bouc", while "bucle"
        // with five is sought whole. Very short stems would match unrelated words.
        if (word.size() >= 6)
            word.resize(word.size() - 2);
        // Two spaces in a row give an empty word, which is skipped.
        if (!word.empty() && text.find(word) == std::u32string::npos)
            return false;
        from = end + 1;
    }
    return true;
}

// The workbook says the cutting trade's words as the glossary of each language has them: the
// conditions that end a cut (beam off), the closed contours of a part and the machine's
// controller in the reasons a send failed. A corner's looped path
// is a loop in every language; French and Spanish call a part's contour "contour" / "contorno",
// so their word for a corner's loop appears nowhere else.
TEST(TranslationShopTerms, CamTermsFollowEachLanguagesGlossary)
{
    // A key is either "@" and a string id or the English text of a menu or dialog, the two kinds
    // of entry a translation file has.
    struct TermIds {
        std::string term;
        std::vector<std::string> keys;
    };
    // The terms must match the glossary's first column exactly, as ReadGlossary keeps that column
    // unchanged.
    const std::vector<TermIds> table = {
        {"un-pierce", {"@13148", "@15646", "@17832"}},
        {"controller", {"@16660", "@16661", "@16662", "@16663", "@16664", "@16665", "@16666", "@16667"}},
        {"loop", {"@12040", "@12041", "@12526", "@13085", "@13246", "@15602", "@15718", "@15912", "@17617", "@19117",
                  "Inner Loop", "Select Loop"}},
    };
    const std::vector<std::string> cornerLoop = {"@15096"};
    const std::map<std::string, std::string> cornerLoopWord = {{"fr", "boucle"}, {"es", "bucle"}};
    const std::filesystem::path folder = Testing::SourceDir() / "resources/translations";
    int languages = 0;
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        const std::string tag = LangCode(lang);
        const std::filesystem::path path = folder / (tag + ".tsv");
        if (lang == LANG_ENGLISH || !std::filesystem::exists(path))
            continue;
        ++languages;
        SCOPED_TRACE(tag);
        const TranslationSource source = TranslationSource::Read(path.string());
        const auto glossary = ReadGlossary(folder / (tag + ".glossary.tsv"));
        // A missing entry gives an empty string, which the assertion in the loop below reports
        // with its key.
        auto translation = [&](const std::string& key) -> std::string {
            if (key[0] == '@') {
                const auto it = source.ids.find(std::stoi(key.substr(1)));
                return it == source.ids.end() ? std::string() : it->second;
            }
            const auto it = source.texts.find(key);
            return it == source.texts.end() ? std::string() : it->second;
        };
        for (const TermIds& row : table) {
            const auto words = glossary.find(row.term);
            // A failed assertion ends the whole test, so later languages go unchecked until the
            // glossary has the term.
            ASSERT_NE(words, glossary.end()) << tag << ".glossary.tsv has no \"" << row.term << "\"";
            for (const std::string& key : row.keys) {
                const std::string text = translation(key);
                ASSERT_FALSE(text.empty()) << key << " is not translated";
                const std::u32string lower = LowerCodePoints(text);
                // One of the glossary's words is enough. Both sides went through LowerCodePoints,
                // so they compare alike.
                EXPECT_TRUE(std::any_of(words->second.begin(), words->second.end(),
                                        [&](const std::u32string& word) { return HoldsTerm(lower, word); }))
                    << key << " \"" << text << "\" does not say \"" << row.term << "\" as the glossary does";
            }
        }
        const auto corner = cornerLoopWord.find(tag);
        // Languages other than French and Spanish are done here; the checks below are for those
        // two.
        if (corner == cornerLoopWord.end())
            continue;
        const std::u32string word = LowerCodePoints(corner->second);
        for (const std::string& key : cornerLoop)
            EXPECT_TRUE(HoldsTerm(LowerCodePoints(translation(key)), word)) << key << ": " << translation(key);
        // Keys are built in the table's form ("@15096"), so the corner string itself can be
        // exempted.
        auto check = [&](const std::string& key, const std::string& text) {
            if (std::find(cornerLoop.begin(), cornerLoop.end(), key) == cornerLoop.end()) {
                // Here the full word is sought, not its stem, so "boucles" is still caught but a
                // word that merely shares "bouc" is not.
                EXPECT_EQ(LowerCodePoints(text).find(word), std::u32string::npos) << key << ": " << text;
            }
        };
        for (const auto& [id, text] : source.ids)
            check("@" + std::to_string(id), text);
        for (const auto& [english, text] : source.texts)
            check(english, text);
    }
    // All languages except English must have a file, so a missing one fails here and not in the
    // loops that skip it.
    EXPECT_EQ(languages, LANG_COUNT - 1);
}

} // namespace
} // namespace Quorvant
