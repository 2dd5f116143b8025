#include "common/ProgramResources.h"

#include "common/FileErrorBox.h"

#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "options/QVOptionLoader.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/app.h>

namespace Quorvant::Programs {

std::filesystem::path OptionFile()
{
    return QvFolderHelper::GetOptionPath() / "UserOption.xml";
}

void LoadOptions()
{
    QVOptionInfo::Init(QVOptionLoader::LoadQVOption(OptionFile(), 1));
}

void LoadTranslations(LANG_TYPE language)
{
    MultiLanguageMgr::GetInstance()->LoadTranslationData(QvFileHelper::GetTranslationLibPath().string(), language);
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
