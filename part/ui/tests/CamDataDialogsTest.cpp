// The CAM data set dialogs on screen over a stored part: which expert library items "Add CAM
// Dataset" offers, the configuration list an item fills (the part's used one in red), what
// OK refuses and what it gives back; the sets "Select CAM dataset" lists for a part, one whose
// configuration is gone, and a part without a file.
#include "PartDialogSupport.h"

#include "part/ui/CamDataAddDlg.h"
#include "part/ui/CamDataSelDlg.h"
#include "uilib/ui/MulColComboBox.h"
#include "uilib/ui/QvComboBox.h"

#include <wx/textctrl.h>

#include <fstream>
#include <iterator>

namespace Quorvant {
namespace {

using namespace Testing;
using Texts = std::vector<std::string>;

constexpr int64_t kReservedItem = 930002, kHiddenItem = 930003;
constexpr int64_t kSlowConfig = 930012, kHiddenConfig = 930013;

// Adds to the stored library of the base fixture one item that must not be offered because its
// machine is reserved, one whose machine is not visible, and a configuration for each case the
// tests need. The helpers read the boxes and the part file and imitate a user's choice.
class CamDataDialogs : public PartDialogTest {
protected:
    void SetUp() override
    {
        PartDialogTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the library is extended.
        if (HasFatalFailure())
            return;
        AddItem(kReservedItem, MacItemLoader::GetReserverdMacItem(Mac()), "Reserved item");
        AddItem(kHiddenItem, 987654, "Hidden item"); // a machine that is not visible
        // "Slow" gives the laser item a second configuration beside "Fast", so one can be used and
        // the other free.
        AddConfig(kSlowConfig, kLaserItem, "Slow");
        AddConfig(kHiddenConfig, kHiddenItem, "Hidden config");
    }

