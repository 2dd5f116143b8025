#pragma once
// The property dialogs the entity manager opens in a program: each kind's dialog made without
// a parent, given its data by Init and run modally. Install makes them the manager's.
#include "reporttemplate/edit/IEntityPropDlgFactory.h"

namespace Quorvant {

class WxEntityPropDlgFactory : public IEntityPropDlgFactory {
public:
    // The program-wide dialogs into TplEntityMgr (the designer calls it once at start-up).
    static void Install();

    void RunStatic(const StaticTplEntityPtr& entity) override;
    void RunField(const FieldTplEntityPtr& entity, const BindItemListPtr& items, const ExtPropTypeListPtr& types) override;
    void RunStaticImg(const StaticImgEntityPtr& entity) override;
    void RunDynImg(const DynImgEntityPtr& entity, const BindItemListPtr& items) override;
    void RunGrid(const GridTplEntityPtr& entity, int displayUnit, const BindItemListPtr& items) override;
    void RunLine(const LineTplEntityPtr& entity) override;
    void RunBox(const BoxTplEntityPtr& entity) override;
    void RunEllipse(const EllipseTplEntityPtr& entity) override;
    void RunLabel(const ReportTplPagePtr& page, const LabelTplEntityPtr& entity) override;
    void RunBarCode(const BarCodeTplEntityPtr& entity, const BindItemListPtr& items,
                    const ExtPropTypeListPtr& types) override;
};

} // namespace Quorvant
