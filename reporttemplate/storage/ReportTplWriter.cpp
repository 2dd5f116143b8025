/*
 * Writes template rows and their page-list rows as SQL statements. Each public method has a short
 * form that picks the report library's connection and a long form that works on the one it is
 * given. The long forms wrap their statements in a callable for WriteTemplate, which passes it to
 * StoreWrite::Run with the transaction switch. A caller that passes 0 and needs several writes to
 * stand or fall together holds its own transaction, as ReportLibSeed::Seed does.
 */
#include "reporttemplate/storage/ReportTplWriter.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataClock.h"
#include "basedata/StoreWrite.h"
#include "dbwrapper/SqlText.h"

namespace Quorvant {

namespace {

using DBConnectPtr = ReportTplWriter::DBConnectPtr;

DBConnectPtr TemplateWriterConnection()
{
    return DataBaseMgr::GetInstance()->GetRptLibDBConnect();
}

template <class Work>
bool WriteTemplate(const DBConnectPtr& conn, int transaction, const char* what, Work&& work)
{
    return StoreWrite::Run(conn, transaction, ReportTplWriter::LogTaskName, "The report template", what, work);
}

// The index counts the pages present, so a page, an empty slot and a page are stored as 0 and 1.
// ReportTplLoader sorts by this number to restore the order.
void InsertPages(const DBConnectPtr& conn, int64_t id, const ReportTplPageListPtr& pages)
{
    if (!pages)
        return;
    int index = 0;
    for (const ReportTplPagePtr& page : *pages)
        if (page)
            conn->ExecuteModify("insert into report_tplPageList values (" + SqlText::Id(id) + ", " +
                                    SqlText::Id(page->GetID()) + ", " + std::to_string(index++) + ");",
                                0);
}

} // namespace

bool ReportTplWriter::CreateReportTpl(const ReportTplPtr& tpl, int transaction)
{
    return CreateReportTpl(TemplateWriterConnection(), tpl, transaction);
}

bool ReportTplWriter::CreateReportTpl(const DBConnectPtr& conn, const ReportTplPtr& tpl, int transaction)
{
    if (!tpl)
        return false;
    // One reading of the clock serves both time columns, so they are equal in a new row.
    const int64_t now = DataClock::Now_Second();
    const bool ok = WriteTemplate(conn, transaction, "create", [&] {
        // The insert names no columns, so its six values must stand in the table's order, the same
        // one ReadTemplate reads back.
        conn->ExecuteModify("insert into report_reportTpl values (" + SqlText::Id(tpl->GetID()) + ", " +
                                SqlText::Text(tpl->GetName()) + ", " + std::to_string(tpl->GetReportTplType()) + ", " +
                                SqlText::Id(now) + ", " + SqlText::Id(now) + ", " + SqlText::Text(tpl->GetComment()) +
                                ");",
                            0);
        InsertPages(conn, tpl->GetID(), tpl->GetReportTplPageList());
    });
    // A failed write leaves the flag as it was, so unsaved changes stay marked.
    if (ok)
        tpl->SetModified(0);
    return ok;
}

bool ReportTplWriter::DeleteReportTpl(int64_t id, int transaction)
{
    return DeleteReportTpl(TemplateWriterConnection(), id, transaction);
}

bool ReportTplWriter::DeleteReportTpl(const DBConnectPtr& conn, int64_t id, int transaction)
{
    return WriteTemplate(conn, transaction, "delete",
                 [&] { conn->ExecuteModify("delete from report_reportTpl where id = " + SqlText::Id(id) + ";", 0); });
}

bool ReportTplWriter::UpdateBasicData(const ReportTplPtr& tpl, int transaction)
{
    return UpdateBasicData(TemplateWriterConnection(), tpl, transaction);
}

bool ReportTplWriter::UpdateBasicData(const DBConnectPtr& conn, const ReportTplPtr& tpl, int transaction)
{
    // UpdateNameAndComment hands its work to this lambda, which gives it the same transaction
    // switch and log names as the other writes.
    return StoreWrite::UpdateNameAndComment(conn, "report_reportTpl", tpl.get(),
                                            [&](auto&& work) { return WriteTemplate(conn, transaction, "update", work); });
}

bool ReportTplWriter::UpdateModifyDate(int64_t id, int64_t time, int transaction)
{
    return UpdateModifyDate(TemplateWriterConnection(), id, time, transaction);
}

bool ReportTplWriter::UpdateModifyDate(const DBConnectPtr& conn, int64_t id, int64_t time, int transaction)
{
    return WriteTemplate(conn, transaction, "update", [&] {
        conn->ExecuteModify(StoreWrite::ModifyDateUpdate("report_reportTpl", "id", id, time), 0);
    });
}

bool ReportTplWriter::UpdateTplPage(int64_t id, const ReportTplPageListPtr& pages, int transaction)
{
    return UpdateTplPage(TemplateWriterConnection(), id, pages, transaction);
}

bool ReportTplWriter::UpdateTplPage(const DBConnectPtr& conn, int64_t id, const ReportTplPageListPtr& pages,
                                    int transaction)
{
    return WriteTemplate(conn, transaction, "update", [&] {
        // The old rows go first, or the new ones would stand beside them. A null or empty list
        // therefore leaves the template without pages.
        conn->ExecuteModify("delete from report_tplPageList where reportTplID = " + SqlText::Id(id) + ";", 0);
        InsertPages(conn, id, pages);
    });
}

} // namespace Quorvant
