#pragma once
// "Select CAM dataset" (template 30106): one of a part's CAM data sets, chosen by the name of
// its configuration in box 1072 (one entry per set whose configuration still exists, in
// stored order, the first selected). OK with an entry keeps its set id and ends with OK;
// without one it does nothing. A part without a part database file shows an empty list.
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class QvChoice;

class CamDataSelDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30106;
    static constexpr int ListID = 1072;

    explicit CamDataSelDlg(wxWindow* parent = nullptr);

    void SetPartID(int64_t partID) { m_partID = partID; }
    bool OnInitDialog() override;
    int64_t GetSelCamDataID() const { return m_camDataID; }

    QvChoice* GetList() const { return m_list; }
    // The set ids beside the entries.
    const std::vector<int64_t>& GetCamDataIDs() const { return m_ids; }

private:
    void Init();
    void OnBnClickedOk(wxCommandEvent& event);

    QvChoice* m_list = nullptr;
    std::vector<int64_t> m_ids;
    int64_t m_partID = -1;
    int64_t m_camDataID = -1;
};

} // namespace Quorvant
