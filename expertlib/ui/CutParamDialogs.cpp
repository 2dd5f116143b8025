/*
 * Opens the modal parameter dialog for a cut record and hands back the dialog's result code. The
 * public methods differ only in dialog class and record type; one template does the work for them.
 * The dialog lives on the stack for the length of one call, so what the user changed survives only
 * in the record the caller passed in.
 */
#include "expertlib/ui/ICutParamDialogs.h"

#include "expertlib/ui/BdgeCutParamDlg.h"
#include "expertlib/ui/ChainCutParamDlg.h"
#include "expertlib/ui/CollisionAvoidParamDlg.h"
#include "expertlib/ui/ComCutParamDlg.h"
#include "expertlib/ui/FlyCutParamDlg.h"
#include "expertlib/ui/GridCutParamDlg.h"

namespace Quorvant {

namespace {

// Param is deduced from the argument, so a caller names only the dialog class.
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

int CutParamDialogs::RunGridCut(wxWindow* parent, const GridCutParamPtr& param)
{
    return RunModal<GridCutParamDlg>(parent, param);
}

int CutParamDialogs::RunFlyCut(wxWindow* parent, const FlyCutParamPtr& param)
{
    return RunModal<FlyCutParamDlg>(parent, param);
}

int CutParamDialogs::RunCollisionAvoid(wxWindow* parent, const CollisionAvoidParamPtr& param)
{
    return RunModal<CollisionAvoidParamDlg>(parent, param);
}

} // namespace Quorvant
