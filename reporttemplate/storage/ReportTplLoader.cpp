/*
 * Reads template rows and joins them in memory to their pages. Both kinds of load first read the
 * whole page list into two parallel vectors, then turn template rows into objects with
 * ReadTemplate, and PagesOf picks out the pages of each template. Loading all templates looks the
 * pages up in one shared list, while loading a single template fetches each page with a call of
 * its own. Modified flags are cleared once the objects are filled.
 */
#include "reporttemplate/storage/ReportTplLoader.h"

#include "basedata/DataBaseMgr.h"
#include "dbwrapper/DBRows.h"
#include "dbwrapper/SqlText.h"
#include "reporttemplate/storage/TplPageLoader.h"

namespace Quorvant {

namespace {

// Rows are read by position, so the table's column order matters. Callers of ReadTemplate check
// this count first, and a shorter row is skipped.
constexpr size_t kTplColumns = 6;

ReportTplPtr ReadTemplate(const DBFieldList& f)
{
    ReportTplPtr tpl(new ReportTpl);
    tpl->SetID(f[0]->AsInt64());
    tpl->SetName(f[1]->AsText());
    tpl->SetReportTplType(static_cast<tagReportTplType>(f[2]->AsInt32()));
    tpl->SetCreateTime(f[3]->AsInt64());
    tpl->SetModifyTime(f[4]->AsInt64());
    tpl->SetComment(f[5]->AsText());
    return tpl;
}

// The template's pages in list order, each found by lookup.
template <class Lookup>
ReportTplPageListPtr PagesOf(int64_t tplId, const std::vector<int64_t>& tplIds, const std::vector<int64_t>& pageIds,
                             Lookup&& lookup)
{
    ReportTplPageListPtr pages(new ReportTplPageList);
    // Entry i of both vectors comes from the same row. The rows' order is kept, and a page that
    // lookup does not find leaves no gap in the list.
    for (size_t i = 0; i < tplIds.size(); ++i)
        if (tplIds[i] == tplId)
            if (ReportTplPagePtr page = lookup(pageIds[i]))
                pages->push_back(page);
    pages->SetModified(0);
    return pages;
}

} // namespace

void ReportTplLoader::LoadAllTplPage(const DBConnectPtr& conn, std::vector<int64_t>& tplIds,
                                     std::vector<int64_t>& pageIds)
{
    // Column 3 is the page index, and rowid settles ties. Rows of different templates come mixed,
    // each one's page 0 before any page 1, which is why PagesOf filters by template id.
    ForEachRow(conn, "select * from report_tplPageList order by 3, rowid;", [&](const DBFieldList& f, int) {
        if (f.size() < 3)
            return;
        tplIds.push_back(f[0]->AsInt64());
        pageIds.push_back(f[1]->AsInt64());
    });
}

ReportTplListPtr ReportTplLoader::LoadAllReportTpl(int withEntities)
{
    return LoadAllReportTpl(DataBaseMgr::GetInstance()->GetRptLibDBConnect(), withEntities);
}

ReportTplListPtr ReportTplLoader::LoadAllReportTpl(const DBConnectPtr& conn, int withEntities)
{
    ReportTplListPtr templates(new ReportTplList);
    std::vector<int64_t> tplIds;
    std::vector<int64_t> pageIds;
    LoadAllTplPage(conn, tplIds, pageIds);
    const ReportTplPageListPtr all = TplPageLoader::LoadAllReportTplPage(conn, withEntities);
    ForEachRow(conn, "select * from report_reportTpl order by rowid;", [&](const DBFieldList& f, int) {
        if (f.size() < kTplColumns)
            return;
        ReportTplPtr tpl = ReadTemplate(f);
        tpl->SetReportTplPageList(
            PagesOf(tpl->GetID(), tplIds, pageIds, [&](int64_t id) { return all->GetPageByID(id); }));
        tpl->SetModified(0);
        templates->push_back(tpl);
    });
    templates->SetModified(0);
    return templates;
}

ReportTplPtr ReportTplLoader::LoadReportTpl(int64_t id)
{
    return LoadReportTpl(DataBaseMgr::GetInstance()->GetRptLibDBConnect(), id);
}

ReportTplPtr ReportTplLoader::LoadReportTpl(const DBConnectPtr& conn, int64_t id)
{
    std::vector<int64_t> tplIds;
    std::vector<int64_t> pageIds;
    LoadAllTplPage(conn, tplIds, pageIds);
    ReportTplPtr tpl;
    ForEachRow(conn, "select * from report_reportTpl where id = " + SqlText::Id(id) + ";",
               [&](const DBFieldList& f, int) {
                   if (f.size() >= kTplColumns)
                       tpl = ReadTemplate(f);
               });
    // Leaving here spares the page loads for an unknown id.
    if (!tpl)
        return tpl;
    tpl->SetReportTplPageList(PagesOf(tpl->GetID(), tplIds, pageIds,
                                      [&](int64_t pageId) { return TplPageLoader::LoadReportTplPage(conn, pageId); }));
    tpl->SetModified(0);
    return tpl;
}

} // namespace Quorvant
