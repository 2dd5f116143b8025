// The machine pages under a display: the parameter boxes and their commits, the choice of a
// driver package, the tree, the machine list, the basic data page and the new-machine dialog.
#include "MacLibUiFixture.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "machinelib/DriverPackage.h"
#include "machinelib/DriverPackageKey.h"
#include "machinelib/MacItemLoader.h"
#include "machinelib/SampleMachine.h"
#include "machinelib/ui/MacInfoDlg.h"
#include "machinelib/ui/MacInfoPage.h"
#include "machinelib/ui/MacLibTree.h"
#include "machinelib/ui/MacListPage.h"
#include "machinelib/ui/MacParamPage.h"
#include "testsupport/TempDir.h"
#include "uilib/ui/CGridColumnTrait.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "testsupport/TempInstallation.h"
#include "testsupport/UiEvents.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/QvNumberEditBox.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/uiaction.h>
#include <wx/filedlg.h>

#include <fstream>
#include <functional>

namespace Quorvant {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// Gives each test its own temporary product folder, in which the machine library database is
// opened, and a work folder for driver packages. The helpers act as a user would: they type into a
// box and leave it, or press the driver button with the file dialog answered in advance.
class MachinePages : public MacLibUiTest {
protected:
    MachinePages() { QvFolderHelper::SetProductPath(m_install.Root()); }
    ~MachinePages() override
    {
        // The database is released while the product path is still set, and both temporary folders
        // outlive this body because members are destroyed after it.
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Builds parameters with known values for the tests to compare with: clamp width 50 and a
    // driver named "Old". The modified flag is cleared last, so a 1 seen later comes from what the
    // test did and not from this setup.
    static MachineParamPtr Param()
    {
        MachineItemPtr machine = SampleMachine::MakeReserved(DriverDataPtr(new DriverData));
        MachineParamPtr param = machine->GetMacParam();
        param->GetClampParam()->SetClampWidth(50);
        param->GetDriverData()->SetDriName("Old");
        param->SetModified(0);
        return param;
    }

    // Types the text into the box and leaves it.
    static void TypeAndLeave(QvNumberEditBox* box, const wxString& text)
    {
        // ChangeValue sends no text event, so whatever the page stores afterwards is the work of
        // the focus loss below. That event is handed straight to the box's handler; the real focus
        // does not move, and the result does not depend on the window manager.
        box->ChangeValue(text);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, box->GetId());
        leave.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(leave);
    }

    // Packs a driver folder into a .QVDri file and returns its path. With version "3.5" and the
    // defaults the page accepts the package; another version, a missing module or a foreign key
    // each produces one particular refusal. The file's name without its extension is what the page
    // later shows as the driver's name.
    fs::path Package(const std::string& name, const std::string& version, bool withModule = true,
                     const std::string& key = DriverPackageKey::Get())
    {
        const fs::path folder = m_work / (name + "-src");
        fs::create_directories(folder);
        std::ofstream(folder / "version.txt") << version;
        if (withModule)
            std::ofstream(folder / "DriFacade.py") << "class DriFacade:\n    pass\n";
        const fs::path file = m_work / (name + ".QVDri");
        std::string error;
        EXPECT_TRUE(DriverPackage::Pack(folder, file, key, error)) << error;
        return file;
    }

