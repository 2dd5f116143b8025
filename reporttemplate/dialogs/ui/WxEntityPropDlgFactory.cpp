/*
 * Answers each request of the entity manager by running the property dialog that fits the entity's
 * kind. Install registers one shared factory with TplEntityMgr; after that each override names its
 * dialog class and forwards its arguments to the Run template, which builds, fills and shows the
 * dialog. The class adds no fields of its own, so one object can serve the whole program.
 */
#include "reporttemplate/dialogs/ui/WxEntityPropDlgFactory.h"

#include "reporttemplate/dialogs/ui/BarCodeEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/BoxEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/DynImgEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/EllipseEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/FieldEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/GridEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/LabelEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/LineEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/StaticEntityPropDlg.h"
#include "reporttemplate/dialogs/ui/StaticImgEntityPropDlg.h"
#include "reporttemplate/edit/TplEntityMgr.h"

namespace Quorvant {

namespace {

// The dialog's result is not read: what it changed is compared by the entity manager.
template <class Dialog, class... Args>
void Run(const Args&... args)
{
    // The dialog lives on the stack and is gone when Run returns, so each call starts from a new
    // one.
    Dialog dialog;
    dialog.Init(args...);
    dialog.ShowModal();
}

} // namespace

void WxEntityPropDlgFactory::Install()
{
    // The manager is given a bare address, so the factory must outlive this call; a function
    // static is built on the first Install, and a later Install passes the same object.
    static WxEntityPropDlgFactory dialogs;
    TplEntityMgr::SetDlgFactory(&dialogs);
}

void WxEntityPropDlgFactory::RunStatic(const StaticTplEntityPtr& e) { Run<StaticEntityPropDlg>(e); }
void WxEntityPropDlgFactory::RunField(const FieldTplEntityPtr& e, const BindItemListPtr& items,
                                      const ExtPropTypeListPtr& types)
{
    Run<FieldEntityPropDlg>(e, items, types);
}
void WxEntityPropDlgFactory::RunStaticImg(const StaticImgEntityPtr& e) { Run<StaticImgEntityPropDlg>(e); }
void WxEntityPropDlgFactory::RunDynImg(const DynImgEntityPtr& e, const BindItemListPtr& items)
{
    Run<DynImgEntityPropDlg>(e, items);
}
void WxEntityPropDlgFactory::RunGrid(const GridTplEntityPtr& e, int unit, const BindItemListPtr& items)
{
    Run<GridEntityPropDlg>(e, unit, items);
}
void WxEntityPropDlgFactory::RunLine(const LineTplEntityPtr& e) { Run<LineEntityPropDlg>(e); }
void WxEntityPropDlgFactory::RunBox(const BoxTplEntityPtr& e) { Run<BoxEntityPropDlg>(e); }
void WxEntityPropDlgFactory::RunEllipse(const EllipseTplEntityPtr& e) { Run<EllipseEntityPropDlg>(e); }
// The page goes along because the label dialog edits it too.
void WxEntityPropDlgFactory::RunLabel(const ReportTplPagePtr& page, const LabelTplEntityPtr& e)
{
    Run<LabelEntityPropDlg>(page, e);
}
void WxEntityPropDlgFactory::RunBarCode(const BarCodeTplEntityPtr& e, const BindItemListPtr& items,
                                        const ExtPropTypeListPtr& types)
{
    Run<BarCodeEntityPropDlg>(e, items, types);
}

} // namespace Quorvant
