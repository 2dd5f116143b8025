/*
 * Shows help videos by category and hands the chosen one to an external player. Create builds the
 * window and swaps in a grid of its own, OnInitDialog loads the categories, and selecting a
 * category refills the grid. The Play button and a double click meet in PlayRow, which turns a row
 * into a file name for PlayVideo and then Launch. Items of the category list carry indexes into
 * m_categories, and grid rows are indexes into the selected category's videos, so neither order
 * may change while the window is open. The launcher is shared by all windows and guarded by a
 * mutex.
 */
#include "basedata/ui/HelpVideoDlg.h"

#include "basedata/DataText.h"
#include "basedata/VideoInfoLoader.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/ProcessSpawner.h"
#include "utility/ui/ResourceUi.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <mutex>

namespace Quorvant {

namespace {

std::mutex g_launcherLock;
HelpVideoDlg::Launcher g_launcher;

bool Launch(const std::filesystem::path& file)
{
    // The launcher is copied under the lock and called after the lock is released. A slow launcher
    // therefore doesn't block SetLauncher, and one that calls SetLauncher itself doesn't deadlock
    // on the non-recursive mutex.
    HelpVideoDlg::Launcher launcher;
    {
        std::lock_guard<std::mutex> lock(g_launcherLock);
        launcher = g_launcher;
    }
    if (launcher)
        return launcher(file);
    return ProcessSpawner::OpenWithDesktop(file.string());
}

// The video list: a double click on a row plays it.
class VideoGrid : public QvGroupListCtrl {
public:
    VideoGrid(wxWindow* parent, std::function<void(int)> onDoubleClick)
        : QvGroupListCtrl(parent, wxID_ANY), m_onDoubleClick(std::move(onDoubleClick))
    {
    }

protected:
    bool HandleDoubleClick(const wxGridCellCoords& cell, const wxMouseEvent& event) override
    {
        // The base class goes first; a double click it has handled plays nothing.
        if (QvGroupListCtrl::HandleDoubleClick(cell, event))
            return true;
        // Grid rows and list items are numbered separately, so the row is converted; a negative
        // result means the row stands for no item.
        const int item = ItemOfRow(cell.GetRow());
        // Playing waits until the mouse event has been dealt with, so the launcher doesn't run
        // inside the grid's own handler. The item is captured by value because the cell reference
        // is gone by then.
        if (item >= 0 && m_onDoubleClick)
            CallAfter([this, item] { m_onDoubleClick(item); });
        return true;
    }

private:
    std::function<void(int)> m_onDoubleClick;
};

} // namespace

void HelpVideoDlg::SetLauncher(Launcher launcher)
{
    std::lock_guard<std::mutex> lock(g_launcherLock);
    g_launcher = std::move(launcher);
}

// Only stores the language. The window and its controls don't exist until Create, so the list
// getters return null before it.
HelpVideoDlg::HelpVideoDlg(LANG_TYPE lang) : m_lang(lang) {}

bool HelpVideoDlg::Create(wxWindow* parent)
{
    const bool built = QVDialog::Create(TemplateId, parent, wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX);
    SubclassDlgItems<QvMFCButton>(this, {PlayButton, MinimizeButton, 2});
    m_categoryList = dynamic_cast<wxListCtrl*>(GetDlgItem(CategoryList));
    if (m_categoryList)
        m_categoryList->SetSingleStyle(wxLC_SINGLE_SEL);
    m_videoList = new VideoGrid(this, [this](int row) { PlayRow(row); });
    // When the template's placeholder can't be replaced, the grid still takes its id, so a lookup
    // by VideoList finds it.
    if (!DialogBuilder::ReplaceControl(this, VideoList, m_videoList))
        m_videoList->SetId(VideoList);
    Bind(wxEVT_BUTTON, &HelpVideoDlg::OnPlay, this, PlayButton);
    Bind(wxEVT_BUTTON, &HelpVideoDlg::OnMinimize, this, MinimizeButton);
    Bind(wxEVT_BUTTON, &HelpVideoDlg::OnCancel, this, 2);
    if (m_categoryList)
        m_categoryList->Bind(wxEVT_LIST_ITEM_SELECTED, &HelpVideoDlg::OnSelchangedCategory, this);
    return built;
}

void HelpVideoDlg::InitGridStyle()
{
    if (m_categoryList) {
        // Each picture is 32 by 32, and Add cuts the strip into as many as its width holds: a
        // strip 224 wide gives 7. The grey passed to Add becomes transparent.
        auto* images = new wxImageList(32, 32, true, 7);
        const wxBitmap strip = ResourceUi::LoadBitmap(CategoryImages);
        if (strip.IsOk())
            images->Add(strip, wxColour(192, 192, 192));
        // AssignImageList hands the image list over to the control, which deletes it; SetImageList
        // would leave that to this class.
        m_categoryList->AssignImageList(images, wxIMAGE_LIST_NORMAL);
    }
    // The hidden column takes index 0, so the visible ones start at 1, here and in
    // DisplayVideoInfo.
    m_videoList->InsertHiddenLabelColumn();
    m_videoList->InsertColumnTrait(1, wxString::FromUTF8(DataText::TranslateString(DataText::Num)),
        QvListCtrl::LVCFMT_LEFT, 40, 0, new CGridColumnTraitText);
    m_videoList->InsertColumnTrait(2, wxString::FromUTF8(DataText::TranslateString(DataText::Name)),
        QvListCtrl::LVCFMT_LEFT, 120, 0, new CGridColumnTraitText);
    m_videoList->InsertColumnTrait(3, wxString::FromUTF8(DataText::TranslateString(DataText::Comment)),
        QvListCtrl::LVCFMT_LEFT, 420, 0, new CGridColumnTraitText);
    m_videoList->SetExtendedStyle(QvListCtrl::LVS_EX_FULLROWSELECT | QvListCtrl::LVS_EX_GRIDLINES);
}

bool HelpVideoDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    InitGridStyle();
    if (auto* hint = dynamic_cast<wxTextCtrl*>(GetDlgItem(HintEdit)))
        hint->ChangeValue(wxString::FromUTF8(DataText::TranslateString(DataText::VideoHint)));
    m_categories = VideoInfoLoader::LoadHelpVideo(m_lang);
    if (m_categoryList) {
        long index = 0;
        for (size_t i = 0; i < m_categories.size(); ++i) {
            // The skipped category uses up a value of i but not of index, so item numbers and
            // category numbers can differ. If it comes first of three, items 0 and 1 get pictures
            // and item data 1 and 2, and CategoryOf(0) returns m_categories[1].
            if (m_categories[i]->GetName() == HelpVideoCategory::GetStartedName)
                continue;
            // The picture is the category's place in the list file.
            const long item = m_categoryList->InsertItem(index++, wxString::FromUTF8(m_categories[i]->GetName()),
                static_cast<int>(i));
            m_categoryList->SetItemData(item, static_cast<long>(i));
        }
        if (m_categoryList->GetItemCount() > 0) {
            m_categoryList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            // The list may or may not report a selection made by the program.
            if (HelpVideoCategoryPtr category = SelectedCategory())
                DisplayVideoInfo(category);
        }
    }
    CentreOnScreen();
    DialogLook::Colour(this);
    return true;
}