    // Selects a driver package as the user does, the file dialog answered with the file
    // (nothing: Cancel).
    static void SelectDriver(MacParamPage* page, const std::optional<fs::path>& file)
    {
        // The answer has to be in place before the button runs, because the file dialog is opened
        // inside OnSelectDriver.
        ScopedFileDialogAnswers files({file ? std::optional<std::string>(file->string()) : std::nullopt});
        page->OnSelectDriver();
        const std::vector<AnsweredFileDialog> dialogs = files.AnsweredDialogs();
        // Exactly one dialog is expected, for Cancel as well. The assertion also guards the two
        // reads of the first entry that follow.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].wildcard, "Driver Files (*.QVDri)|*.QVDri;*.qvdri;*.QVDRI");
        EXPECT_EQ(dialogs[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    }

    TempInstallation m_install;
    TempDir m_work;
};

// Follows one set of parameters through the page's commit rules: unchanged text, the clamp
// tolerance, an emptied box, over-travel, the check box and the commit of the whole page. The flag
// is put back to 0 between steps where an earlier step has set it, since otherwise a later 1 would
// prove nothing.
TEST_F(MachinePages, ParameterBoxesCommitByTheirRules)
{
    auto* page = Host(new MacParamPage);
    MachineParamPtr param = Param();
    page->DisplayMacParam(param);
    QvNumberEditBox* tableX = page->GetNumberBox(1077);
    QvNumberEditBox* width = page->GetNumberBox(1096);
    ASSERT_TRUE(tableX && width);
    EXPECT_EQ(tableX->GetValue(), "3000.0000");
    // A table size cannot be negative but an over-travel limit can, as the sample's -10 shows, so
    // the two boxes differ in whether they take a minus sign.
    EXPECT_FALSE(tableX->GetAllowNegative());
    EXPECT_TRUE(page->GetNumberBox(1091)->GetAllowNegative());
    EXPECT_EQ(page->GetNumberBox(1091)->GetValue(), "-10.0000");

    TypeAndLeave(tableX, "3000.0000");
    EXPECT_EQ(param->IsModified(), 0);
    // 50.00005 is only 0.00005 away from the stored 50, inside the clamp tolerance of 0.0001, so
    // neither the value nor the flag changes. The 50.001 typed next is 0.001 away and is stored.
    TypeAndLeave(width, "50.00005");
    EXPECT_EQ(param->GetClampParam()->GetClampWidth(), 50);
    EXPECT_EQ(param->IsModified(), 0);
    TypeAndLeave(width, "50.001");
    EXPECT_EQ(param->GetClampParam()->GetClampWidth(), 50.001);
    EXPECT_EQ(param->IsModified(), 1);
    EXPECT_EQ(param->GetClampParam()->IsModified(), 1); // as it was: only the parameters' flag is set

    // An emptied box shows its value again and stores nothing.
    param->SetModified(0);
    TypeAndLeave(tableX, "");
    EXPECT_EQ(param->GetMacTable()->GetTableSizeX(), 3000);
    EXPECT_EQ(tableX->GetValue(), "3000.0000");
    EXPECT_EQ(param->IsModified(), 0);

    // The flag is still 0 after the emptied box, so the 1 checked below comes from this
    // over-travel value alone.
    TypeAndLeave(page->GetNumberBox(1094), "1600");
    EXPECT_EQ(param->GetOverTravel()->GetMaxOTY(), 1600);
    EXPECT_EQ(param->IsModified(), 1);

    // The check box toggles the flag both ways.
    auto* check = static_cast<wxCheckBox*>(page->GetDlgItem(1125));
    for (bool state : {true, false}) {
        param->SetModified(0);
        // SetValue changes the check mark without sending an event, so the click is built by hand
        // and carries the new state as its integer.
        check->SetValue(state);
        wxCommandEvent click(wxEVT_CHECKBOX, 1125);
        click.SetInt(state ? 1 : 0);
        click.SetEventObject(check);
        check->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(param->GetClampParam()->GetIsHaveClamp(), state);
        EXPECT_EQ(param->IsModified(), 1);
    }

    // The postfix and an open box reach the parameters when the page commits.
    param->SetModified(0);
    // Neither control loses the focus here. Both texts can reach the parameters only through
    // CommitEdits, which must read the boxes as well as the postfix.
    static_cast<wxTextCtrl*>(page->GetDlgItem(1102))->ChangeValue("tap");
    page->GetNumberBox(1078)->ChangeValue("1400");
    page->CommitEdits();
    EXPECT_EQ(param->GetNCPostfix(), "tap");
    EXPECT_EQ(param->GetMacTable()->GetTableSizeY(), 1400);
    EXPECT_EQ(param->IsModified(), 1);
}

// The NC encoding drop-down lists UTF-8, code page 936 and the single-byte code pages; a key
// press on it chooses the next one and marks the parameters changed. A stored code page that
// the system does not offer stays shown as it is.
TEST_F(MachinePages, TheNCEncodingIsChosenFromItsDropDown)
{
    auto* page = Host(new MacParamPage);
    MachineParamPtr param = Param();
    param->SetNCCodePage(NCEncoding::Utf8);
    page->DisplayMacParam(param);
    auto* choice = dynamic_cast<wxChoice*>(page->GetDlgItem(1103));
    ASSERT_TRUE(choice);
    // How many code pages are offered depends on the system, so only a minimum is checked. The
    // first two entries have fixed places, while 1252 is looked up by its text.
    ASSERT_GE(choice->GetCount(), 3u);
    EXPECT_EQ(choice->GetString(0), "UTF-8");
    EXPECT_EQ(choice->GetString(1), "Code page 936 (Chinese, GBK)");
    EXPECT_NE(choice->FindString("Code page 1252 (Western European)"), wxNOT_FOUND);
    EXPECT_EQ(choice->GetSelection(), 0);

    // The simulator sends a real key press, which goes to whichever window has the focus. The
    // drop-down therefore needs the focus first, and time for it to arrive.
    choice->SetFocus();
    Settle();
    wxUIActionSimulator keys;
    keys.Char(WXK_DOWN);
    // The key press comes back through the event queue, so the selection is only worth checking
    // once the events have been handled.
    DrainEvents(std::chrono::milliseconds(500));
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(param->GetNCCodePage(), NCEncoding::Chinese);
    EXPECT_EQ(param->IsModified(), 1);

    param->SetNCCodePage(28591);
    page->DisplayMacParam(param);
    EXPECT_EQ(choice->GetStringSelection(), "Code page 28591");
}

// Leaving a box without typing can still change the stored value, because the box holds only four
// decimals. A table size of 1234.56789 is shown as 1234.5679, and that is what gets stored. A
// clamp width of 50.00004 is shown as 50.0000, but the difference of 0.00004 lies within the
// tolerance, so the finer value survives.
TEST_F(MachinePages, LeavingABoxStoresTheFourDecimalsShownExceptWithinTheClampTolerance)
{
    auto* page = Host(new MacParamPage);
    MachineParamPtr param = Param();
    param->GetMacTable()->SetTableSizeX(1234.56789);
    param->GetClampParam()->SetClampWidth(50.00004);
    param->SetModified(0);
    page->DisplayMacParam(param);
    QvNumberEditBox* tableX = page->GetNumberBox(1077);
    QvNumberEditBox* width = page->GetNumberBox(1096);
    ASSERT_TRUE(tableX && width);
    EXPECT_EQ(width->GetValue(), "50.0000");
    // The clamp box is left before the table box because both report through the same flag: once
    // the table size is stored, a flag of 0 could no longer be shown.
    TypeAndLeave(width, width->GetValue());
    EXPECT_EQ(param->GetClampParam()->GetClampWidth(), 50.00004);
    EXPECT_EQ(param->IsModified(), 0);

    EXPECT_EQ(tableX->GetValue(), "1234.5679");
    TypeAndLeave(tableX, tableX->GetValue());
    EXPECT_EQ(param->GetMacTable()->GetTableSizeX(), 1234.5679);
    EXPECT_EQ(param->IsModified(), 1);
}

// Offers the page one unsuitable file after another and checks that each brings up a single
// message and leaves the old driver in place. Only at the end is a good package chosen, since that
// replaces the driver the earlier checks compare with.
TEST_F(MachinePages, ADriverPackageIsTakenOnlyForVersion35AndAFaultyOneIsToldWhatIsWrong)
{
    auto* page = Host(new MacParamPage);
    MachineParamPtr param = Param();
    page->DisplayMacParam(param);
    // The pointer itself is kept, so the comparisons below notice a replaced driver object even if
    // its contents were the same.
    DriverDataPtr old = param->GetDriverData();
    auto* driverName = static_cast<wxTextCtrl*>(page->GetDlgItem(1101));
    EXPECT_EQ(driverName->GetValue(), "Old");

    {
        // The message box waits for an answer, so one must be ready before the package is
        // selected, or the test would hang.
        ScopedMessageBoxAnswers answers({IDOK});
        SelectDriver(page, Package("Older", "3.4\n"));
        EXPECT_EQ(answers.AnsweredTexts(),
                  (std::vector<std::string>{"The driver version is not supported by current application."}));
    }
    EXPECT_EQ(param->GetDriverData(), old);
    EXPECT_EQ(param->IsModified(), 0);

    // Each fault of a package is told as what it is.
    const fs::path cut = Package("Cut", "3.5\n");
    // Dropping the last five bytes leaves a file that was packed with the right key but is
    // incomplete, which separates this case from the foreign key.
    fs::resize_file(cut, fs::file_size(cut) - 5);
    const std::pair<fs::path, std::string> faults[] = {
        {Package("Foreign", "3.5\n", true, "0BADBEEF"), " cannot be deciphered: it was made with another key, or it is damaged."},
        {cut, " is incomplete or damaged and cannot be unpacked."},
        {Package("NoModule", "3.5\n", false), " holds no driver module (DriFacade)."},
    };
    for (const auto& [file, text] : faults) {
        ScopedMessageBoxAnswers answers({IDOK});
        SelectDriver(page, file);
        EXPECT_EQ(answers.AnsweredTexts(), (std::vector<std::string>{"The driver package " + file.string() + text}));
        EXPECT_EQ(param->GetDriverData(), old);
    }

    // A missing file and a folder in place of a file both count as unreadable and get the same
    // message.
    for (const fs::path& bad : {m_work / "missing.QVDri", m_work.Path()}) {
        ScopedMessageBoxAnswers answers({IDOK});
        SelectDriver(page, bad);
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_EQ(answers.AnsweredTexts()[0], "The driver file " + bad.string() + " cannot be read, or is larger than 4 MB.");
        EXPECT_EQ(param->GetDriverData(), old);
    }
    {
        const fs::path big = m_work / "Big.QVDri";
        // One byte above the limit is the smallest file that is too large, so this also pins down
        // where the limit lies.
        std::ofstream(big, std::ios::binary) << std::string(DriverPackage::MaxFileSize + 1, 'x');
        ScopedMessageBoxAnswers answers({IDOK});
        SelectDriver(page, big);
        EXPECT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_EQ(param->GetDriverData(), old);
    }

    // Cancel needs no prepared message box answer, because nothing is reported and the driver
    // stays.
    SelectDriver(page, std::nullopt);
    EXPECT_EQ(param->GetDriverData(), old);

    // The version file ends with a line break, so "3.5" is recognised although the file holds one
    // character more.
    SelectDriver(page, Package("Sample", "3.5\n"));
    ASSERT_NE(param->GetDriverData(), old);
    EXPECT_EQ(param->GetDriverData()->GetDriName(), "Sample");
    EXPECT_EQ(driverName->GetValue(), "Sample");
    EXPECT_EQ(param->IsModified(), 1);
}

// Builds a root with three machines numbered 100 to 102, each with its parameter, condition and
// configuration child, and checks how the tree shows them. The root's label is the tree's own
// "Machine List", not the name stored in the node.
TEST_F(MachinePages, TheTreeShowsEachMachineWithItsThreeChildren)
{
    auto root = MachineLibNodePtr(new MachineLibNode("stored root name", MACLIB_NODE_ROOT, -1));
    root->SetSubNodeList(MachineLibNodeListPtr(new MachineLibNodeList));
    for (int m = 0; m < 3; ++m) {
        auto machine = MachineLibNodePtr(new MachineLibNode("M" + std::to_string(m), MACLIB_NODE_MACHINE, 100 + m));
        machine->SetSubNodeList(MachineLibNodeListPtr(new MachineLibNodeList));
        // The children carry the same data id as their machine; their kind is what tells them
        // apart, and it also decides the image each one gets.
        for (auto kind : {MACLIB_NODE_MAC_PARAM, MACLIB_NODE_MAC_COND, MACLIB_NODE_NC_CONFIG})
            machine->GetSubNodeList()->push_back(MachineLibNodePtr(new MachineLibNode("child", kind, 100 + m)));
        root->GetSubNodeList()->push_back(machine);
    }
    auto* tree = new MacLibTree(m_frame, wxID_ANY);
    tree->SetSize(m_frame->GetClientSize());
    tree->Init(root);
    ASSERT_TRUE(tree->GetImageList());
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 5);

    const wxTreeItemId rootItem = tree->GetRootItem();
    EXPECT_EQ(tree->GetItemText(rootItem), "Machine List");
    EXPECT_EQ(tree->GetItemImage(rootItem), 0);
    EXPECT_TRUE(tree->IsExpanded(rootItem));
    EXPECT_EQ(tree->GetChildrenCount(rootItem, false), 3u);
    wxTreeItemIdValue cookie;
    int m = 0;
    for (wxTreeItemId machine = tree->GetFirstChild(rootItem, cookie); machine.IsOk();
         machine = tree->GetNextChild(rootItem, cookie), ++m) {
        EXPECT_EQ(tree->GetItemImage(machine), 1);
        EXPECT_FALSE(tree->IsExpanded(machine));
        EXPECT_EQ(tree->GetNode(machine)->GetDataID(), 100 + m);
        std::vector<int> images;
        // The inner loop has a cookie of its own. Sharing the outer one would lose the place among
        // the machines.
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = tree->GetFirstChild(machine, inner); child.IsOk(); child = tree->GetNextChild(machine, inner))
            images.push_back(tree->GetItemImage(child));
        EXPECT_EQ(images, (std::vector<int>{2, 3, 4}));
    }
    // The tree's copies stay when the caller's nodes go.
    const wxTreeItemId added = tree->AppendExpLibItemNode(rootItem, MachineLibNodePtr(new MachineLibNode("New", MACLIB_NODE_MACHINE, 7)));
    // The caller's nodes are let go before the tree is asked for its own, so an answer that leaned
    // on them would show up here.
    root.reset();
    EXPECT_EQ(tree->GetNode(added)->GetNodeName(), "New");
    EXPECT_EQ(tree->GetNode(rootItem)->GetMacLibNodeType(), MACLIB_NODE_ROOT);
}

TEST_F(MachinePages, TheListAndTheBasicDataPage)
{
    // The database has to be set up before a connection is asked for; an empty result means that
    // no error was reported.
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    auto conn = DataBaseMgr::GetInstance()->GetMacLibDBConnect();
    std::vector<DataProperty> rows;
    MacItemLoader::GetMacItemPropList(conn, rows, 0, 0);
    auto* list = Host(new MacListPage);
    list->DisplayMacList(rows);
    ASSERT_EQ(list->GetGrid()->GetItemCount(), 2);
    EXPECT_EQ(list->GetGrid()->GetItemText(1, 1), "2");
    EXPECT_EQ(list->GetGrid()->GetItemText(1, 2), "Sample Machine");
    EXPECT_EQ(list->GetGrid()->GetItemText(1, 4).length(), 19u);
    // The count of six includes the hidden label column 0, which is why the loop below starts at
    // 1.
    EXPECT_EQ(list->GetGrid()->GetColumnCount(), 6);
    for (int column = 1; column < 6; ++column)
        EXPECT_FALSE(list->GetGrid()->GetColumnTrait(column)->IsEditable()) << column;
    list->DisplayMacList({});
    EXPECT_EQ(list->GetGrid()->GetItemCount(), 0);

    MachineItemPtr machine = MacItemLoader::LoadMacItem(conn, MacItemLoader::GetVisibleMacList(conn)->at(0));
    auto* info = Host(new MacInfoPage);
    info->DisplayMac(machine);
    auto* name = static_cast<wxTextCtrl*>(info->GetDlgItem(1097));
    EXPECT_EQ(name->GetValue(), "Sample Machine");
    // Committing a page nobody typed into must leave the machine unmodified. It is checked before
    // the rename, which sets the flag.
    info->CommitEdits();
    EXPECT_EQ(machine->IsModified(), 0);
    name->ChangeValue("Renamed");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, 1097);
    leave.SetEventObject(name);
    name->GetEventHandler()->ProcessEvent(leave);
    EXPECT_EQ(machine->GetName(), "Renamed");
    EXPECT_EQ(machine->IsModified(), 1);
    // The time is changed behind the page's back, so the box can show it only if UpdateModifyDate
    // reads the machine again. The expected text comes from the same formatter, which keeps the
    // check independent of the time zone.
    machine->SetModifyTime(0);
    info->UpdateModifyDate();
    EXPECT_EQ(static_cast<wxTextCtrl*>(info->GetDlgItem(1053))->GetValue().utf8_string(), DateHelper::GetStrFromTimeStamp(0));
}

