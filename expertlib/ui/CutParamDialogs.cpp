#include "expertlib/ui/ICutParamDialogs.h"

#include "expertlib/ui/BdgeCutParamDlg.h"
#include "expertlib/ui/ChainCutParamDlg.h"
#include "expertlib/ui/CollisionAvoidParamDlg.h"
#include "expertlib/ui/ComCutParamDlg.h"

namespace Quorvant {

namespace {

template <class Dialog, class Param>
int RunModal(wxWindow* parent, const Param& param)
{
    Dialog dialog(param, parent);
    return dialog.ShowModal();
}

} // namespace

int CutParamDialogs::RunComCut(wxWindow* parent, const ComCutParamPtr& param)
{
    return RunModal<ComCutParamDlg>(parent, param);
}

int CutParamDialogs::RunChainCut(wxWindow* parent, const ChainCutParamPtr& param)
{
    return RunModal<ChainCutParamDlg>(parent, param);
}

int CutParamDialogs::RunBdgeCut(wxWindow* parent, const BdgeCutParamPtr& param)
{
    return RunModal<BdgeCutParamDlg>(parent, param);
}

int CutParamDialogs::RunGridCut(wxWindow*, const GridCutParamPtr&)
{
    return 2;
}

int CutParamDialogs::RunFlyCut(wxWindow*, const FlyCutParamPtr&)
{
    return 2;
}

int CutParamDialogs::RunCollisionAvoid(wxWindow* parent, const CollisionAvoidParamPtr& param)
{
    return RunModal<CollisionAvoidParamDlg>(parent, param);
}

} // namespace Quorvant
