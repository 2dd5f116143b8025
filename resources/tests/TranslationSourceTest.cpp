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

// Code points of the East Asian scripts and their punctuation.
bool HasEastAsianText(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && i + 3 < text.size())
            cp = ((c & 0x07u) << 18) | ((text[i + 1] & 0x3Fu) << 12) | ((text[i + 2] & 0x3Fu) << 6) | (text[i + 3] & 0x3Fu), n = 4;
        else if (c >= 0xE0 && i + 2 < text.size())
            cp = ((c & 0x0Fu) << 12) | ((text[i + 1] & 0x3Fu) << 6) | (text[i + 2] & 0x3Fu), n = 3;
        else if (c >= 0xC0 && i + 1 < text.size())
            cp = ((c & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu), n = 2;
        if ((cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xFF00 && cp <= 0xFFEF)
            || (cp >= 0x20000 && cp <= 0x2FFFF))
            return true;
        i += n;
    }
    return false;
}

// The printf conversions in order, and the other marks as a sorted list.
std::pair<std::vector<std::string>, std::vector<std::string>> MarksOf(const std::string& text)
{
    std::vector<std::string> conversions, others;
    for (const std::string& p : TranslationSource::Placeholders(text))
        (p[0] == '%' ? conversions : others).push_back(p);
    std::sort(others.begin(), others.end());
    return {conversions, others};
}

class TranslationSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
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
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "qv-translation-format.tsv";
    TranslationSource written;
    written.ids[11501] = "Quorvant";
    written.ids[15928] = "Zwei\nZeilen mit \\ und\tTab";
    written.texts["&Open...\tCtrl+O"] = "Ö&ffnen...\tStrg+O";
    written.texts["#1 of %d"] = "Nr. 1 von %d";
    written.texts["@home"] = "@daheim";
    ASSERT_TRUE(written.Write(file.string()));
    std::ofstream(file, std::ios::app) << "# a comment\n\nno tab here\n@12x\tbad id\n@11501\ttwice\n";
    const TranslationSource read = TranslationSource::Read(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(read.ids.at(11501), "Quorvant");
    EXPECT_EQ(read.ids.at(15928), written.ids.at(15928));
    EXPECT_EQ(read.texts, written.texts);
    ASSERT_EQ(read.errors.size(), 3u);
    EXPECT_NE(read.errors[0].find("not KEY<TAB>TRANSLATION"), std::string::npos) << read.errors[0];
    EXPECT_NE(read.errors[1].find("is not an id"), std::string::npos) << read.errors[1];
    EXPECT_NE(read.errors[2].find("stands twice"), std::string::npos) << read.errors[2];
}

TEST(TranslationSourceFormat, PlaceholdersAreTheMarksATranslationKeeps)
{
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
    std::map<std::string, int> englishToId;
    for (const auto& [id, text] : Catalogue().ids)
        englishToId.emplace(text, id);
    int languages = 0;
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        const std::filesystem::path path = folder / (std::string(LangCode(lang)) + ".tsv");
        if (lang == LANG_ENGLISH || !std::filesystem::exists(path))
            continue;
        ++languages;
        SCOPED_TRACE(path.filename().string());
        const TranslationSource source = TranslationSource::Read(path.string());
        EXPECT_EQ(source.errors, std::vector<std::string>{});
        for (const auto& [id, english] : Catalogue().ids) {
            const auto it = source.ids.find(id);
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
        for (const auto& entry : source.ids)
            EXPECT_TRUE(Catalogue().ids.count(entry.first)) << "string " << entry.first << " is not in the string table";
        for (const auto& entry : source.texts)
            EXPECT_NE(std::find(Catalogue().texts.begin(), Catalogue().texts.end(), entry.first), Catalogue().texts.end())
                << "no menu or dialog holds the text: " << entry.first;
    }
    RecordProperty("languages", languages);
}

// The material's "Gravity:" is its density (weight per volume, used for the part weights), not
// the centre of gravity nor gravitation: every language says density.
TEST(TranslationShopTerms, TheMaterialsGravityReadsAsDensity)
{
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
        ASSERT_NE(expected, density.end()) << "no density word for " << LangCode(lang);
        const TranslationSource source = TranslationSource::Read(path.string());
        const auto it = source.texts.find("Gravity:");
        ASSERT_NE(it, source.texts.end()) << path.filename();
        EXPECT_EQ(it->second.rfind(expected->second, 0), 0u) << path.filename() << ": " << it->second;
    }
    EXPECT_EQ(languages, static_cast<int>(density.size()));
}

} // namespace
} // namespace Quorvant
