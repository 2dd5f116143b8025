/*
 * Filters, finds and removes pages through the shared IdLookup helpers, passing over null entries.
 * A search by id that finds nothing returns a null pointer.
 */
#include "reporttemplate/model/ReportTplPageList.h"

#include "reporttemplate/model/IdLookup.h"

namespace Quorvant {

ReportTplPageListPtr ReportTplPageList::GetPageByType(tagReportTplPageType type) const
{
    ReportTplPageListPtr found(new ReportTplPageList);
    // The pages themselves are shared, so editing one found here changes it in this list too.
    IdLookup::CopyIf(*this, *found, [type](const ReportTplPage& p) { return p.GetTplPageType() == type; });
    return found;
}

ReportTplPagePtr ReportTplPageList::GetPageByID(int64_t id) const
{
    return IdLookup::FindById(*this, id);
}

void ReportTplPageList::DeleteReportTplPage(int64_t id)
{
    IdLookup::EraseFirstById(*this, id);
}

} // namespace Quorvant