// Runs the same check on the name box and the comment box, with a function for each that reads the
// matching field. Every round gets a new machine and page, so a flag set by one box cannot hide a
// mistake in the other.
TEST_F(MachinePages, TheBasicDataBoxesCommitOnFocusLossOnlyWhenChanged)
{
    const struct {
        int box;
        std::function<std::string(const MachineItem&)> read;
    } boxes[] = {
        {1097, [](const MachineItem& m) { return m.GetName(); }},
        {1046, [](const MachineItem& m) { return m.GetComment(); }},
    };
    for (const auto& b : boxes) {
        MachineItemPtr machine(new MachineItem("Laser", "old comment"));
        machine->SetModified(0);
        auto* info = Host(new MacInfoPage);
        info->DisplayMac(machine);
        auto* text = static_cast<wxTextCtrl*>(info->GetDlgItem(b.box));
        ASSERT_TRUE(text) << b.box;
        const std::string shown = b.read(*machine);
        EXPECT_EQ(text->GetValue().utf8_string(), shown) << b.box;
        // The unchanged text must come first: it has to leave the flag at 0, and after the second
        // text the flag stays 1. The second text holds an umlaut and quotes, so it also shows that
        // the UTF-8 conversion works in both directions.
        for (const std::string& typed : {shown, std::string("Änderung 'x'")}) {
            text->ChangeValue(wxString::FromUTF8(typed));
            wxFocusEvent leave(wxEVT_KILL_FOCUS, b.box);
            leave.SetEventObject(text);
            text->GetEventHandler()->ProcessEvent(leave);
            EXPECT_EQ(b.read(*machine), typed) << b.box;
            EXPECT_EQ(machine->IsModified(), typed == shown ? 0 : 1) << b.box << " " << typed;
        }
    }
}

