/*
 * Writes an unsaved page to a database file of its own and reads it back as a page that still
 * needs saving. Write gets a slot from UnsavedCopies, fills it through TplPageWriter and commits
 * it under the page's name. Load takes a Copy such as List returns.
 */
#include "templatedesign/designer/TplPageCopies.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "reporttemplate/storage/TplPageWriter.h"


namespace Quorvant {

namespace fs = std::filesystem;

namespace {

constexpr const char* Kind = "page";

} // namespace

bool TplPageCopies::Write(const ReportTplPagePtr& page)
{
    if (!page)
        return false;
    const fs::path file = UnsavedCopies::NewSlot(Kind, ".db");
    const int modified = page->IsModified();
    const bool done = UnsavedCopies::WriteDatabase(QvFileHelper::GetRptLibTplDBPath(), file,
                                                   [&](const boost::shared_ptr<DBConnect>& conn) {
                                                       return TplPageWriter::CreateTplPage(conn, page, 1);
                                                   });
    // The writer marks the page saved: it is not, in the report library.
    page->SetModified(modified);
    // Commit is reached only after a successful write.
    return done && UnsavedCopies::Commit(file, page->GetName());
}

std::vector<UnsavedCopies::Copy> TplPageCopies::List()
{
    return UnsavedCopies::List(Kind, ".db");
}

ReportTplPagePtr TplPageCopies::Load(const UnsavedCopies::Copy& copy)
{
    try {
        const boost::shared_ptr<DBConnect> conn = DataBaseMgr::ConnectDB(copy.path);
        const ReportTplPageListPtr pages = TplPageLoader::LoadAllReportTplPage(conn, 1);
        conn->CloseConnection();
        // A copy holds exactly one page, so an empty or longer list counts as unreadable.
        if (!pages || pages->size() != 1)
            return ReportTplPagePtr();
        const ReportTplPagePtr page = pages->front();
        // Without the flag TplPageStore::SaveTplPage would return Unchanged and the recovered page
        // would not reach the library.
        page->SetModified(1);
        return page;
    } catch (const std::exception&) {
        return ReportTplPagePtr();
    }
}

} // namespace Quorvant
