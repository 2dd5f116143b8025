#pragma once
// The base of the loop-instance actions that change the contour clicked on: on every move the
// loop instance nearest to the pointer (no limit) is active and drawn highlighted under the
// aim cursor; a click hands it to Apply. The sheet's loop instances are taken at construction;
// the spread bar (may be null: no spread) is read at each edit.
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstanceList.h"

namespace Quorvant {

class ISpreadSamePartBar;

class AimLoopInstanceActionBase : public PartLayoutActionBase {
public:
    AimLoopInstanceActionBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                              boost::shared_ptr<GlViewPort> viewPort, ISpreadSamePartBar* spreadBar);

    int MovePoint(double& x, double& y) override;
    int LButtonDown(double& x, double& y) override;
    int DrawBeforeFinish() override;

    // The change of the action on one loop instance (also the editor's one-selected case).
    virtual void Apply(const LoopInstancePtr& loopInst) = 0;

    LoopInstancePtr GetActiveLoopInst() const { return m_pActiveLoopInst; }

    // The loop instance's contour drawn as the active loop in its tool's colour, under its
    // transform; the drawing state as before.
    static void DrawActiveLoopInst(const boost::shared_ptr<GlViewPort>& viewPort, const LoopInstance& loopInst);

protected:
    bool IsSpread() const;
    // The loop instances an edit of loopInst reaches, each shared start cut once.
    LoopInstanceListPtr Reached(const LoopInstancePtr& loopInst) const;
    // Runs and files the command, then repaints the view.
    void Commit(const boost::shared_ptr<ICommand>& command);

    LoopInstanceListPtr m_pAllLoopInsts;
    LoopInstancePtr m_pActiveLoopInst;
    ISpreadSamePartBar* m_pSpreadBar;
};

} // namespace Quorvant
