/*
 * Filters, finds and removes templates through the shared IdLookup helpers, which skip null
 * entries.
 */
#include "reporttemplate/model/ReportTplList.h"

#include "reporttemplate/model/IdLookup.h"

namespace Quorvant {

ReportTplListPtr ReportTplList::GetTplByType(tagReportTplType type) const
{
    ReportTplListPtr found(new ReportTplList);
    // With no match the result is an empty list, not null, and removing from it leaves this list
    // unchanged.
    IdLookup::CopyIf(*this, *found, [type](const ReportTpl& t) { return t.GetReportTplType() == type; });
    return found;
}

ReportTplPtr ReportTplList::GetTplByID(int64_t id) const
{
    return IdLookup::FindById(*this, id);
}

void ReportTplList::DeleteReportTpl(int64_t id)
{
    IdLookup::EraseFirstById(*this, id);
}

} // namespace Quorvant
