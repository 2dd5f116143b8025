// The toolkit's own texts follow the program's language through the message locale alone:
// for each language the toolkit's catalogue gives its text, while every number written or read
// (the C library's, the toolkit's strings', the "C" helpers') keeps the decimal point.
#include "common/ProgramResources.h"
#include "utility/LangType.h"
#include "utility/NumberText.h"

#include <wx/init.h>
#include <wx/string.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Quorvant {
namespace {

// Puts the process's locale back as the test found it.
class MessageLocaleTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        // As the toolkit binds its catalogue when it starts: its texts in UTF-8, whatever the
        // character type of the locale.
        bind_textdomain_codeset("gtk30", "UTF-8");
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

    static std::string Toolkit(const char* english) { return dgettext("gtk30", english); }

private:
    std::string m_saved;
};

// Numbers as the programs write and read them, whatever the message locale says.
void ExpectNumbersInC(const std::string& where)
{
    SCOPED_TRACE(where);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.3f", 1234.5);
    EXPECT_STREQ(printed, "1234.500");
    EXPECT_EQ(std::strtod("0.125", nullptr), 0.125);
    EXPECT_EQ(std::atof("2.75"), 2.75);
    EXPECT_EQ(NumberText::Fixed(0.1, 16), "0.1000000000000000");
    double read = 0;
    EXPECT_TRUE(NumberText::FromChars("3.5", read));
    EXPECT_EQ(read, 3.5);
    EXPECT_EQ(wxString::Format("%.2f", 7.25), "7.25");
    double parsed = 0;
    EXPECT_TRUE(wxString("6.5").ToCDouble(&parsed));
    EXPECT_EQ(parsed, 6.5);
    EXPECT_TRUE(wxString("6.5").ToDouble(&parsed));
    EXPECT_EQ(parsed, 6.5);
}

TEST_F(MessageLocaleTest, EveryLanguageTranslatesTheToolkitAndKeepsNumbersInC)
{
    std::setlocale(LC_ALL, "C");
    for (int lang = 0; lang < LANG_COUNT; ++lang) {
        const std::string where = LangCode(lang);
        ASSERT_TRUE(Programs::UseToolkitLanguage(static_cast<LANG_TYPE>(lang)))
            << "no locale for " << where << " (scripts/install-deps installs locales-all)";
        // The file chooser's Cancel and the print dialog's first tab.
        if (lang == LANG_ENGLISH) {
            EXPECT_EQ(Toolkit("_Cancel"), "_Cancel");
            EXPECT_EQ(Toolkit("General"), "General");
        } else {
            EXPECT_NE(Toolkit("_Cancel"), "_Cancel") << where;
            EXPECT_NE(Toolkit("Print"), "Print") << where;
        }
        ExpectNumbersInC(where);
    }
}

// Known words of the toolkit's catalogues, beside what a desktop locale of the language
// would do to numbers (a decimal comma), which the programs never take.
TEST_F(MessageLocaleTest, FrenchAndGermanReadAsTheirCataloguesWithTheDecimalPointKept)
{
    const struct {
        LANG_TYPE lang;
        const char* cancel;
        const char* general;
        const char* printToFile;
    } cases[] = {
        {LANG_FRENCH, "A_nnuler", "Général", "Imprimer dans un fichier"},
        {LANG_GERMAN, "_Abbrechen", "Allgemein", "In Datei drucken"},
    };
    for (const auto& c : cases) {
        std::setlocale(LC_ALL, "C");
        ASSERT_TRUE(Programs::UseToolkitLanguage(c.lang));
        EXPECT_EQ(Toolkit("_Cancel"), c.cancel);
        EXPECT_EQ(Toolkit("General"), c.general);
        EXPECT_EQ(Toolkit("Print to File"), c.printToFile);
        ExpectNumbersInC(LangCode(c.lang));
    }
    // Back to English: the toolkit's own words again.
    ASSERT_TRUE(Programs::UseToolkitLanguage(LANG_ENGLISH));
    EXPECT_EQ(Toolkit("_Cancel"), "_Cancel");
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C");
}

// The toolkit's own windows (the print preview's bar) read its "wxstd" catalogue of the
// language, loaded with the message locale; English again after.
TEST_F(MessageLocaleTest, TheToolkitsOwnWindowsReadItsCatalogueOfTheLanguage)
{
    // The catalogues are found in the toolkit's standard places, as the program's are.
    const wxInitializer program;
    ASSERT_TRUE(program.IsOk());
    const struct {
        LANG_TYPE lang;
        const char* close;
        const char* page;
        const char* title;
    } cases[] = {
        {LANG_GERMAN, "Schließen", "Seite %d von %d", "Druckvorschau"},
        {LANG_JAPANESE, "閉じる", "%dページ (%dページ中)", nullptr},
        {LANG_FRENCH, "Fermer", "Page %d de %d", nullptr},
        {LANG_ENGLISH, "Close", "Page %d of %d", "Print Preview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LangCode(c.lang));
        std::setlocale(LC_ALL, "C");
        ASSERT_TRUE(Programs::UseToolkitLanguage(c.lang)) << "scripts/install-deps installs wx3.2-i18n";
        EXPECT_EQ(wxGetTranslation("Close").utf8_string(), c.close);
        EXPECT_EQ(wxGetTranslation("Page %d of %d").utf8_string(), c.page);
        if (c.title) {
            EXPECT_EQ(wxGetTranslation("Print Preview").utf8_string(), c.title);
        }
        ExpectNumbersInC(LangCode(c.lang));
    }
    wxTranslations::Set(nullptr);
}

TEST_F(MessageLocaleTest, ALanguageOutsideTheRangeHasNoLocale)
{
    EXPECT_TRUE(Programs::ToolkitLocaleNames(static_cast<LANG_TYPE>(LANG_COUNT)).empty());
    EXPECT_TRUE(Programs::ToolkitLocaleNames(static_cast<LANG_TYPE>(-1)).empty());
    EXPECT_TRUE(Programs::ToolkitLocaleNames(LANG_ENGLISH).empty());
}

} // namespace
} // namespace Quorvant
