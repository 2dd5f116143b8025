/*
 * Keeps the open pages in one shared list, made on first use without a lock. AddItem skips a null
 * page but does not look for duplicates, so callers ask IsItemOpened first.
 */
#include "reporttemplate/dialogs/TplPageTracker.h"

namespace Quorvant {

TplPageTracker* TplPageTracker::m_pTplPageTracker = nullptr;

TplPageTracker* TplPageTracker::GetInstance()
{
    if (!m_pTplPageTracker)
        m_pTplPageTracker = new TplPageTracker;
    return m_pTplPageTracker;
}

int TplPageTracker::IsItemOpened(long long id) const
{
    return m_pages->GetPageByID(id) ? 1 : 0;
}

void TplPageTracker::AddItem(const ReportTplPagePtr& page)
{
    if (page)
        m_pages->push_back(page);
}

void TplPageTracker::RemoveItem(long long id)
{
    m_pages->DeleteReportTplPage(id);
}

} // namespace Quorvant
