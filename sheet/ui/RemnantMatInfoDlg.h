#pragma once
// "Remnant Material Info" (template 550): turns what is left of a sheet into a polygon sheet
// size of the material library. The preview 1114 shows the border of the sheet's material
// solid and the used regions (the size's unusable regions and the instances' outlines)
// dashed, or the merged regions while "Enable Merge" (1125) is on; the count box 1014 shows
// how many. With merging on, the distance 1352 and "Merge" (3) merge again. "Save Remnant
// Material" (1011) stores the remnant (outline: the border, unusable regions: what is shown)
// and ends with 1011; Cancel (2) ends with 2 and stores nothing. The wheel zooms the preview
// while the pointer is over it; the middle button pans it.
//
// Without the sheet's size in the library the dialog shows NoSizeWarning and ends with Cancel.
#include "sheet/Sheet.h"
#include "sheet/SheetProcessor.h"
#include "uilib/ui/QVDialog.h"

class wxCheckBox;

namespace Quorvant {

class LineArc2DStaticControl;
class QvNumberEditBox;

class RemnantMatInfoDlg : public QVDialog {
public:
    static constexpr int TemplateID = 550;
    static constexpr int HintID = 1089;
    static constexpr int PreviewID = 1114;
    static constexpr int CountID = 1014;
    static constexpr int MergeSwitchID = 1125;
    static constexpr int DistanceID = 1352;
    static constexpr int MergeID = 3;
    static constexpr int SaveID = 1011;
    static constexpr int CancelID = 2;
    static constexpr int HintText = 16551;
    static constexpr double InitialDistance = 10.0;
    static constexpr int NoSizeWarning = 29184;

    explicit RemnantMatInfoDlg(wxWindow* parent = nullptr);
    ~RemnantMatInfoDlg() override;

    // The sheet; called before the dialog opens.
    void Init(SheetPtr sheet) { m_sheet = std::move(sheet); }
    bool OnInitDialog() override;

    LineArc2DStaticControl* GetPreview() const { return m_preview; }
    QvNumberEditBox* GetCountBox() const { return m_count; }
    QvNumberEditBox* GetDistanceBox() const { return m_distance; }
    const SheetProcessor::Regions& GetUsedRegions() const { return m_used; }
    const SheetProcessor::Regions& GetMergedRegions() const { return m_merged; }
    // The id of the size stored by Save; -1 before.
    int64_t GetSavedSizeID() const { return m_savedID; }

private:
    bool MergeOn() const;
    void Remerge();
    void PreviewMat();
    void ColourControls();
    void End(int code);

    void OnCheckMerge(wxCommandEvent& event);
    void OnMerge(wxCommandEvent& event);
    void OnSaveRemnant(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMButtonDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);

    SheetPtr m_sheet;
    boost::shared_ptr<LineArc2DList> m_border;
    SheetProcessor::Regions m_used;
    SheetProcessor::Regions m_merged;
    LineArc2DStaticControl* m_preview = nullptr;
    QvNumberEditBox* m_count = nullptr;
    QvNumberEditBox* m_distance = nullptr;
    int64_t m_savedID = -1;
};

} // namespace Quorvant
