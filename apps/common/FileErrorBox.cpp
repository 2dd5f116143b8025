#include "common/FileErrorBox.h"

#include "common/ProgramExit.h"

#include "uilib/ui/QvMessageBox.h"
#include "utility/MultiLanguageMgr.h"

namespace Quorvant::Programs {

void ShowFileError(wxWindow* parent, int textId, const std::string& file, int titleId)
{
    MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    std::string text = texts->TranslateString(textId);
    const std::string::size_type at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, file);
    // The start that this box ends tells it on standard error too.
    NoteStartFailure(text);
    QvMessageBox(parent, wxString::FromUTF8(text), wxString::FromUTF8(texts->TranslateString(titleId)),
                 MB_OK | MB_ICONERROR);
}

} // namespace Quorvant::Programs
