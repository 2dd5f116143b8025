#pragma once
// The template pages open in the designer, one registry per process: the page dialog opens a
// page only once and lets no open page be changed or deleted; the designer removes a page
// when its window closes. User-interface thread only.
#include "reporttemplate/model/ReportTplPageList.h"

namespace Quorvant {

class TplPageTracker {
public:
    static TplPageTracker* GetInstance();

    int IsItemOpened(long long id) const;
    void AddItem(const ReportTplPagePtr& page);
    void RemoveItem(long long id);

private:
    TplPageTracker() : m_pages(new ReportTplPageList) {}

    static TplPageTracker* m_pTplPageTracker;
    ReportTplPageListPtr m_pages;
};

} // namespace Quorvant
