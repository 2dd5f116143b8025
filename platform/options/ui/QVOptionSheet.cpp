#include "options/ui/QVOptionSheet.h"

#include "basedata/QvFolderHelper.h"
#include "options/QVOptionWriter.h"
#include "options/ui/OptionFieldEditor.h"
#include "uilib/ui/QvMessageBox.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cctype>

namespace Quorvant {

namespace {

// "BackupInterval" as "Backup Interval".
wxString Readable(const std::string& name)
{
    std::string text;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            !std::isupper(static_cast<unsigned char>(name[i - 1])))
            text += ' ';
        text += name[i];
    }
    return wxString::FromUTF8(text);
}

} // namespace

QVOptionSheet::QVOptionSheet(wxWindow* parent)
    : QVOptionSheet(parent, QvFolderHelper::GetOptionPath() / "UserOption.xml")
{
}

QVOptionSheet::QVOptionSheet(wxWindow* parent, const std::filesystem::path& optionFile) : m_file(optionFile)
{
    Create(parent, wxID_ANY, "Options", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    CreateButtons(wxOK | wxCANCEL);
    Build();
    LayoutDialog();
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
            m_editors.push_back(std::move(editor));
        });
        if (controls == 0) {
            page->Destroy();
            return;
        }
        auto* border = new wxBoxSizer(wxVERTICAL);
        border->Add(grid, 1, wxEXPAND | wxALL, 10);
        page->SetSizer(border);
        GetBookCtrl()->AddPage(page, Readable(groupName));
    });
}

bool QVOptionSheet::Apply()
{
    QVOptionInfo edited(*QVOptionInfo::GetInstance());
    size_t at = 0;
    std::string refused;
    QVOptionInfo::Groups(edited, [&](const char* groupName, auto& group) {
        std::decay_t<decltype(group)>::Fields(group, [&](const char* value, auto& field) {
            if (at < m_editors.size() && !m_editors[at]->Apply(field) && refused.empty())
                refused = std::string(groupName) + "." + value;
            ++at;
        });
    });
    if (!refused.empty()) {
        QvMessageBox(this, wxString::FromUTF8("The value of " + Readable(refused.substr(refused.find('.') + 1)).utf8_string() +
                                              " is not valid."),
                     wxString(), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!QVOptionWriter::SaveQVOption(edited, m_file)) {
        QvMessageBox(this, wxString::FromUTF8("The options cannot be saved to " + m_file.string() + "."), wxString(),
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
    if (IsModal())
        EndModal(wxID_OK);
    else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

} // namespace Quorvant
