/*
 * Loads the template pages, lists them by type and keeps the user's edits in m_fields, apart from
 * m_current, until they are stored. Selection goes through m_list, which was given two callbacks:
 * ResolvePending to settle edits and ShowSelected to refill m_fields. Edits count in whole pixels,
 * though the fields hold display units. Where the list is refilled or a row erased, m_current is
 * emptied first, so that the callbacks find no page with edits to ask about.
 */
#include "reporttemplate/dialogs/TplPageDlgModel.h"

#include "basedata/DataBaseMgr.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/dialogs/TplPageTracker.h"
#include "reporttemplate/storage/TplPageLoader.h"
#include "reporttemplate/storage/TplPageWriter.h"

namespace Quorvant {

using namespace TplDlgSupport;

namespace {

constexpr int kAllPages = 17231;
constexpr int kPageAskSave = 17310;
constexpr int kPageSaved = 17311;
constexpr int kPageSelectPage = 17312;
constexpr int kPageAskDelete = 17313;
constexpr int kOpenedAlready = 17316;

// The order is that of Fields::values, and SaveChange writes back by the same positions 0 to 5.
// Changing one place alone would swap lengths without any error.
std::array<int, 6> Lengths(const ReportTplPage& p)
{
    return {p.GetPaperWidth(), p.GetPaperHeight(), p.GetLeftMargin(), p.GetRightMargin(), p.GetTopMargin(),
            p.GetBottomMargin()};
}

// Puts the page name in place of the first mark: a text "WILLBEREPLACED1 is open" and the name
// "A4" give "A4 is open". A text without the mark is returned as it is.
std::string OpenedText(const std::string& name)
{
    std::string text = Text(kOpenedAlready);
    const std::string mark = "WILLBEREPLACED1";
    const size_t at = text.find(mark);
    if (at != std::string::npos)
        text.replace(at, mark.size(), name);
    return text;
}

} // namespace

// Both callbacks capture this, so the model must stay at its address for as long as the list may
// call them.
TplPageDlgModel::TplPageDlgModel(DBConnectPtr conn)
    : m_conn(std::move(conn)), m_all(new ReportTplPageList), m_list([this] { return ResolvePending(); },
                                                                     [this] { ShowSelected(); })
{
}

TplPageDlgModel::DBConnectPtr TplPageDlgModel::Conn() const
{
    return m_conn ? m_conn : DataBaseMgr::GetInstance()->GetRptLibDBConnect();
}

void TplPageDlgModel::Open()
{
    m_all = TplPageLoader::LoadAllReportTplPage(Conn(), 0);
    m_unit = DisplayUnit();
    std::vector<std::pair<std::string, int>> filter{{Text(kAllPages), -1}};
    // Each entry carries its page type as the number that SelectFilter later reads back through
    // FilterType.
    for (tagReportTplPageType type : ReportTplPage::GetAllPageType())
        filter.emplace_back(ReportTplPage::GetTplPageTypeName(type), type);
    m_list.SetFilter(std::move(filter));
    m_current.reset();
    m_list.Fill(*m_all);
}

int TplPageDlgModel::Digits() const
{
    // Qualified because the member of the same name hides the imported function.
    return TplDlgSupport::Digits(m_unit);
}

bool TplPageDlgModel::CanEdit() const
{
    return m_current && !TplPageTracker::GetInstance()->IsItemOpened(m_current->GetID());
}

void TplPageDlgModel::SelectFilter(int index)
{
    if (!m_list.SelectFilter(index))
        return;
    // Must come before Fill: the rows are about to change, and ResolvePending would otherwise
    // still compare m_fields with the page of the old filter.
    m_current.reset();
    const int type = m_list.FilterType();
    // The -1 of the first filter entry takes the whole list. For a type, the returned pointer
    // lives to the end of the statement, so the filtered list exists while Fill reads it.
    m_list.Fill(type < 0 ? *m_all : *m_all->GetPageByType(static_cast<tagReportTplPageType>(type)));
}

bool TplPageDlgModel::ResolvePending()
{
    return TplDlgSupport::ResolvePending(m_current.get(), m_current && IsModified(), kPageAskSave, [this] { return SaveChange(); });
}

void TplPageDlgModel::ShowSelected()
{
    // Cleared first, so that with nothing selected the fields are empty and the lengths zero.
    m_fields = Fields();
    m_current = m_list.Selection() >= 0 ? m_all->GetPageByID(m_list.SelectedId()) : ReportTplPagePtr();
    if (!m_current)
        return;
    m_fields.name = m_current->GetName();
    m_fields.typeName = ReportTplPage::GetTplPageTypeName(m_current->GetTplPageType());
    const std::array<int, 6> lengths = Lengths(*m_current);
    for (size_t i = 0; i < lengths.size(); ++i)
        m_fields.values[i] = ToDisplay(lengths[i], m_unit);
}

bool TplPageDlgModel::IsModified() const
{
    if (!m_current)
        return false;
    if (m_fields.name != m_current->GetName())
        return true;
    const std::array<int, 6> lengths = Lengths(*m_current);
    // Compares pixels, not display values: a typed length that converts to the same pixel count is
    // no change, and the digits lost in display are not taken for an edit as long as they convert
    // back to the stored pixels.
    for (size_t i = 0; i < lengths.size(); ++i)
        if (ToPixels(m_fields.values[i], m_unit) != lengths[i])
            return true;
    return false;
}

bool TplPageDlgModel::SaveChange()
{
    // The page takes the edits only once they are stored.
    ReportTplPagePtr edited(new ReportTplPage(*m_current));
    edited->SetName(m_fields.name);
    edited->SetPaperWidth(ToPixels(m_fields.values[0], m_unit));
    edited->SetPaperHeight(ToPixels(m_fields.values[1], m_unit));
    edited->SetLeftMargin(ToPixels(m_fields.values[2], m_unit));
    edited->SetRightMargin(ToPixels(m_fields.values[3], m_unit));
    edited->SetTopMargin(ToPixels(m_fields.values[4], m_unit));
    edited->SetBottomMargin(ToPixels(m_fields.values[5], m_unit));
    if (!TplPageWriter::UpdateBasicData(Conn(), edited, 1)) {
        StoreFailed(ReportLibrary());
        return false;
    }
    *m_current = *edited;
    m_list.Rename(m_current->GetID(), m_current->GetName());
    Information(Text(kPageSaved));
    return true;
}

void TplPageDlgModel::Apply()
{
    if (!m_current || !IsModified() || !CanEdit())
        return;
    m_current->SetModified(1);
    SaveChange();
}

void TplPageDlgModel::Delete()
{
    if (m_list.Selection() < 0) {
        Notice(Text(kPageSelectPage));
        return;
    }
    const int64_t id = m_list.SelectedId();
    // The designer would store an open page again outside every template.
    if (TplPageTracker::GetInstance()->IsItemOpened(id)) {
        const ReportTplPagePtr page = m_all->GetPageByID(id);
        Information(OpenedText(page ? page->GetName() : std::string()));
        return;
    }
    // Asked only after the open-page check, so the user never confirms a deletion that is then
    // refused.
    if (!Ask(Text(kPageAskDelete)))
        return;
    if (!TplPageWriter::DeleteTplPage(Conn(), id, 1, 1)) {
        StoreFailed(ReportLibrary());
        return;
    }
    m_all->DeleteReportTplPage(id);
    // Emptied before the row goes, because EraseSelected may move the selection and ResolvePending
    // must not offer to store the deleted page.
    m_current.reset();
    m_list.EraseSelected();
}

bool TplPageDlgModel::OpenPage()
{
    if (!m_current)
        return false;
    if (TplPageTracker::GetInstance()->IsItemOpened(m_current->GetID())) {
        Information(OpenedText(m_current->GetName()));
        return false;
    }
    // Edits are settled before the page is registered, since CanEdit is false from then on. A
    // failed store leaves the page unregistered and the dialog open.
    if (!ResolvePending())
        return false;
    TplPageTracker::GetInstance()->AddItem(m_current);
    return true;
}

} // namespace Quorvant
