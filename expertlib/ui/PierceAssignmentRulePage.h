#pragma once
// The pierce rule page (child template 167), which the configuration page and the start-point
// reset dialogs embed. It edits the item it is given in place: ten shape previews (284 round
// hole, 285 obround, 286 rect hole, 287 rad rect, 289 single D, 288 double D, 290 triangle,
// 291 radius slot, 293 inside cut-out, 292 outside perimeter) show each shape's cut direction
// and pierce position; a left click on a preview snaps the angle of the click around the
// preview's centre to the shape's pierce directions and stores that position in the item's
// entry of the shape. The cut direction combos 1072 (inside loops: the nine hole previews)
// and 1074 (outside loops: the perimeter preview) hold "CCW" (1) and "CW" (0); the check box
// 1529 sets the sheet-based flag. Each of these changes marks the item, a direction choice
// even when it chose the shown direction again. While a test case is recorded, every click on
// the page is recorded with its position.
#include "expertlib/ExpLibText.h"
#include "expertlib/PierceConfigItem.h"
#include "uilib/ui/QVResizablePage.h"

#include <array>

namespace Quorvant {

class PierceDrawStatic;
class QvCheckBox;
class QvComboBox;

class PierceAssignmentRulePage : public QVResizablePage {
public:
    static constexpr int TemplateID = 167;
    static constexpr int HintText = ExpLibText::PierceClickHint;
    static constexpr int PreviewCount = 10;
    // The previews in the order in which clicks test them, and their shapes.
    static constexpr std::array<int, PreviewCount> PreviewIDs = {284, 285, 286, 287, 289, 288, 290, 291, 293, 292};
    static constexpr std::array<tagPIERCE_SHAPETYPE, PreviewCount> PreviewShapes = {
        PIERCE_SHAPE_ROUND_HOLE, PIERCE_SHAPE_OBROUND,   PIERCE_SHAPE_RECT_HOLE,   PIERCE_SHAPE_RAD_RECT,
        PIERCE_SHAPE_SINGLE_D,   PIERCE_SHAPE_DOUBLE_D,  PIERCE_SHAPE_TRIANGLE,    PIERCE_SHAPE_RADIUS_SLOT,
        PIERCE_SHAPE_INSIDE_CUTOUT, PIERCE_SHAPE_OUTSIDE_PERIMETER};

    explicit PierceAssignmentRulePage(wxWindow* parent);

    bool OnInitDialog() override;

    // Keeps the item (shared), shows it, and clears its modified flag.
    void DisplayPierceSetting(PierceConfigItemPtr item);
    // The item; every change is in it already.
    PierceConfigItemPtr GetPierceConfigItem();

    // The preview of the shape, or null.
    PierceDrawStatic* GetPreview(tagPIERCE_SHAPETYPE shape) const;

private:
    // A left click at the point of the page's client area.
    void ClickAt(const wxPoint& point);
    void OnLeftDown(wxMouseEvent& event);
    void OnSelchangeDirection(wxCommandEvent& event);
    void OnCheckBasedOnSheet(wxCommandEvent& event);

    PierceConfigItemPtr m_item;
    std::array<PierceDrawStatic*, PreviewCount> m_previews{};
    QvComboBox* m_insideDir = nullptr;
    QvComboBox* m_outsideDir = nullptr;
    QvCheckBox* m_basedOnSheet = nullptr;
};

} // namespace Quorvant