    static Texts Entries(wxItemContainerImmutable const& box)
    {
        Texts texts;
        for (unsigned i = 0; i < box.GetCount(); ++i)
            texts.push_back(box.GetString(i).utf8_string());
        return texts;
    }
    // Chooses an entry as a user does: the selection and its event.
    static void Choose(MulColComboBox* box, int index)
    {
        // SetSelection sends no event in wxWidgets. The event is therefore built and processed by
        // hand, otherwise the dialog would not learn of the choice and would not refill the list
        // that depends on it.
        box->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(index);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Reads the whole part file so that two states can be compared byte for byte. A file that
    // cannot be opened gives an empty string.
    static std::string Bytes(int64_t partID)
    {
        std::ifstream in(QvFileHelper::GetPartDBPath(partID), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Matches the whole entry with case, and gives wxNOT_FOUND when there is none.
    static int IndexOf(wxItemContainerImmutable const& box, std::string const& text)
    {
        return box.FindString(wxString::FromUTF8(text), true);
    }
};

// Walks one open dialog through its three refusals and then a valid choice. The part is stored
// with a set for "Fast", which makes "Fast" the used configuration and leaves "Slow" free.
TEST_F(CamDataDialogs, AddOffersItemsOfVisibleMachinesAndRefusesAUsedConfiguration)
{
    PartPtr const part = StorePart({kFastConfig});
    CamDataAddDlg dialog;
    dialog.SetPartID(part->GetID());
    // One answer for each expected refusal. Pending() being 0 at the end shows that all three were
    // used.
    ScopedMessageBoxAnswers answers({IDOK, IDOK, IDOK});
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Add CAM Dataset");
        auto* message = Control<wxTextCtrl>(&dialog, CamDataAddDlg::MessageID);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetValue(),
                  "The red color items means that the part has generated cam data set for them.");
        EXPECT_EQ(dialog.GetBackgroundColour(), wxColour(239, 247, 253));
        EXPECT_EQ(message->GetBackgroundColour(), wxColour(239, 247, 253));
        EXPECT_FALSE(dialog.GetItemBox()->UseBackgroundColour()) << "combo boxes keep their own";

        MulColComboBox* items = dialog.GetItemBox();
        MulColComboBox* configs = dialog.GetConfigBox();
        // Each box stands after its label, in one row.
        for (auto [label, box] : {std::pair{1403, static_cast<wxWindow*>(items)}, std::pair{1404, static_cast<wxWindow*>(configs)}}) {
            wxRect const text = dialog.GetDlgItem(label)->GetRect();
            // The label must end left of the box, and its vertical middle must fall within the
            // box's height.
            EXPECT_LT(text.GetRight(), box->GetRect().GetLeft()) << label;
            EXPECT_TRUE(box->GetRect().Contains(box->GetRect().GetLeft() + 1, text.GetTop() + text.GetHeight() / 2)) << label;
        }
        EXPECT_EQ(items->GetColumnCount(), 1);
        EXPECT_EQ(configs->GetColumnCount(), 1);
        Texts const offered = Entries(*items);
        EXPECT_NE(std::find(offered.begin(), offered.end(), "Laser 3015"), offered.end());
        EXPECT_EQ(std::find(offered.begin(), offered.end(), "Reserved item"), offered.end());
        EXPECT_EQ(std::find(offered.begin(), offered.end(), "Hidden item"), offered.end());
        EXPECT_EQ(items->GetSelection(), wxNOT_FOUND) << "nothing selected at first";
        EXPECT_EQ(configs->GetCount(), 0u);

        // Nothing chosen, then an item without a configuration.
        Click(&dialog, 1);
        Choose(items, IndexOf(*items, "Laser 3015"));
        EXPECT_EQ(Entries(*configs), (Texts{"Fast", "Slow"}));
        EXPECT_EQ(dialog.GetConfigIDs(), (std::vector<int64_t>{kFastConfig, kSlowConfig}));
        // An entry may have no item data, which is read here as colour 0; the used configuration
        // must have data with pure red.
        EXPECT_EQ(configs->FindItemData(0) ? configs->FindItemData(0)->color : 0u, RGB(255, 0, 0)) << "used";
        // The free configuration passes with no item data or with any colour but red.
        EXPECT_FALSE(configs->FindItemData(1) && configs->FindItemData(1)->color == RGB(255, 0, 0));
        Click(&dialog, 1);

        // The used configuration is refused.
        configs->SetSelection(0);
        Click(&dialog, 1);
        EXPECT_EQ(answers.AnsweredTexts(),
                  (Texts{"Please select the expert library item.", "Please select the Configuration.",
                         "The configuration has been used by some CAM dataset of the part."}));
        EXPECT_TRUE(dialog.IsModal());

        // Another item replaces the whole list and clears its selection.
        int const other = items->GetSelection() == 0 ? 1 : 0;
        // The other entry is 1 when the laser item stands at 0, and 0 otherwise. This makes sure
        // that it exists, so the library has to offer at least two items.
        ASSERT_LT(other, static_cast<int>(items->GetCount()));
        Choose(items, other);
        EXPECT_EQ(configs->GetSelection(), wxNOT_FOUND);
        Texts const otherConfigs = Entries(*configs);
        EXPECT_EQ(std::find(otherConfigs.begin(), otherConfigs.end(), "Fast"), otherConfigs.end());

        // Going back to the laser item fills the list anew, so the index of "Slow" is looked up
        // again instead of reusing the earlier one.
        Choose(items, IndexOf(*items, "Laser 3015"));
        configs->SetSelection(IndexOf(*configs, "Slow"));
        Click(&dialog, 1);
    });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(dialog.GetExpLibItemID(), kLaserItem);
    EXPECT_EQ(dialog.iParamConfigID(), kSlowConfig);
    EXPECT_EQ(answers.Pending(), 0u);
}

// No part is stored under this id, so no configuration counts as used: both entries stay unmarked,
// and "Fast", refused in the test above, is accepted.
TEST_F(CamDataDialogs, AddForAPartWithoutFileMarksAndRefusesNothing)
{
    CamDataAddDlg dialog;
    dialog.SetPartID(99887766);
    int const code = RunModal(dialog, [&] {
        Choose(dialog.GetItemBox(), IndexOf(*dialog.GetItemBox(), "Laser 3015"));
        MulColComboBox* configs = dialog.GetConfigBox();
        ASSERT_EQ(configs->GetCount(), 2u);
        for (int i = 0; i < 2; ++i)
            EXPECT_FALSE(configs->FindItemData(i) && configs->FindItemData(i)->color == RGB(255, 0, 0));
        configs->SetSelection(0);
        Click(&dialog, 1);
    });
    EXPECT_EQ(code, wxID_OK);
    EXPECT_EQ(dialog.iParamConfigID(), kFastConfig);
}

// The part gets three sets, in the order default fixture configuration, "Fast", "Slow". The dialog
// lists them by configuration name in that order, and the selected index must lead back to the id
// of the right set.
TEST_F(CamDataDialogs, SelectListsTheSetsWhoseConfigurationExists)
{
    PartPtr const part = StorePart({ConfigID(), kFastConfig, kSlowConfig});
    std::vector<int64_t> sets;
    for (PartCamDataPtr const& set : *part->GetCamDataList())
        sets.push_back(set->GetID());

    // Taken before the dialog opens, to be compared with the file after OK.
    std::string const stored = Bytes(part->GetID());
    CamDataSelDlg dialog;
    dialog.SetPartID(part->GetID());
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetTitle(), "Select CAM dataset");
        ASSERT_TRUE(dialog.GetList());
        EXPECT_EQ(Entries(*dialog.GetList()),
                  (Texts{ParamConfigLoader::GetConfigName(ExpLib(), ConfigID()), "Fast", "Slow"}));
        EXPECT_EQ(dialog.GetList()->GetSelection(), 0);
        dialog.GetList()->SetSelection(2);
        Click(&dialog, 1);
    });
    EXPECT_EQ(code, wxID_OK);
    // Entry 2 is "Slow", the third set stored.
    EXPECT_EQ(dialog.GetSelCamDataID(), sets[2]);
    EXPECT_EQ(Bytes(part->GetID()), stored) << "the part file is only read";

    // A deleted configuration drops its set from the list.
    Exec("delete from expLib_paramConfig where id = " + std::to_string(kFastConfig) + ";");
    // A new dialog is opened so that the list is loaded after the deletion. With the middle
    // configuration gone, the ids left are those of the first and third sets, and neither shifts
    // into the place of the other.
    CamDataSelDlg again;
    again.SetPartID(part->GetID());
    RunModal(again, [&] {
        EXPECT_EQ(again.GetCamDataIDs(), (std::vector<int64_t>{sets[0], sets[2]}));
        Click(&again, 2);
    });
}

// With no part file there is nothing to list, so OK has no entry to return and must leave the
// dialog open; only Cancel ends it. The id stays -1, and looking up the part must not create a
// file for it.
TEST_F(CamDataDialogs, SelectForAPartWithoutFileIsEmptyAndOkDoesNothing)
{
    CamDataSelDlg dialog;
    dialog.SetPartID(99887766);
    int const code = RunModal(dialog, [&] {
        EXPECT_EQ(dialog.GetList()->GetCount(), 0u);
        Click(&dialog, 1);
        EXPECT_TRUE(dialog.IsModal()) << "OK without an entry does nothing";
        Click(&dialog, 2);
    });
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_EQ(dialog.GetSelCamDataID(), -1);
    EXPECT_FALSE(HasFile(99887766));
}

} // namespace
} // namespace Quorvant
