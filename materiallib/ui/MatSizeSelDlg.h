#pragma once
// "Select Material" (template 30109): the user picks a sheet size of the material library by
// material (1112), thickness (1113) and a row of the size grid (1135), with a drawing of the
// selected size beside the grid (1114). On the way a rectangular size can be created (3,
// "Create Material Size") and polygon sizes imported from drawings (4, "Import Material");
// both are saved at once, each in a transaction of its own, and added to the grid. Choosing
// a size writes nothing.
//
// Opening loads the visible materials of the material library connection, lists them in load
// order with the first selected, lists its thicknesses with the first selected and fills the
// grid for it. Filling for a thickness (on opening and on a click of "Hide Remnant Material",
// 1125) leaves out the remnants while the box is ticked and ends with the first row
// selected; choosing another material or thickness lists every size of the thickness,
// remnants too whatever the box says, with no row selected.
//
// The preview shows the selected row's size as the database holds it now (loaded again by
// id): the border solid and the unusable regions dashed, fitted to (0, 0)-(width, height);
// nothing without a selected row or when the size is no longer stored.
//
// A size whose save fails is reported (naming the material library) and is neither kept in
// the thickness's list nor shown. An import reports every file it cannot take, and goes on
// with the next: a file that is no DXF or DWG drawing, a drawing the reader refuses (its own
// message) and a drawing without a closed loop ("Cannot find the close loop.").
//
// OK takes the selected row's size from the loaded thickness (the very object) and ends the
// dialog; without a selected row it stays open and says nothing.
#include "materiallib/IMaterialSize.h"
#include "materiallib/MaterialList.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class wxCheckBox;
class wxGridEvent;
class wxGridRangeSelectEvent;

namespace Quorvant {

class LineArc2DStaticControl;
class QvChoice;
class QvGroupListCtrl;

class MatSizeSelDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30109;
    static constexpr int MaterialID = 1112;
    static constexpr int ThicknessID = 1113;
    static constexpr int GridID = 1135;
    static constexpr int HideRemnantID = 1125;
    static constexpr int CreateID = 3;
    static constexpr int ImportID = 4;
    static constexpr int PreviewID = 1114;
    static constexpr int NoMaterialCode = 201358;
    static constexpr int NoThicknessCode = 321589;
    // The description of a recorded import, byte for byte.
    static constexpr const char* ImportDescription = "在选择材料尺寸对话框中，添加dxfdwg文件到材料库";

    explicit MatSizeSelDlg(wxWindow* parent = nullptr);
    ~MatSizeSelDlg() override;

    bool OnInitDialog() override;
    void EndModal(int result) override;

    // The size chosen with OK; empty until then.
    IMaterialSizePtr GetSelMatSize() const { return m_selSize; }
    // Imports the drawings into the selected thickness, as the import button does.
    void AddDxfdwgToMaterialLib(const std::vector<std::string>& paths);

    QvChoice* GetMaterialList() const { return m_materialList; }
    QvChoice* GetThicknessList() const { return m_thicknessList; }
    QvGroupListCtrl* GetGrid() const { return m_grid; }
    LineArc2DStaticControl* GetPreview() const { return m_preview; }
    const MaterialListPtr& GetMaterials() const { return m_materials; }
    // The id of a grid row's size; -1 for no such row.
    int64_t GetRowSizeID(int row) const;

private:
    MaterialPtr SelectedMaterial() const;
    MaterialThicknessPtr SelectedThickness() const;
    void ShowThicknesses(const MaterialPtr& material);
    void FillGrid(const MaterialThicknessPtr& thickness);
    void ListSizes(const MaterialThicknessPtr& thickness);
    void ClearRows();
    int AppendRow(const IMaterialSizePtr& size);
    void SelectOnly(int row);
    int SelectedRow() const;
    // Gives the size to the thickness and saves it; false (and said) when the save fails.
    bool AddSize(const MaterialThicknessPtr& thickness, const IMaterialSizePtr& size);
    // The size of one drawing, or empty after saying why there is none.
    IMaterialSizePtr ImportDrawing(const std::string& path);
    void Warn(const std::string& text);
    void DrawPreview();

    void OnMaterialChanged(wxCommandEvent& event);
    void OnThicknessChanged(wxCommandEvent& event);
    void OnHideRemnant(wxCommandEvent& event);
    void OnCreate(wxCommandEvent& event);
    void OnImport(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCellSelected(wxGridEvent& event);
    void OnRangeSelected(wxGridRangeSelectEvent& event);

    QvChoice* m_materialList = nullptr;
    QvChoice* m_thicknessList = nullptr;
    QvGroupListCtrl* m_grid = nullptr;
    wxCheckBox* m_hideBox = nullptr;
    LineArc2DStaticControl* m_preview = nullptr;
    int m_hideRemnant = 0;
    MaterialListPtr m_materials;
    // The ids of the list items, beside them.
    std::vector<int64_t> m_materialIds;
    std::vector<int64_t> m_thicknessIds;
    IMaterialSizePtr m_selSize;
    bool m_previewOn = false;
};

} // namespace Quorvant
