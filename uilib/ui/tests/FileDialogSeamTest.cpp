// The file dialog seam under Xvfb: queued answers in their order, Cancel when none is left,
// and how each answered dialog was set up; a new scope starts with nothing recorded. The
// toolkit's choosers shown on a work area smaller than the size it asks for comes up inside it.
#include "uilib/ui/FileDialogSeam.h"

#include "testsupport/UiEvents.h"
#include "testsupport/UiMap.h"

#include <gtest/gtest.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include <dlfcn.h>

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

template <class Function>
Function Gdk(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// The size of the dialog's window on the X server, once it has one that is mapped.
std::optional<wxSize> MappedSize(wxDialog& dialog)
{
    auto windowOf = Gdk<void* (*)(void*)>("gtk_widget_get_window");
    auto viewable = Gdk<int (*)(void*)>("gdk_window_is_viewable");
    auto width = Gdk<int (*)(void*)>("gdk_window_get_width");
    auto height = Gdk<int (*)(void*)>("gdk_window_get_height");
    if (!windowOf || !viewable || !width || !height)
        return std::nullopt;
    void* window = windowOf(dialog.GetHandle());
    if (!window || !viewable(window))
        return std::nullopt;
    return wxSize(width(window), height(window));
}

// The size the toolkit's chooser keeps from its last use (in the desktop's settings of this
// process) set to the given one; false without them.
bool KeepChooserSize(const wxSize& size)
{
    auto settingsNew = Gdk<void* (*)(const char*)>("g_settings_new");
    auto set = Gdk<int (*)(void*, const char*, const char*, ...)>("g_settings_set");
    auto unref = Gdk<void (*)(void*)>("g_object_unref");
    if (!settingsNew || !set || !unref)
        return false;
    void* settings = settingsNew("org.gtk.Settings.FileChooser");
    if (!settings)
        return false;
    const bool done = set(settings, "window-size", "(ii)", size.x, size.y) != 0;
    unref(settings);
    return done;
}

// Shows the dialog modally and gives the size it came up at, once it is inside the area (or
// the last size seen, when it does not get there within the bound).
std::optional<wxSize> SizeShownAt(wxDialog& dialog, const wxRect& area)
{
    std::optional<wxSize> shown;
    dialog.CallAfter([&] {
        Testing::Eventually(
            [&] {
                Testing::DrainEvents(std::chrono::milliseconds(200));
                shown = MappedSize(dialog);
                return shown && shown->x <= area.width && shown->y <= area.height;
            },
            std::chrono::seconds(10));
        dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
    return shown;
}

// The chooser asks for about 1100 x 820 from its font; the screens of the walk and a smaller
// one, placed away from the origin as a panel at the top or left leaves them.
TEST(FileDialogSeam, TheToolkitsChoosersComeUpInsideTheWorkArea)
{
    const wxRect areas[] = {{0, 0, 1024, 768}, {64, 32, 800, 600}};
    for (const wxRect& area : areas) {
        SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
        wxFileDialog open(nullptr, "Fit the file dialog", wxString(), wxString(), "*", wxFD_OPEN);
        const wxSize given = FileDialogSeam::FitToWorkArea(open, area);
        EXPECT_LE(given.x, area.width);
        EXPECT_LE(given.y, area.height);
        const std::optional<wxSize> shown = SizeShownAt(open, area);
        ASSERT_TRUE(shown) << "the file dialog did not come up";
        EXPECT_LE(shown->x, area.width);
        EXPECT_LE(shown->y, area.height);
        EXPECT_GE(shown->x, area.width / 2) << "no smaller than it need be";

        wxDirDialog folder(nullptr, "Fit the folder dialog");
        FileDialogSeam::FitToWorkArea(folder, area);
        const std::optional<wxSize> folderShown = SizeShownAt(folder, area);
        ASSERT_TRUE(folderShown) << "the folder dialog did not come up";
        EXPECT_LE(folderShown->x, area.width);
        EXPECT_LE(folderShown->y, area.height);

        // A chooser shown by the toolkit itself (as its print dialog shows one), never fitted
        // before it comes up, while the bound lives: it comes up at the size kept from its
        // last use, made larger than the area here (the dialogs above kept a fitted one).
        ASSERT_TRUE(KeepChooserSize(wxSize(area.width + 300, area.height + 200)));
        const ScopedToolkitChooserBound bound(area);
        wxFileDialog own(nullptr, "The toolkit's own chooser", wxString(), wxString(), "*", wxFD_SAVE);
        const std::optional<wxSize> ownShown = SizeShownAt(own, area);
        ASSERT_TRUE(ownShown) << "the toolkit's chooser did not come up";
        EXPECT_LE(ownShown->x, area.width);
        EXPECT_LE(ownShown->y, area.height);
    }
}

// Through the seam: the size a dialog is given is the work area's at most, whatever it asks.
TEST(FileDialogSeam, ADialogIsGivenNoMoreThanTheWorkArea)
{
    const wxRect area = FileDialogSeam::WorkAreaOf(nullptr);
    ASSERT_FALSE(area.IsEmpty());
    ScopedFileDialogAnswers files({std::nullopt});
    EXPECT_EQ(FileDialogSeam::ChooseExisting(nullptr, "*.qvdb"), std::nullopt);
    const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_GT(dialogs[0].size.x, 0);
    EXPECT_LE(dialogs[0].size.x, area.width);
    EXPECT_LE(dialogs[0].size.y, area.height);
}

} // namespace
} // namespace Quorvant
