#pragma once
// The page of a material thickness (child template 30120): name (1374), thickness (777, four
// decimals, no negatives) and comment (1106), which the user edits, and the grid of its sheet
// sizes (1135): "Num", "Type" ("Rect" or "Irregular"), "Remnant" ("Yes" or "No"), "Width" and
// "Height" ("%.4f"), "Total" and "Available" ("%d"), each row carrying its size id. The
// property is the loader's thickness row (2 name, 3 thickness, 4 comment); a thickness change
// of 0.0001 or less is ignored.
#include "materiallib/ui/MatPropPage.h"

namespace Quorvant {

class MatThickInfoPage : public MatPropPage {
public:
    static constexpr int TemplateID = 30120;
    static constexpr int NameID = 1374;
    static constexpr int ThicknessID = 777;
    static constexpr int CommentID = 1106;
    static constexpr int GridID = 1135;

    MatThickInfoPage();

    bool Create(wxWindow* parent);
    bool OnInitDialog() override;

    // Shows the thickness's property and its size rows (the loader's GetMatSizeProp by
    // thickness).
    void DisplayMatThick(const DataProperty& thickness, const std::vector<DataProperty>& sizes);
    DataProperty GetMatThickProp() const { return GetProperty(); }
};

} // namespace Quorvant