// Makes a machine through the dialog and compares it with the reserved one it is cloned from. Ids
// must be new at each level checked, while the list size and the driver data must match. The
// second half takes the reserved machine away and expects a refusal.
TEST_F(MachinePages, ANewMachineIsACloneOfTheReservedOne)
{
    ASSERT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
    auto conn = DataBaseMgr::GetInstance()->GetMacLibDBConnect();
    MachineItemPtr reserved = MacItemLoader::LoadMacItem(conn, MacItemLoader::GetReserverdMacItem(conn));
    ASSERT_TRUE(reserved);

    auto* dialog = new MacInfoDlg(m_frame);
    // The dialog is shown without a modal loop, so the test can go on to fill in the boxes and
    // press OK (id 1) itself.
    dialog->Show();
    EXPECT_EQ(static_cast<wxTextCtrl*>(dialog->GetDlgItem(1054))->GetValue(), "New Machine");
    static_cast<wxTextCtrl*>(dialog->GetDlgItem(1057))->ChangeValue("made in the test");
    Press(dialog, 1);
    MachineItemPtr made = dialog->GetMacItem();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), "New Machine");
    EXPECT_EQ(made->GetComment(), "made in the test");
    // These two flags must differ from a plain copy: the new machine is an ordinary, visible one
    // although its source is reserved.
    EXPECT_EQ(made->IsReserved(), 0);
    EXPECT_EQ(made->IsVisible(), 1);
    EXPECT_NE(made->GetID(), reserved->GetID());
    EXPECT_NE(made->GetMacParam()->GetID(), reserved->GetMacParam()->GetID());
    EXPECT_NE(made->GetCondTypeList()->at(0)->GetID(), reserved->GetCondTypeList()->at(0)->GetID());
    EXPECT_EQ(made->GetNCConfigTypeList()->size(), reserved->GetNCConfigTypeList()->size());
    EXPECT_EQ(made->GetMacParam()->GetDriverData()->GetDriData(), reserved->GetMacParam()->GetDriverData()->GetDriData());
    // Both times may fall in the same second, so equal values are accepted.
    EXPECT_LE(made->GetCreateTime(), made->GetModifyTime());
    dialog->Destroy();

    // A library without a reserved machine: a warning, the dialog stays, no machine.
    conn->ExecuteModify("delete from macLib_macItem where isReserved = 1;", 1);
    auto* refused = new MacInfoDlg(m_frame);
    refused->Show();
    Press(refused, 1);
    EXPECT_FALSE(refused->GetMacItem());
    EXPECT_TRUE(refused->IsShown());
    int warnings = 0;
    // The sink has been collecting since the test began, so a count of 1 also shows that the
    // successful creation gave no such warning.
    for (const auto& message : m_sink->Messages())
        warnings += message.text == DebugWarner::Text(MacInfoDlg::NoReservedMachineCode);
    EXPECT_EQ(warnings, 1);
    refused->Destroy();
}

} // namespace
} // namespace Quorvant
