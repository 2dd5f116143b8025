#pragma once
// The page of a material (child template 4009): name (4007), gravity (4009, four decimals, no
// negatives) and comment (4008), which the user edits, the read-only create (1054) and modify
// (1053) dates, and the grid of its thicknesses (4014): "Num", "Material Thickness" ("%.4f")
// and "Comment". The property is the loader's material row (0 id, 1 name, 2 gravity,
// 3 comment, 4 create date, 5 modify date); any change of the gravity counts.
#include "materiallib/ui/MatPropPage.h"

namespace Quorvant {

class MaterialInfoPage : public MatPropPage {
public:
    static constexpr int TemplateID = 4009;
    static constexpr int NameID = 4007;
    static constexpr int GravityID = 4009;
    static constexpr int CommentID = 4008;
    static constexpr int CreateDateID = 1054;
    static constexpr int ModifyDateID = 1053;
    static constexpr int GridID = 4014;

    MaterialInfoPage();

    bool Create(wxWindow* parent);
    bool OnInitDialog() override;

    // Shows the material's property and its thickness rows (the loader's GetMatThickProp).
    void DisplayMatType(const DataProperty& material, const std::vector<DataProperty>& thicknesses);
    DataProperty GetMatProp() const { return GetProperty(); }
};

} // namespace Quorvant
