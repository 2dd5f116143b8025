#pragma once
// The template designer's preferences: the display unit, the snap switch, the grid spacings
// and whether grid and margins are shown. OK stores them in the program-wide configuration
// and in the options file; a spacing below 1 is refused (the dialog stays open and nothing is
// stored), so that snapping never divides by zero.
#include "reportconfig/TplDesignConfig.h"

#include <wx/dialog.h>

#include <filesystem>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

namespace Quorvant {

class TplDesignConfigDlg : public wxDialog {
public:
    static constexpr int kSpacingRefusedCode = 2511502;
    enum { UnitID = 1001, SnapID, SpaceXID, SpaceYID, ShowGridID, ShowMarginID };

    // The options file by default; the configuration is the program-wide one.
    explicit TplDesignConfigDlg(wxWindow* parent, std::filesystem::path optionFile = {});

    // What OK does; false (and a warning) when a spacing is below 1.
    bool Apply();

private:
    void OnOk(wxCommandEvent& event);

    std::filesystem::path m_optionFile;
    wxChoice* m_unit = nullptr;
    wxCheckBox* m_snap = nullptr;
    wxTextCtrl* m_spaceX = nullptr;
    wxTextCtrl* m_spaceY = nullptr;
    wxCheckBox* m_showGrid = nullptr;
    wxCheckBox* m_showMargin = nullptr;
};

} // namespace Quorvant
