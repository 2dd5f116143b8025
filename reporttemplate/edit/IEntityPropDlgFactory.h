#pragma once
// Where the entity manager opens an entity's property dialog: the dialog of the kind, given
// its data in the order of its Init, run modally; the call returns when it is closed. In a
// program the dialogs' windows (WxEntityPropDlgFactory); in tests a fake that records the
// calls and edits the entity as a dialog would.
#include "basedata/ExtPropTypeList.h"
#include "reporttemplate/model/BarCodeTplEntity.h"
#include "reporttemplate/model/BindItem.h"
#include "reporttemplate/model/BoxTplEntity.h"
#include "reporttemplate/model/DynImgEntity.h"
#include "reporttemplate/model/EllipseTplEntity.h"
#include "reporttemplate/model/FieldTplEntity.h"
#include "reporttemplate/model/GridTplEntity.h"
#include "reporttemplate/model/LabelTplEntity.h"
#include "reporttemplate/model/LineTplEntity.h"
#include "reporttemplate/model/ReportTplPage.h"
#include "reporttemplate/model/StaticImgEntity.h"
#include "reporttemplate/model/StaticTplEntity.h"

namespace Quorvant {

class IEntityPropDlgFactory {
public:
    virtual ~IEntityPropDlgFactory() = default;

    virtual void RunStatic(const StaticTplEntityPtr& entity) = 0;
    virtual void RunField(const FieldTplEntityPtr& entity, const BindItemListPtr& items,
                          const ExtPropTypeListPtr& types) = 0;
    virtual void RunStaticImg(const StaticImgEntityPtr& entity) = 0;
    virtual void RunDynImg(const DynImgEntityPtr& entity, const BindItemListPtr& items) = 0;
    virtual void RunGrid(const GridTplEntityPtr& entity, int displayUnit, const BindItemListPtr& items) = 0;
    virtual void RunLine(const LineTplEntityPtr& entity) = 0;
    virtual void RunBox(const BoxTplEntityPtr& entity) = 0;
    virtual void RunEllipse(const EllipseTplEntityPtr& entity) = 0;
    virtual void RunLabel(const ReportTplPagePtr& page, const LabelTplEntityPtr& entity) = 0;
    virtual void RunBarCode(const BarCodeTplEntityPtr& entity, const BindItemListPtr& items,
                            const ExtPropTypeListPtr& types) = 0;
};

} // namespace Quorvant
