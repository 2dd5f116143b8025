#pragma once
// "Part Information" (template 333): the name of a new part (edit 1000, "New Part" at first)
// and its CAM parameter configuration (edit 1101, chosen with "..." 1085; the library's
// default at first). OK builds an empty part of that name: empty geometry and one CAM data
// set of the configuration, no features, no create or modify time; nothing is stored. The
// name is taken as typed, an empty one included. Without a default configuration the
// dialog says so ("43271"), the text stays empty and the set gets the configuration -1.
#include "part/Part.h"
#include "part/ui/CamParamChoice.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>

class wxTextCtrl;

namespace Quorvant {

class NewPartDlg : public QVDialog {
public:
    static constexpr int TemplateID = 333;
    static constexpr int NameID = 1000;
    static constexpr int ConfigTextID = CamParamChoice::TextID;
    static constexpr int SelectID = CamParamChoice::ChooseID;
    static constexpr int NameText = 13520;

    explicit NewPartDlg(wxWindow* parent = nullptr);

    bool OnInitDialog() override;
    // The new part after the dialog ended with OK; empty before.
    PartPtr GetPart() const { return m_part; }
    int64_t GetParamConfigID() const { return m_config.GetParamConfigID(); }
    // The chooser that "..." runs (the expert library's by default).
    void SetChooser(CamParamChoice::Chooser chooser) { m_config.SetChooser(std::move(chooser)); }

private:
    void OnSelectCamParam(wxCommandEvent& event);
    void OnBnClickedOk(wxCommandEvent& event);

    wxTextCtrl* m_name = nullptr;
    PartPtr m_part;
    CamParamChoice m_config;
};

} // namespace Quorvant
