#include "common/ProgramResources.h"

#include "common/FileErrorBox.h"

#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "importexport/RecoveryJournal.h"
#include "options/QVOptionLoader.h"
#include "utility/MessageSink.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/app.h>
#include <wx/translation.h>

#include <clocale>
#include <memory>

namespace Quorvant::Programs {

std::filesystem::path OptionFile()
{
    return QvFolderHelper::GetOptionPath() / "UserOption.xml";
}

void EndInterruptedRecovery()
{
    RecoveryJournal::FinishInterrupted(QvFolderHelper::GetProductPath());
}

void LoadOptions()
{
    QVOptionInfo::Init(QVOptionLoader::LoadQVOption(OptionFile(), 1));
}

void LoadTranslations(LANG_TYPE language)
{
    MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    texts->LoadTranslationData(QvFileHelper::GetTranslationLibPath().string(), language);
    UseToolkitLanguage(texts->Readable() ? language : LANG_ENGLISH);
}

std::vector<std::string> ToolkitLocaleNames(LANG_TYPE language)
{
    // The country whose locale carries each language's texts (Portuguese as in Portugal,
    // Chinese in the two forms the workbook holds).
    constexpr const char* locales[LANG_COUNT] = {"zh_CN", nullptr, "tr_TR", "es_ES", "uk_UA", "pl_PL", "de_DE",
        "fr_FR", "ru_RU", "bg_BG", "ko_KR", "nl_NL", "hr_HR", "ro_RO", "pt_PT", "ja_JP", "sk_SK", "hu_HU", "it_IT",
        "vi_VN", "zh_TW"};
    if (language < 0 || language >= LANG_COUNT || !locales[language])
        return {};
    // A locale whose own character set is UTF-8 (vi_VN) is installed under its bare name.
    const std::string name = locales[language];
    return {name + ".UTF-8", name};
}

bool UseToolkitCatalogue(LANG_TYPE language)
{
    // The catalogues are looked for in the toolkit's standard places, which need the program.
    if (!wxAppConsole::GetInstance())
        return false;
    // A catalogue is loaded for the language of the translations object it is added to: each
    // language gets an object of its own (Set deletes the one before).
    auto translations = std::make_unique<wxTranslations>();
    const std::vector<std::string> names = ToolkitLocaleNames(language);
    translations->SetLanguage(names.empty() ? wxString("en") : wxString(names.back()));
    const bool loaded = names.empty() || translations->AddStdCatalog();
    wxTranslations::Set(translations.release());
    if (!loaded)
        MessageSink::WriteEventLog("The toolkit has no catalogue for " + names.back() +
                                   ": the print preview's bar shows its own texts in English.");
    return loaded;
}

bool UseToolkitLanguage(LANG_TYPE language)
{
    UseToolkitCatalogue(language);
    const std::vector<std::string> names = ToolkitLocaleNames(language);
    if (names.empty())
        return std::setlocale(LC_MESSAGES, "C") != nullptr;
    for (const std::string& name : names)
        if (std::setlocale(LC_MESSAGES, name.c_str()))
            return true;
    std::setlocale(LC_MESSAGES, "C");
    MessageSink::WriteEventLog("The system has no locale " + names.front() +
                               ": the file and print dialogs show their own texts in English.");
    return false;
}

bool DatabasesOpened(const std::vector<DBOpenFailure>& failures, wxWindow* parent, int titleId)
{
    if (failures.empty())
        return true;
    ShowFileError(parent, DataBaseMgr::FailureTextId(failures.front()), failures.front().path.string(), titleId);
    return false;
}

void UseProfileKey(int profileKeyId, int titleId)
{
    MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    wxTheApp->SetAppName(wxString::FromUTF8(texts->TranslateString(profileKeyId)));
    wxTheApp->SetAppDisplayName(wxString::FromUTF8(texts->TranslateString(titleId)));
}

} // namespace Quorvant::Programs
