#pragma once
// "Help Video" (template 30144), a modeless window that deletes itself when it closes: the
// video categories of the language as icons (list 1143, pictures of bitmap 529; the
// "GetStarted" category is not shown) and the videos of the selected category (grid 1145:
// "Num", "Name", "Comment"). "Play Video" (1216) or a double click opens the video with the
// desktop's program, "Minimize" (1218) iconizes, "Close" (2) and Escape destroy the window.
//
// Only a name that ResolveVideoFile accepts reaches the launcher; a refused one opens nothing
// and is written to the event log.
#include "basedata/HelpVideoCategory.h"
#include "uilib/ui/QVDialog.h"
#include "utility/LangType.h"

#include <filesystem>
#include <functional>
#include <vector>

class wxListCtrl;
class wxListEvent;

namespace Quorvant {

class QvGroupListCtrl;

class HelpVideoDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30144;
    static constexpr int CategoryList = 1143;
    static constexpr int VideoList = 1145;
    static constexpr int HintEdit = 1089;
    static constexpr int PlayButton = 1216;
    static constexpr int MinimizeButton = 1218;
    static constexpr int CategoryImages = 529;

    // Opens a video file; false when it could not be started. The process's default starts
    // xdg-open with an argument vector.
    using Launcher = std::function<bool(const std::filesystem::path& file)>;
    // Replaces the launcher of every help window; an empty one restores the default.
    static void SetLauncher(Launcher launcher);

    explicit HelpVideoDlg(LANG_TYPE lang);
    // Makes the window from its template (before Show).
    bool Create(wxWindow* parent);

    bool OnInitDialog() override;

    const std::vector<HelpVideoCategoryPtr>& GetCategories() const { return m_categories; }
    wxListCtrl* GetCategoryList() const { return m_categoryList; }
    QvGroupListCtrl* GetVideoList() const { return m_videoList; }

    // "Play Video": the selected video of the selected category.
    void OnPlay(wxCommandEvent& event);
    // A double click on a row of the video list.
    void PlayRow(int row);

private:
    void InitGridStyle();
    void DisplayVideoInfo(const HelpVideoCategoryPtr& category);
    void PlayVideo(const std::string& fileName);
    HelpVideoCategoryPtr SelectedCategory() const;
    // The category an item of the category list stands for.
    HelpVideoCategoryPtr CategoryOf(long item) const;
    void OnSelchangedCategory(wxListEvent& event);
    void OnMinimize(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    LANG_TYPE m_lang;
    std::vector<HelpVideoCategoryPtr> m_categories;
    wxListCtrl* m_categoryList = nullptr;
    QvGroupListCtrl* m_videoList = nullptr;
};

} // namespace Quorvant
