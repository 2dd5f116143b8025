// The help videos: the list file of each language and what the loader reads of it, the
// window's category icons and video rows, and the names that may reach the launcher (one
// table: only a video file inside the video folder does).
#include "DataUiSupport.h"

#include "basedata/VideoInfoLoader.h"
#include "basedata/tests/InstallationFixture.h"
#include "basedata/ui/HelpVideoDlg.h"
#include "uilib/ui/QvGroupListCtrl.h"

#include <wx/listctrl.h>

#include <fstream>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// Replaces the file if it exists, which the tests use to swap a good list for a broken one. The
// stream is a temporary that closes at the end of its statement, so the content is on disk when
// the function returns.
void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The launcher is replaced by one that records paths in launched, so no player starts and a test
// can compare what would have been played. A window made by Open is kept in dialog for TearDown to
// destroy.
class HelpVideos : public InstallationTest {
protected:
    // Repeats the set-up of DataUiTest, because this class derives from InstallationTest instead.
    // A resource module that is already loaded is not loaded again.
    static void SetUpTestSuite()
    {
        FailOnWxAsserts();
        ASSERT_TRUE(ResourceModule::IsLoaded() || ResourceModule::Load(BinDir().string())) << ResourceModule::LastError();
    }
    void SetUp() override
    {
        // The stored function points to this fixture, so TearDown has to remove it before the
        // object dies. Returning true reports a successful start.
        HelpVideoDlg::SetLauncher([this](const fs::path& file) {
            launched.push_back(file);
            return true;
        });
    }
    void TearDown() override
    {
        HelpVideoDlg::SetLauncher(nullptr);
        // Null when the test opened no window or has seen it close.
        if (dialog)
            dialog->Destroy();
        Settle(50);
    }

    fs::path Eng() const { return Root() / "Help" / "EngVideo"; }
    // A window of the language, shown.
    HelpVideoDlg* Open(LANG_TYPE lang = LANG_ENGLISH)
    {
        dialog = new HelpVideoDlg(lang);
        EXPECT_TRUE(dialog->Create(nullptr));
        EXPECT_TRUE(ShowAndWait(dialog));
        return dialog;
    }
    // Returns the image index of an item. The mask names the image as the field wanted; GetItem
    // fills in just what the mask asks for.
    static int Picture(wxListCtrl* list, long item)
    {
        wxListItem info;
        info.SetId(item);
        info.SetMask(wxLIST_MASK_IMAGE);
        list->GetItem(info);
        return info.GetImage();
    }
    // Counts the log messages under the loader's task name. The last test expects one more for
    // each name turned away, while doing nothing must leave the count at 0.
    static size_t Refusals() { return LogMgr::ReadAllLogMsg()->GetLogMsgByTaskName(VideoInfoLoader::LogTaskName)->size(); }

    WarningCapture warnings;
    ProgramCore core;
    std::vector<fs::path> launched;
    HelpVideoDlg* dialog = nullptr;
};

// The tags differ on purpose: categories come as GetStarted, cat and x, videos as v, video and
// other, and all are expected to load. Arcs has no comment, and Lines has a thumbnail name outside
// the get-started category.
const char* const kList = R"(<?xml version="1.0" encoding="UTF-8"?>
<anything>
  <GetStarted categoryName="GetStarted">
    <v videoName="Welcome" videoComment="Start here" thumbnailName="welcome.png">welcome.mp4</v>
  </GetStarted>
  <cat categoryName="Drawing">
    <video videoName="Lines" videoComment="Draw a line" thumbnailName="ignored.png">lines.mp4</video>
    <video videoName="Arcs">arcs.mp4</video>
    <other videoName="Circles" videoComment="Round">circles.mp4</other>
  </cat>
  <x categoryName="Nesting">
    <video videoName="Sheets" videoComment="Place parts">sheets.mp4</video>
  </x>
</anything>
)";