HelpVideoCategoryPtr HelpVideoDlg::SelectedCategory() const
{
    if (!m_categoryList)
        return HelpVideoCategoryPtr();
    // GetNextItem gives -1 when nothing is selected, and CategoryOf turns that into an empty
    // pointer.
    return CategoryOf(m_categoryList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void HelpVideoDlg::OnSelchangedCategory(wxListEvent& event)
{
    event.Skip();
    if (HelpVideoCategoryPtr category = CategoryOf(event.GetIndex()))
        DisplayVideoInfo(category);
}

HelpVideoCategoryPtr HelpVideoDlg::CategoryOf(long item) const
{
    if (!m_categoryList || item < 0 || item >= m_categoryList->GetItemCount())
        return HelpVideoCategoryPtr();
    const auto index = static_cast<size_t>(m_categoryList->GetItemData(item));
    return index < m_categories.size() ? m_categories[index] : HelpVideoCategoryPtr();
}

void HelpVideoDlg::DisplayVideoInfo(const HelpVideoCategoryPtr& category)
{
    m_videoList->DeleteAllItems();
    int row = 0;
    for (const HelpVideoPtr& video : category->GetVideos()) {
        m_videoList->InsertItem(row, wxString());
        // The number shown counts from 1, while the row itself counts from 0 and is what PlayRow
        // expects.
        m_videoList->SetItemText(row, 1, wxString::Format("%d", row + 1));
        m_videoList->SetItemText(row, 2, wxString::FromUTF8(video->GetName()));
        m_videoList->SetItemText(row, 3, wxString::FromUTF8(video->GetComment()));
        ++row;
    }
    // Selecting the first video lets the Play button work at once; an empty category leaves
    // nothing selected, and OnPlay then does nothing.
    if (m_videoList->GetItemCount() > 0) {
        m_videoList->SelectRow(0, true);
        m_videoList->SetGridCursor(m_videoList->RowOfItem(0), 1);
    }
}

void HelpVideoDlg::OnPlay(wxCommandEvent&)
{
    const std::vector<int> rows = m_videoList->GetSelectedItems();
    if (!rows.empty())
        PlayRow(rows.front());
}

void HelpVideoDlg::PlayRow(int row)
{
    // The category is looked up again at each call and the row checked against its size, since a
    // deferred double click may arrive after the selection has changed.
    const HelpVideoCategoryPtr category = SelectedCategory();
    if (!category || row < 0 || static_cast<size_t>(row) >= category->GetVideos().size())
        return;
    PlayVideo(category->GetVideos()[static_cast<size_t>(row)]->GetFileName());
}

void HelpVideoDlg::PlayVideo(const std::string& fileName)
{
    std::filesystem::path file;
    if (!VideoInfoLoader::ResolveVideoFile(m_lang, fileName, file))
        return;
    // As the classic shell call, the launcher's result is not reported to the user.
    Launch(file);
}

void HelpVideoDlg::OnMinimize(wxCommandEvent&)
{
    Iconize(true);
}

void HelpVideoDlg::OnCancel(wxCommandEvent&)
{
    // The window is modeless, so there is no modal loop to end. Destroy puts off deleting a
    // top-level window until pending events are handled, which makes it usable from the window's
    // own handler.
    Destroy();
}

} // namespace Quorvant
