/*
 * Shows the options as a tabbed dialog, one page per group and one editor per field, and stores
 * the edited values on OK. Build and Apply both walk QVOptionInfo::Groups and Fields, and an
 * editor is matched to its field only by its position in m_editors, so both walks must visit the
 * same fields in the same order. Apply works on a copy, saves it to the file and only then changes
 * the shared instance.
 */
#include "options/ui/QVOptionSheet.h"

#include "basedata/QvFolderHelper.h"
#include "options/QVOptionWriter.h"
#include "options/ui/OptionFieldEditor.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/TextOr.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cctype>
#include <cstring>

namespace Quorvant {

namespace {

// "BackupInterval" as "Backup Interval".
wxString Readable(const std::string& name)
{
    // A space goes in only where an upper-case letter follows one that is not, so runs of capitals
    // stay together: "DebugUIInfo" gives "Debug UIInfo". The casts are needed because isupper is
    // undefined for negative char values, which UTF-8 bytes can be.
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            !std::isupper(static_cast<unsigned char>(name[i - 1])))
            text += ' ';
        text += name[i];
    }
    return wxString::FromUTF8(text);
}

constexpr int OptionsTitle = 19010, InvalidValueText = 19230, CannotSaveText = 19231;

// The page of a group in the current language; a group without a text of its own by its name.
wxString PageName(const char* groupName)
{
    static const struct {
        const char* group;
        int id;
        const char* english;
    } pages[] = {{"ProductParam", 19240, "Product Param"},     {"DisplayParam", 19241, "Display Param"},
                 {"ImpExpConfig", 19242, "Import/Export Param"}, {"PartEditParam", 19243, "Part Edit Param"},
                 {"SimulateInfo", 19244, "Simulation"},         {"SheetEditParam", 19245, "Sheet Edit Param"},
                 {"DebugUIInfo", 19246, "Debug UI"}};
    for (const auto& page : pages)
        if (std::strcmp(page.group, groupName) == 0)
            return wxString::FromUTF8(TextOr(page.id, page.english));
    return Readable(groupName);
}

// OK and Cancel as the dialog templates say them, the toolkit's label where no translation
// is loaded.
void TranslateButton(wxWindow* button, const char* english)
{
    std::string text;
    if (button && MultiLanguageMgr::GetInstance()->FindTranslation(english, text) && !text.empty())
        button->SetLabel(wxString::FromUTF8(text));
}

} // namespace

QVOptionSheet::QVOptionSheet(wxWindow* parent)
    : QVOptionSheet(parent, QvFolderHelper::GetOptionPath() / "UserOption.xml")
{
}

QVOptionSheet::QVOptionSheet(wxWindow* parent, const std::filesystem::path& optionFile) : m_file(optionFile)
{
    // The window is created here rather than in a base constructor. The buttons must exist before
    // FindWindow can look them up, and the pages are built before LayoutDialog so that the dialog
    // is sized to fit them.
    Create(parent, wxID_ANY, wxString::FromUTF8(TextOr(OptionsTitle, "Options")), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateButtons(wxOK | wxCANCEL);
    TranslateButton(FindWindow(wxID_OK), "OK");
    TranslateButton(FindWindow(wxID_CANCEL), "Cancel");
    Build();
    LayoutDialog();
    // OnOk does not skip the event, so the toolkit's own OK handling does not close the dialog and
    // a refused value leaves it open.
    Bind(wxEVT_BUTTON, &QVOptionSheet::OnOk, this, wxID_OK);
}

QVOptionSheet::~QVOptionSheet() = default;

void QVOptionSheet::Build()
{
    const QVOptionInfoPtr options = QVOptionInfo::GetInstance();
    QVOptionInfo::Groups(*options, [&](const char* groupName, auto& group) {
        auto* page = new wxPanel(GetBookCtrl());
        auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
        grid->AddGrowableCol(1);
        int controls = 0;
        std::decay_t<decltype(group)>::Fields(group, [&](const char* value, auto& field) {
            auto editor = OptionFieldEditor::Make(page, std::string(groupName) + "." + value, value, field);
            if (wxWindow* window = editor->Window()) {
                grid->Add(new wxStaticText(page, wxID_ANY, Readable(value)), 0, wxALIGN_CENTER_VERTICAL);
                grid->Add(window, 1, wxEXPAND);
                ++controls;
            }
            // An editor without a window is kept too: Apply counts fields, not controls, and
            // leaving one out would shift each later editor onto the wrong field.
            m_editors.push_back(std::move(editor));
        });
        if (controls == 0) {
            page->Destroy();
            return;
        }
        auto* border = new wxBoxSizer(wxVERTICAL);
        border->Add(grid, 1, wxEXPAND | wxALL, 10);
        page->SetSizer(border);
        GetBookCtrl()->AddPage(page, PageName(groupName));
    });
}

bool QVOptionSheet::Apply()
{
    // Edits go into a copy, so a refused value or a failed save leaves the shared options as they
    // were.
    QVOptionInfo edited(*QVOptionInfo::GetInstance());
    size_t at = 0;
    std::string refused;
    QVOptionInfo::Groups(edited, [&](const char* groupName, auto& group) {
        std::decay_t<decltype(group)>::Fields(group, [&](const char* value, auto& field) {
            // The editor is asked before refused is tested, so the walk goes on after a refusal
            // while only the first refused field is remembered for the message.
            if (at < m_editors.size() && !m_editors[at]->Apply(field) && refused.empty())
                refused = std::string(groupName) + "." + value;
            ++at;
        });
    });
    // The name is cut after the point and spaced for display: "SheetEditParam.SmoothRate" is
    // reported as "Smooth Rate".
    if (!refused.empty()) {
        QvMessageBox(this,
                     wxString::FromUTF8(FillIn(TextOr(InvalidValueText, "The value of %s is not valid."),
                                               {Readable(refused.substr(refused.find('.') + 1)).utf8_string()})),
                     wxString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!QVOptionWriter::SaveQVOption(edited, m_file)) {
        QvMessageBox(this, wxString::FromUTF8(FillIn(TextOr(CannotSaveText, "The options cannot be saved to %s."), {m_file.string()})),
                     wxString(),
                     MB_OK | MB_ICONERROR);
        return false;
    }
    *QVOptionInfo::GetInstance() = edited;
    return true;
}

void QVOptionSheet::OnOk(wxCommandEvent&)
{
    if (!Apply())
        return;
    // EndModal is valid only for a dialog run with ShowModal; one opened with Show gets its return
    // code set and is hidden instead.
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

} // namespace Quorvant