TEST_F(HelpVideos, EachLanguageReadsItsListAndTheLoaderKeepsWhatTheFileSays)
{
    // One category without videos is enough to tell by its name which list was read.
    Write(Root() / "Help" / "ChsVideo" / "VideoList.xml", R"(<r><c categoryName="Chinese"/></r>)");
    Write(Eng() / "VideoList.xml", kList);
    // German has no list of its own here and is expected to get the English one.
    for (auto [lang, first] : {std::pair{LANG_CHINESE, "Chinese"}, {LANG_ENGLISH, "GetStarted"}, {LANG_GERMAN, "GetStarted"}}) {
        const auto categories = VideoInfoLoader::LoadHelpVideo(lang);
        ASSERT_FALSE(categories.empty()) << lang;
        EXPECT_EQ(categories.front()->GetName(), first) << lang;
    }
    const auto categories = VideoInfoLoader::LoadHelpVideo(LANG_ENGLISH);
    ASSERT_EQ(categories.size(), 3u);
    const HelpVideo& welcome = *categories[0]->GetVideos().at(0);
    EXPECT_EQ(welcome.GetThumbnailName(), "welcome.png");
    EXPECT_EQ(welcome.IsGetStarted(), 1);
    EXPECT_EQ(welcome.GetFileName(), "welcome.mp4");
    const auto& drawing = categories[1]->GetVideos();
    // Three, so the entry with the tag other counts as a video like its neighbours.
    ASSERT_EQ(drawing.size(), 3u);
    EXPECT_EQ(drawing[0]->GetThumbnailName(), ""); // only the get-started category has thumbnails
    EXPECT_EQ(drawing[0]->IsGetStarted(), 0);
    EXPECT_EQ(drawing[1]->GetComment(), "");
    EXPECT_EQ(drawing[2]->GetName(), "Circles");

    // A missing or broken list gives no categories.
    Write(Eng() / "VideoList.xml", "<r><c categoryName=");
    // The text breaks off inside an attribute; the result must be empty, not a half-read category.
    EXPECT_TRUE(VideoInfoLoader::LoadHelpVideo(LANG_ENGLISH).empty());
    fs::remove(Eng() / "VideoList.xml");
    EXPECT_TRUE(VideoInfoLoader::LoadHelpVideo(LANG_ENGLISH).empty());
}

TEST_F(HelpVideos, TheWindowShowsTheCategoriesButGetStartedAndNumbersTheVideos)
{
    Write(Eng() / "VideoList.xml", kList);
    Open();
    wxListCtrl* categories = dialog->GetCategoryList();
    ASSERT_NE(categories, nullptr);
    // The list has three categories and GetStarted is not shown, which leaves Drawing and Nesting.
    ASSERT_EQ(categories->GetItemCount(), 2);
    EXPECT_EQ(categories->GetItemText(0), "Drawing");
    // Image numbers run one ahead of the rows: row 0 shows 1 and row 1 shows 2, the places of
    // Drawing and Nesting in the loaded list, where GetStarted is at 0.
    EXPECT_EQ(Picture(categories, 0), 1);
    EXPECT_EQ(Picture(categories, 1), 2);
    EXPECT_TRUE(categories->HasFlag(wxLC_ICON));
    EXPECT_EQ(categories->GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 7);

    QvGroupListCtrl* videos = dialog->GetVideoList();
    ASSERT_EQ(videos->GetItemCount(), 3);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "Lines", "Draw a line"}, {"2", "Arcs", ""}, {"3", "Circles", "Round"}};
    // Grid columns of text start at 1, hence c + 1: the number is in column 1, the name in 2 and
    // the comment in 3. The number itself is the row plus one.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(videos->GetItemText(r, c + 1).utf8_string(), rows[r][c]) << r << "," << c;
    // The first video is selected without any click, which the play tests build on.
    EXPECT_EQ(videos->GetSelectedItems(), std::vector<int>{0});
    EXPECT_EQ(videos->GetColumnHeading(1), "Num");
    EXPECT_EQ(videos->GetColSize(3), 420);
    EXPECT_EQ(Control<wxTextCtrl>(dialog, HelpVideoDlg::HintEdit)->GetValue(),
              "You can double-click the item to play the video.");

    // Another category lists its own videos.
    categories->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(categories->GetSelectedItemCount(), 1);
    // The event is also sent by hand, so the handler is sure to run for row 1 whether or not
    // SetItemState has raised one.
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, HelpVideoDlg::CategoryList);
    selected.m_itemIndex = 1;
    selected.SetEventObject(categories);
    categories->GetEventHandler()->ProcessEvent(selected);
    ASSERT_EQ(videos->GetItemCount(), 1);
    EXPECT_EQ(videos->GetItemText(0, 2), "Sheets");

    // Close destroys the window.
    Click(dialog, 2);
    Settle(50);
    // Compares the pointer's value with the windows still listed and does not follow it, since the
    // window may no longer exist.
    EXPECT_EQ(std::count(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), dialog), 0);
    dialog = nullptr;
}

