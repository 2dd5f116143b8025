#pragma once
// The base of moving (114) and copying (115) placements: with nothing picked it is the
// pre-selection; once placements are picked (handed over or by the box) they are carried with
// the pointer by the move base, + and - turn them, and the click places them through one
// command, checks intersections when the option asks for it, tells the views and returns to
// the placement selection with the placed placements selected.
#include "partlayout/editor/ISheetSelections.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/editor/PartPmtMoveBase.h"
#include "partlayout/editor/PreSelectPartPlacementAction.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

class ICommand;

class CarryPartPlacementActionBase : public PreSelectPartPlacementAction, public PartPmtMoveBase, public IPartPmtCarrier {
public:
    ~CarryPartPlacementActionBase() override;

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;

    // The creation-table row of a deriving action: built over the handed selection with the
    // editor's distance bar.
    template <typename Action>
    static SheetActionRow RowOf();

    PartPmtMoveBase* GetPartPmtMoveBase() override { return this; }
    bool HasCarriedPartPmts() const override { return IsCarrying(); }
    bool IsCarrying() const { return !m_pSelectedPartPmts->empty() && !m_pMovPartPmts->empty(); }

protected:
    // The selection becomes the given list object; with placements in it carrying starts.
    CarryPartPlacementActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts,
                                 PartInstanceListPtr partInsts, PartPlacementListPtr intersectPartPmts,
                                 PartPlacementListPtr selected, boost::shared_ptr<GlViewPort> viewPort,
                                 IDisDetectBar* disDetectBar);
    // Call at the end of the deriving constructor.
    void Begin();

    // What the action carries and avoids, the command that places them, the placements
    // selected afterwards, and whether 14993 is sent.
    virtual PartPlacementListPtr BuildCarried() const = 0;
    virtual PartInstanceListPtr BuildObstacles() const = 0;
    virtual boost::shared_ptr<ICommand> MakeCommand() const = 0;
    virtual const PartPlacementList* PlacedAfterwards() const = 0;
    virtual bool SendsThirdNotice() const = 0;
    virtual int SelectPrompt() const = 0;
    virtual int CarryPrompt() const = 0;
    // Drawn under the carried placements (the move line); nothing by default.
    virtual void DrawGuide() {}

private:
    void StartCarry();
};

template <typename Action>
SheetActionRow CarryPartPlacementActionBase::RowOf()
{
    return {[](SheetActionInputs const& in) -> SheetActionRow::ActionPtr {
                return boost::make_shared<Action>(in.matSize, in.partPmts, in.partInsts, in.intersectPartPmts,
                                                  in.selectedPartPmts, in.viewPort,
                                                  in.editor ? in.editor->GetOrCreate_DisDetectDlg() : nullptr);
            },
            {}};
}

} // namespace Quorvant
