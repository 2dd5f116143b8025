#pragma once
// How the cut sequence rule page opens the dialogs of its six parameter records: each runs
// its dialog modally on the record and returns how it ended (1 OK, 2 Cancel). The page's own
// set opens the system's dialogs; tests give the page a set of their own.
#include "expertlib/CutSequenceGenerationRule.h"

#include <memory>

class wxWindow;

namespace Quorvant {

class ICutParamDialogs {
public:
    virtual ~ICutParamDialogs() = default;

    virtual int RunComCut(wxWindow* parent, const ComCutParamPtr& param) = 0;
    virtual int RunChainCut(wxWindow* parent, const ChainCutParamPtr& param) = 0;
    virtual int RunBdgeCut(wxWindow* parent, const BdgeCutParamPtr& param) = 0;
    virtual int RunGridCut(wxWindow* parent, const GridCutParamPtr& param) = 0;
    virtual int RunFlyCut(wxWindow* parent, const FlyCutParamPtr& param) = 0;
    virtual int RunCollisionAvoid(wxWindow* parent, const CollisionAvoidParamPtr& param) = 0;
};

// The system's dialogs.
class CutParamDialogs : public ICutParamDialogs {
public:
    int RunComCut(wxWindow* parent, const ComCutParamPtr& param) override;
    int RunChainCut(wxWindow* parent, const ChainCutParamPtr& param) override;
    int RunBdgeCut(wxWindow* parent, const BdgeCutParamPtr& param) override;
    int RunGridCut(wxWindow* parent, const GridCutParamPtr& param) override;
    int RunFlyCut(wxWindow* parent, const FlyCutParamPtr& param) override;
    int RunCollisionAvoid(wxWindow* parent, const CollisionAvoidParamPtr& param) override;
};

} // namespace Quorvant
