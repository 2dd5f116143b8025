#pragma once
// The options sheet: a modal property sheet with one page per group of the program options
// and one control per value, made from the groups' own field lists (QVOptionInfo::Groups):
// the language is chosen among the supported languages, colours and fonts through wx's
// pickers, numbers through QvNumberEditBox. Each control is named "<group>.<value>".
//
// OK writes the options file (QVOptionWriter::SaveQVOption, all or nothing) and then puts
// the values into the program-wide options; a value that does not fit its field, or a file
// that cannot be written, is reported and keeps the sheet open with nothing changed. Cancel
// changes nothing. Values read at start-up take effect at the next start.
#include "options/QVOptionInfo.h"

#include <wx/propdlg.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace Quorvant {

class OptionFieldEditor;

class QVOptionSheet : public wxPropertySheetDialog {
public:
    // The program-wide options, saved to the option folder's "UserOption.xml".
    explicit QVOptionSheet(wxWindow* parent);
    QVOptionSheet(wxWindow* parent, const std::filesystem::path& optionFile);
    ~QVOptionSheet() override;

    // What OK does; true when the options were saved and taken over.
    bool Apply();

private:
    void Build();
    void WidenForTabs();
    void OnOk(wxCommandEvent& event);

    std::filesystem::path m_file;
    std::vector<std::unique_ptr<OptionFieldEditor>> m_editors;
};

} // namespace Quorvant
