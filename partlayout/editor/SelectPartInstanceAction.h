#pragma once
// Showing part instances as selected (111): the part-topology pane hands the action the part
// instances to show; it picks nothing itself. Esc makes the editor idle (a new DummyAction).
#include "partlayout/model/PartInstanceList.h"
#include "uilib/ActionBase.h"

namespace Quorvant {

class SelectPartInstanceAction : public ActionBase {
public:
    explicit SelectPartInstanceAction(boost::shared_ptr<GlViewPort> viewPort);
    ~SelectPartInstanceAction() override;

    int GetActionType() const override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    // The selected instances (nothing before a list is set), then the default cursor.
    int DrawBeforeFinish() override;

    // The list object itself becomes the selection.
    void SetSelectedPartInsts(PartInstanceListPtr partInsts) { m_pSelectedPartInsts = std::move(partInsts); }
    PartInstanceListPtr GetSelectedPartInsts() const { return m_pSelectedPartInsts; }

private:
    PartInstanceListPtr m_pSelectedPartInsts;
};

} // namespace Quorvant