TEST_F(HelpVideos, AMissingListGivesEmptyListsAndPlayDoesNothing)
{
    Open();
    EXPECT_EQ(dialog->GetCategoryList()->GetItemCount(), 0);
    EXPECT_EQ(dialog->GetVideoList()->GetItemCount(), 0);
    // With no row to play there is neither a launch nor a refusal in the log.
    Click(dialog, HelpVideoDlg::PlayButton);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(HelpVideos, PlayWithoutASelectedCategoryDoesNothing)
{
    Write(Eng() / "VideoList.xml", kList);
    Write(Eng() / "lines.mp4", "video");
    Open();
    ASSERT_EQ(dialog->GetVideoList()->GetSelectedItems(), std::vector<int>{0});
    Click(dialog, HelpVideoDlg::PlayButton);
    ASSERT_EQ(launched.size(), 1u); // the selected row of the selected category plays

    // The video row stays selected; only the category is deselected.
    launched.clear();
    // A state of 0 under the selected mask clears that flag and leaves the item's other states
    // alone.
    dialog->GetCategoryList()->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    ASSERT_EQ(dialog->GetCategoryList()->GetSelectedItemCount(), 0);
    ASSERT_EQ(dialog->GetVideoList()->GetSelectedItems(), std::vector<int>{0});
    Click(dialog, HelpVideoDlg::PlayButton);
    // The direct call must heed the missing category as well, not just the button.
    dialog->PlayRow(0);
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(Refusals(), 0u);
}

TEST_F(HelpVideos, OnlyAVideoInsideTheFolderReachesTheLauncher)
{
    TempDir outside;
    Write(outside.Path() / "x.mp4", "video");
    fs::create_directories(Eng());
    // The link has an acceptable name and lies in the folder, but its target does not, so a check
    // of the name alone would let it pass.
    fs::create_symlink(outside.Path() / "x.mp4", Eng() / "out.mp4");
    Write(Eng() / "intro.mp4", "video");
    struct Case {
        const char* name;
        bool reaches;
    };
    // The second name has a backslash and an upper-case ending and still passes, though no such
    // file is written: the file need not exist. Of the refused ones, run.sh fails although it
    // names a place inside the folder, and the two x.mp4 paths lead out of it.
    const Case cases[] = {
        {"intro.mp4", true}, {"sub\\Intro.MKV", true}, {"../x.mp4", false}, {"/abs/x.mp4", false},
        {"run.sh", false},   {"out.mp4", false},       {"", false},
    };
    // The names go into the XML as they are, so a new case must not contain markup characters such
    // as an ampersand.
    std::string list = "<r><c categoryName=\"All\">";
    for (const Case& c : cases)
        list += std::string("<v videoName=\"n\">") + c.name + "</v>";
    Write(Eng() / "VideoList.xml", list + "</c></r>");
    Open(LANG_GERMAN);
    ASSERT_EQ(dialog->GetVideoList()->GetItemCount(), static_cast<int>(std::size(cases)));
    // The log is not emptied between rows, so the expected count grows by one with each refused
    // name.
    size_t refusals = 0;
    // The launched paths are compared in resolved form; if the temporary folder itself were
    // reached through a link, the unresolved path would not match.
    const fs::path folder = fs::weakly_canonical(Eng());
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const Case& c = cases[row];
        launched.clear();
        // Clears the earlier selection, so that Play meets exactly one selected row.
        for (int selected : dialog->GetVideoList()->GetSelectedItems())
            dialog->GetVideoList()->SelectRow(selected, false);
        dialog->GetVideoList()->SelectRow(row, true);
        Click(dialog, HelpVideoDlg::PlayButton);
        if (c.reaches) {
            ASSERT_EQ(launched.size(), 1u) << c.name;
            // Searching backwards from position 0 finds the text there or not at all, which makes
            // this a starts-with test. The added slash keeps a neighbour such as EngVideo2 from
            // matching.
            EXPECT_EQ(launched.front().string().rfind(folder.string() + "/", 0), 0u) << launched.front();
        } else {
            EXPECT_TRUE(launched.empty()) << c.name;
            ++refusals;
        }
        EXPECT_EQ(Refusals(), refusals) << c.name;
    }
    // A double click plays the clicked row.
    launched.clear();
    // The last row is still selected from the loop, so launching intro.mp4 shows that the row
    // passed in decides, not the selection.
    dialog->PlayRow(0);
    EXPECT_EQ(launched, std::vector<fs::path>{folder / "intro.mp4"});
}

} // namespace
} // namespace Quorvant
