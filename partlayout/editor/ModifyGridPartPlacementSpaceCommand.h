#pragma once
// Changes the spacing of a grid placement ("Modify Grid Spacing", 14557): Do sets the new
// spacings, UnDo the old; both mark the placement modified and notify its observers with -1.
#include "partlayout/model/PartPlacement.h"
#include "uilib/CommandBase.h"

namespace Quorvant {

class ModifyGridPartPlacementSpaceCommand : public CommandBase {
public:
    static constexpr int NameText = 14557;

    ModifyGridPartPlacementSpaceCommand(EditorData editorData, PartPlacementPtr partPmt, double oldSpacingX,
                                        double oldSpacingY, double newSpacingX, double newSpacingY);
    ~ModifyGridPartPlacementSpaceCommand() override;

    void Do() override;
    void UnDo() override;

private:
    void Apply(double spacingX, double spacingY);

    PartPlacementPtr m_pPartPmt;
    double m_dOldSpacingX;
    double m_dOldSpacingY;
    double m_dNewSpacingX;
    double m_dNewSpacingY;
};

} // namespace Quorvant
