#pragma once
// "Add CAM Dataset" (template 30105): the expert library item (box 1173) and the parameter
// configuration (box 1317) of a new CAM data set of a part. The item box offers every item
// of a visible machine except the reserved machine's, in stored order; choosing an item fills
// the configuration box with its configurations, those from which the part already has a set
// in red (the explanation 1089 says so). Nothing is selected at first.
//
// OK without an item, without a configuration, or with a configuration the part has used
// already, warns and leaves the dialog open; otherwise it keeps both ids and ends with OK.
// The part's stored sets are read from its part file; the sets that the caller holds and
// has not stored yet (a part never saved has only these) are given with SetHeldConfigs and
// count as used alike. The dialog reads only; building the set is the caller's business.
#include "basedata/DataProperty.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Quorvant {

class MulColComboBox;

class CamDataAddDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30105;
    static constexpr int MessageID = 1089;
    static constexpr int ItemBoxID = 1173;
    static constexpr int ConfigBoxID = 1317;
    static constexpr int MessageText = 13526;
    static constexpr int ConfigUsedText = 13550;
    static constexpr int SelectItemText = 13551;
    static constexpr int SelectConfigText = 13552;
    static constexpr unsigned long UsedColour = 0x0000FF; // RGB(255, 0, 0)

    explicit CamDataAddDlg(wxWindow* parent = nullptr);

    void SetPartID(int64_t partID) { m_partID = partID; }
    // The configurations of the part's sets held by the caller, stored or not.
    void SetHeldConfigs(std::vector<int64_t> configIDs) { m_heldConfigs = std::move(configIDs); }
    bool OnInitDialog() override;

    int64_t GetExpLibItemID() const { return m_itemID; }
    int64_t iParamConfigID() const { return m_configID; }

    MulColComboBox* GetItemBox() const { return m_itemBox; }
    MulColComboBox* GetConfigBox() const { return m_configBox; }
    // The ids beside the entries of the two boxes.
    const std::vector<int64_t>& GetItemIDs() const { return m_itemIDs; }
    const std::vector<int64_t>& GetConfigIDs() const { return m_configIDs; }

private:
    void Init();
    void InitParamConfigCBX();
    // Whether the part has a set of the configuration.
    bool IsUsed(int64_t configID) const;
    void LayOut();
    void ColourChildren();
    void Warn(int textId);

    void OnSelchangeExpLibItem(wxCommandEvent& event);
    void OnBnClickedOk(wxCommandEvent& event);

    wxString m_message;
    MulColComboBox* m_itemBox = nullptr;
    MulColComboBox* m_configBox = nullptr;
    std::vector<DataProperty> m_items;
    std::vector<DataProperty> m_configs;
    std::vector<int64_t> m_itemIDs;
    std::vector<int64_t> m_configIDs;
    std::vector<int64_t> m_heldConfigs;
    int64_t m_partID = -1;
    int64_t m_itemID = -1;
    int64_t m_configID = -1;
};

} // namespace Quorvant
