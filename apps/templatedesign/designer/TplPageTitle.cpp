/*
 * Builds a tab title by joining the names of the templates found through report_tplPageList and
 * setting the page's name after them.
 */
#include "templatedesign/designer/TplPageTitle.h"

#include "dbwrapper/DBRows.h"

#include <exception>

namespace Quorvant {

std::string TplPageTitle::Of(const boost::shared_ptr<DBConnect>& conn, const ReportTplPage& page)
{
    std::string templates;
    if (conn) {
        try {
            // The subquery lists a template once even if its page list names the page twice.
            ForEachRow(conn,
                       "select name from report_reportTpl where id in (select reportTplID from report_tplPageList "
                       "where tplPageID = " + std::to_string(page.GetID()) + ") order by rowid;",
                       [&](const DBFieldList& f, int) {
                           if (f.empty())
                               return;
                           if (!templates.empty())
                               templates += " / ";
                           templates += f[0]->AsText();
                       });
        } catch (const std::exception&) {
            // The tab then names the page alone; the library's own readers report the fault.
            templates.clear();
        }
    }
    // An empty string stands alike for no connection, no template and a failed read.
    return templates.empty() ? page.GetName() : templates + " - " + page.GetName();
}

} // namespace Quorvant
