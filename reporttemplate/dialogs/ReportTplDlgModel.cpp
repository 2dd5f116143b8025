/*
 * Edits templates through a working copy: selecting an entry copies the texts and the page list
 * into m_fields and m_pages, and changes stay there until SaveChange writes them to the database
 * and then into m_current. Apply and ResolvePending both end in SaveChange. The entry list is
 * given ResolvePending and ShowSelected as callbacks, so m_all and m_current must be right before
 * a list call. Creating or deleting a template goes straight to the database, while page changes
 * wait in the working list.
 */
#include "reporttemplate/dialogs/ReportTplDlgModel.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataClock.h"
#include "dbwrapper/DBTransaction.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/storage/ReportTplLoader.h"
#include "reporttemplate/storage/ReportTplWriter.h"
#include "utility/DateHelper.h"

#include <exception>

namespace Quorvant {

using namespace TplDlgSupport;

namespace {

constexpr int kAllTemplates = 17241;
constexpr int kNewTemplate = 17240;
constexpr int kSelectPage = 17312;
constexpr int kAskDeletePage = 17313;
constexpr int kPageListed = 17317;
constexpr int kAskSave = 17320;
constexpr int kSaved = 17321;
constexpr int kSelectTemplate = 17322;
constexpr int kAskDelete = 17323;
constexpr int kNoChanges = 17324;

std::string Date(int64_t seconds)
{
    // A time stamp that DateHelper refuses with an exception shows as an empty date, so the
    // template can still be displayed.
    try {
        return DateHelper::GetStrFromTimeStamp(seconds);
    } catch (const std::exception&) {
        return std::string();
    }
}

} // namespace

ReportTplDlgModel::ReportTplDlgModel(DBConnectPtr conn)
    : m_conn(std::move(conn)), m_all(new ReportTplList),
      m_list([this] { return ResolvePending(); }, [this] { ShowSelected(); }), m_pages(new ReportTplPageList)
{
}

ReportTplDlgModel::DBConnectPtr ReportTplDlgModel::Conn() const
{
    // A connection given to the constructor wins; otherwise the report library's connection is
    // looked up on each call.
    return m_conn ? m_conn : DataBaseMgr::GetInstance()->GetRptLibDBConnect();
}

void ReportTplDlgModel::Open()
{
    m_all = ReportTplLoader::LoadAllReportTpl(Conn(), 0);
    std::vector<std::pair<std::string, int>> filter{{Text(kAllTemplates), -1}};
    for (tagReportTplType type : ReportTpl::GetAllTplType())
        filter.emplace_back(ReportTpl::GetReportTplTypeName(type), type);
    m_list.SetFilter(std::move(filter));
    // With no current template ResolvePending returns true at once, so refilling raises no
    // question about a template from the previous load.
    m_current.reset();
    m_list.Fill(*m_all);
}

void ReportTplDlgModel::SelectFilter(int index)
{
    if (!m_list.SelectFilter(index))
        return;
    m_current.reset();
    const int type = m_list.FilterType();
    // A negative filter value means all templates, otherwise it is the type itself. m_all stays
    // complete, so a filter change needs no new load.
    m_list.Fill(type < 0 ? *m_all : *m_all->GetTplByType(static_cast<tagReportTplType>(type)));
}

bool ReportTplDlgModel::ResolvePending()
{
    return TplDlgSupport::ResolvePending(m_current.get(), m_current && IsModified(), kAskSave, [this] { return SaveChange(); });
}

void ReportTplDlgModel::ShowSelected()
{
    m_fields = Fields();
    m_pages.reset(new ReportTplPageList);
    m_row = -1;
    m_current = m_list.Selection() >= 0 ? m_all->GetTplByID(m_list.SelectedId()) : ReportTplPtr();
    if (!m_current)
        return;
    // Only the list is copied, and its entries point to the same pages. Adding, removing or moving
    // rows therefore leaves the template's own list alone, which IsModified relies on.
    if (const ReportTplPageListPtr pages = m_current->GetReportTplPageList())
        m_pages->assign(pages->begin(), pages->end());
    m_fields.name = m_current->GetName();
    m_fields.typeName = ReportTpl::GetReportTplTypeName(m_current->GetReportTplType());
    m_fields.createDate = Date(m_current->GetCreateTime());
    m_fields.modifyDate = Date(m_current->GetModifyTime());
    m_fields.comment = m_current->GetComment();
}

bool ReportTplDlgModel::IsModified() const
{
    if (!m_current)
        return false;
    if (m_fields.name != m_current->GetName() || m_fields.comment != m_current->GetComment())
        return true;
    const ReportTplPageListPtr stored = m_current->GetReportTplPageList();
    const size_t count = stored ? stored->size() : 0;
    if (m_pages->size() != count)
        return true;
    // Compared place by place, so order counts: stored ids 4, 7 against working ids 7, 4 differ at
    // the first row.
    for (size_t i = 0; i < count; ++i)
        if (m_pages->at(i)->GetID() != stored->at(i)->GetID())
            return true;
    return false;
}

bool ReportTplDlgModel::SaveChange()
{
    // Written whole in one transaction; the template takes the edits once they are stored.
    ReportTplPtr edited(new ReportTpl(*m_current));
    edited->SetName(m_fields.name);
    edited->SetComment(m_fields.comment);
    ReportTplPageListPtr pages(new ReportTplPageList);
    pages->assign(m_pages->begin(), m_pages->end());
    edited->SetReportTplPageList(pages);
    const int64_t now = DataClock::Now_Second();
    bool stored = false;
    const DBConnectPtr conn = Conn();
    try {
        DBTransaction tx(conn);
        // The first write to fail skips the rest through && and leaves the block without Commit.
        stored = ReportTplWriter::UpdateBasicData(conn, edited, 0) &&
                 ReportTplWriter::UpdateModifyDate(conn, edited->GetID(), now, 0) &&
                 ReportTplWriter::UpdateTplPage(conn, edited->GetID(), pages, 0);
        if (stored)
            tx.Commit();
    } catch (const std::exception&) {
        stored = false;
    }
    if (!stored) {
        StoreFailed(ReportLibrary());
        return false;
    }
    edited->SetModifyTime(now);
    edited->SetModified(0);
    *m_current = *edited;
    m_list.Rename(m_current->GetID(), m_current->GetName());
    m_fields.modifyDate = Date(now);
    if (m_onStored)
        m_onStored();
    Information(Text(kSaved));
    return true;
}

void ReportTplDlgModel::AddTpl(const AskType& askType)
{
    tagReportTplType type = static_cast<tagReportTplType>(m_list.FilterType());
    // Under a type filter the new template takes that type unasked. Under the all filter the
    // negative value is no type, so the callback has to supply one.
    if (m_list.FilterType() < 0 && (!askType || !askType(type)))
        return;
    ReportTplPtr tpl(new ReportTpl);
    tpl->SetName(Text(kNewTemplate));
    tpl->SetReportTplType(type);
    const int64_t now = DataClock::Now_Second();
    tpl->SetCreateTime(now);
    tpl->SetModifyTime(now);
    tpl->SetReportTplPageList(ReportTplPageListPtr(new ReportTplPageList));
    if (!ReportTplWriter::CreateReportTpl(Conn(), tpl, 1)) {
        StoreFailed(ReportLibrary());
        return;
    }
    // The template must be in m_all before its entry is selected, because ShowSelected finds it
    // there by id.
    m_all->push_back(tpl);
    m_list.Append(tpl->GetID(), tpl->GetName());
    m_list.SelectEntry(static_cast<int>(m_list.Entries().size()) - 1);
}

void ReportTplDlgModel::DelTpl()
{
    if (m_list.Selection() < 0) {
        Notice(Text(kSelectTemplate));
        return;
    }
    if (!Ask(Text(kAskDelete)))
        return;
    const int64_t id = m_list.SelectedId();
    if (!ReportTplWriter::DeleteReportTpl(Conn(), id, 1)) {
        StoreFailed(ReportLibrary());
        return;
    }
    m_all->DeleteReportTpl(id);
    m_current.reset(); // its edits are not offered for saving
    m_list.EraseSelected();
}

void ReportTplDlgModel::AddPage(const PickPage& pickPage)
{
    if (!m_current || !pickPage)
        return;
    const ReportTplPagePtr page = pickPage(ReportTpl::GetLegalPageType(m_current->GetReportTplType()));
    if (!page)
        return;
    // Keeping page ids unique in the working list lets DelPage remove a row by its id.
    if (m_pages->GetPageByID(page->GetID())) {
        Notice(Text(kPageListed));
        return;
    }
    m_pages->push_back(page);
    m_row = static_cast<int>(m_pages->size()) - 1;
}

void ReportTplDlgModel::DelPage()
{
    if (m_row < 0) {
        Notice(Text(kSelectPage));
        return;
    }
    if (!Ask(Text(kAskDeletePage)))
        return;
    m_pages->DeleteReportTplPage(m_pages->at(m_row)->GetID());
    m_row = -1;
}

void ReportTplDlgModel::Move(int by)
{
    if (m_row < 0) {
        Notice(Text(kSelectPage));
        return;
    }
    const int to = m_row + by;
    // Row 0 moved up gives -1 and the last row moved down gives the list size; both are ignored
    // without a message.
    if (to < 0 || to >= static_cast<int>(m_pages->size()))
        return;
    std::swap(m_pages->at(m_row), m_pages->at(to));
    m_row = to;
}

void ReportTplDlgModel::MoveUp()
{
    Move(-1);
}

void ReportTplDlgModel::MoveDown()
{
    Move(1);
}

void ReportTplDlgModel::Apply()
{
    if (!m_current || !IsModified()) {
        Notice(Text(kNoChanges));
        return;
    }
    // The mark stays when the save fails, since SaveChange clears it only on the copy that
    // replaces m_current after storing.
    m_current->SetModified(1);
    SaveChange();
}

} // namespace Quorvant
