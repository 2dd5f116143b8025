// The file dialog seam under Xvfb: queued answers in their order, Cancel when none is left,
// and how each answered dialog was set up; a new scope starts with nothing recorded.
#include "uilib/ui/FileDialogSeam.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>

namespace Quorvant {
namespace {

TEST(FileDialogSeam, AnswersInTheirOrderAndCancelsWhenNoneIsLeft)
{
    ScopedFileDialogAnswers files({"/data/first.nc", std::nullopt});
    files.Queue("/data/third.nc");
    EXPECT_EQ(files.Pending(), 3u);

    EXPECT_EQ(FileDialogSeam::ChooseExisting(nullptr, "NC (*.nc)|*.nc", "Open NC"), "/data/first.nc");
    EXPECT_EQ(FileDialogSeam::ChooseExisting(nullptr, "NC (*.nc)|*.nc"), std::nullopt) << "an answer of nothing";
    wxFileDialog save(nullptr, "Save", wxString(), "out.nc", "NC (*.nc)|*.nc|All (*)|*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    save.SetFilterIndex(1);
    EXPECT_EQ(FileDialogSeam::Choose(save), "/data/third.nc");
    EXPECT_EQ(files.Pending(), 0u);
    EXPECT_EQ(FileDialogSeam::ChooseExisting(nullptr, "*.x"), std::nullopt) << "no answer left";

    const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[0].title, "Open NC");
    EXPECT_EQ(dialogs[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(dialogs[1].title, "");
    EXPECT_EQ(dialogs[2].title, "Save");
    EXPECT_EQ(dialogs[2].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(dialogs[2].filterIndex, 1);
    EXPECT_EQ(files.AnsweredWildcards(),
              (std::vector<std::string>{"NC (*.nc)|*.nc", "NC (*.nc)|*.nc", "NC (*.nc)|*.nc|All (*)|*", "*.x"}));
}

TEST(FileDialogSeam, ANewScopeStartsWithNothingQueuedOrRecorded)
{
    {
        ScopedFileDialogAnswers files({"/left/over", "/also/left"});
        EXPECT_EQ(FileDialogSeam::ChooseExisting(nullptr, "*.a"), "/left/over");
    }
    ScopedFileDialogAnswers files;
    EXPECT_EQ(files.Pending(), 0u);
    EXPECT_TRUE(files.AnsweredDialogs().empty());
    EXPECT_EQ(FileDialogSeam::ChooseExisting(nullptr, "*.b"), std::nullopt);
    EXPECT_EQ(files.AnsweredWildcards(), std::vector<std::string>{"*.b"});
}

} // namespace
} // namespace Quorvant
