/*
 * Saves a page by deleting its stored form and creating it again from memory within one
 * DBTransaction; the page's modified flag decides whether there is anything to do.
 */
#include "templatedesign/designer/TplPageStore.h"

#include "dbwrapper/DBConnect.h"
#include "dbwrapper/DBTransaction.h"
#include "reporttemplate/storage/TplPageWriter.h"

#include <exception>

namespace Quorvant {

TplPageStore::Result TplPageStore::SaveTplPage(const boost::shared_ptr<DBConnect>& conn, const ReportTplPagePtr& page)
{
    // A null page counts as Unchanged too, not as Failed.
    if (!page || page->IsModified() == 0)
        return Result::Unchanged;
    if (!conn)
        return Result::Failed;
    try {
        DBTransaction transaction(conn);
        // The delete comes first because the new rows carry the same page id; if it returns false,
        // the create is skipped.
        if (!TplPageWriter::DeleteTplPage(conn, page->GetID(), 0, 0) || !TplPageWriter::CreateTplPage(conn, page, 0)) {
            transaction.Rollback();
            page->SetModified(1);
            return Result::Failed;
        }
        transaction.Commit();
        return Result::Saved;
    } catch (const std::exception&) {
        // The writer marked the page saved before the commit failed.
        page->SetModified(1);
        return Result::Failed;
    }
}

} // namespace Quorvant
