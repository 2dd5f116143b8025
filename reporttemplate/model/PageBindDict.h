#pragma once
// The catalogue of the data items a page type offers for binding, built on demand for a
// property dialog and never stored: entities keep only the item's value.
#include "basedata/ExtPropTypeList.h"
#include "reporttemplate/model/BindItem.h"
#include "reporttemplate/model/ReportTplType.h"

namespace Quorvant {

class PageBindDict;
using PageBindDictPtr = boost::shared_ptr<PageBindDict>;

class PageBindDict {
public:
    PageBindDict() : m_extPropTypes(new ExtPropTypeList) {}

    tagReportTplPageType GetPageType() const { return m_pageType; }
    void SetPageType(tagReportTplPageType type) { m_pageType = type; }
    BindItemListPtr GetBindItemList() const { return m_items; }
    void SetBindItemList(const BindItemListPtr& items) { m_items = items; }
    // The part extended properties a field or bar code can show by name.
    ExtPropTypeListPtr GetExtPropTypeList() const { return m_extPropTypes; }
    void SetExtPropTypeList(const ExtPropTypeListPtr& types) { m_extPropTypes = types; }

private:
    tagReportTplPageType m_pageType = TPL_PAGE_NONE;
    BindItemListPtr m_items;
    ExtPropTypeListPtr m_extPropTypes;
};

// A new catalogue of the page type with names translated now. A label page carries the part
// extended property types of the program options (the options' own list); other pages an
// empty list. A page type outside the three gives no items.
PageBindDictPtr BuildPageBindDict(tagReportTplPageType pageType);

} // namespace Quorvant
