// The options sheet, driven through its controls: OK writes the file and the program-wide
// options, Cancel and a value that does not fit change nothing; the labels follow the language.
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"
#include "options/ui/QVOptionSheet.h"

#include "testsupport/TempDir.h"
#include "uilib/ApplicationCore.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/tests/TranslationFixture.h"
#include "uilib/ui/tests/UiTestSupport.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ui/tests/AssertsFail.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontenum.h>
#include <wx/fontpicker.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>

namespace Quorvant {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, so two results can be compared byte for byte. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own core, folder and option set, and works on a sheet whose file lies in that
// folder. A test that destroys its last sheet itself must set m_sheet to null.
class OptionSheet : public testing::Test {
protected:
    static void SetUpTestSuite() { Testing::FailOnWxAsserts(); }
    void TearDown() override
    {
        // Reached also when an ASSERT ended the test early. Destroy does not delete a top-level
        // window at once but queues it, hence the Settle afterwards.
        if (m_sheet)
            m_sheet->Destroy();
        Testing::Settle(50);
    }

    QVOptionSheet* Open()
    {
        // The controls take their values here, so options and translations must be set up before
        // the call. A previous sheet is not destroyed, just forgotten, so the test has to destroy
        // it first.
        m_sheet = new QVOptionSheet(nullptr, File());
        EXPECT_TRUE(Testing::ShowAndWait(m_sheet));
        return m_sheet;
    }
    template <class T>
    T* Control(const char* name)
    {
        // The cast checks the kind of control as well as its name. A miss is recorded as a failure
        // but still returns null, so a caller that goes on to use the pointer may want an ASSERT.
        auto* control = dynamic_cast<T*>(wxWindow::FindWindowByName(name, m_sheet));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Press(int id)
    {
        wxWindow* button = m_sheet->FindWindow(id);
        ASSERT_NE(button, nullptr);
        // The event is processed before ProcessEvent returns, and as a command event it climbs
        // from the button to the dialog, where OnOk is bound. Results can be checked right after
        // Press.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    fs::path File() const { return m_dir.Path() / "UserOption.xml"; }
    // The text in front of a value's control.
    std::string Label(const char* name)
    {
        // Relies on Build adding each label to the grid directly before its control. Failures come
        // back as text, so the comparison in the test prints what was missing.
        wxWindow* control = wxWindow::FindWindowByName(name, m_sheet);
        wxSizer* grid = control ? control->GetContainingSizer() : nullptr;
        if (!grid)
            return "no control " + std::string(name);
        wxWindow* before = nullptr;
        for (wxSizerItem* item : grid->GetChildren()) {
            if (item->GetWindow() == control)
                break;
            before = item->GetWindow();
        }
        auto* label = dynamic_cast<wxStaticText*>(before);
        return label ? label->GetLabel().utf8_string() : "no label before " + std::string(name);
    }

    // m_coreScope holds a pointer to m_core, so it must be declared after it and is destroyed
    // before it.
    ApplicationCore m_core;
    ScopedApplicationCore m_coreScope{&m_core};
    Testing::TempDir m_dir;
    // The sheet reads and changes the program-wide options, so each test starts from a fresh set
    // with default values.
    ScopedOptionInfo m_options{boost::make_shared<QVOptionInfo>()};
    QVOptionSheet* m_sheet = nullptr;
};

TEST_F(OptionSheet, OkWritesTheFileAndTheProgramWideOptions)
{
    // Another library's group in the same file survives.
    std::ofstream(File()) << "<UserOption Version=\"1\"><TplEditParam GridSpaceX=\"7\"/></UserOption>";
    // Taken before the sheet opens, to check at the end that OK updates this group in place and
    // does not put another in its stead.
    const boost::shared_ptr<DisplayParam> held = QVOptionInfo::GetInstance()->GetDisplayParam();
    // An on/off value that is neither 0 nor 1 comes back as it was when left alone.
    QVOptionInfo::GetInstance()->GetDisplayParam()->IsShowCorner(2);
    Open();
    // On/off values are check boxes; a font this machine lacks shows as one it has.
    auto* showLead = Control<wxCheckBox>("DisplayParam.ShowLead");
    ASSERT_NE(showLead, nullptr);
    EXPECT_TRUE(showLead->GetValue());
    showLead->SetValue(false);
    ASSERT_NE(Control<wxCheckBox>("DisplayParam.ShowCorner"), nullptr);
    EXPECT_TRUE(Control<wxCheckBox>("DisplayParam.ShowCorner")->GetValue());
    const wxFont shownFont = Control<wxFontPickerCtrl>("DisplayParam.PartNoFont")->GetSelectedFont();
    EXPECT_TRUE(shownFont.IsOk());
    EXPECT_TRUE(wxFontEnumerator::IsValidFacename(shownFont.GetFaceName())) << shownFont.GetFaceName();
    Control<wxColourPickerCtrl>("DisplayParam.LimitColor")->SetColour(wxColour(1, 2, 3));
    // ChangeValue sends no text event, so this relies on the editor reading the control when OK is
    // pressed.
    Control<wxTextCtrl>("ProductParam.BackupInterval")->ChangeValue("14");
    Control<wxTextCtrl>("SheetEditParam.SmoothRate")->ChangeValue("0.25");
    auto* language = Control<wxChoice>("ProductParam.Language");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->GetCount(), static_cast<unsigned>(MultiLanguageMgr::GetAllSupportedLangs().size()));
    // Kept in a local so that begin and find refer to one container. The choice is expected to
    // list the languages in that container's order: the third one has distance 2 and so index 2.
    const auto langs = MultiLanguageMgr::GetAllSupportedLangs();
    language->SetSelection(static_cast<int>(std::distance(langs.begin(), langs.find(LANG_GERMAN))));
    // Length units by their symbols.
    auto* unit = Control<wxChoice>("ProductParam.LengthUnit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetStringSelection(), "mm");
    unit->SetStringSelection("in");
    Press(wxID_OK);
    EXPECT_FALSE(m_sheet->IsShown());

    // Read back from disk, so the loop holds the file and the options in memory to the same
    // expectations.
    const auto saved = QVOptionLoader::LoadQVOption(File(), 1);
    for (const QVOptionInfoPtr& o : {saved, QVOptionInfo::GetInstance()}) {
        EXPECT_EQ(o->GetDisplayParam()->GetLimitColor(), RGB(1, 2, 3));
        EXPECT_EQ(o->GetProductParam()->GetBackupInterval(), 14);
        EXPECT_EQ(o->GetSheetEditParam()->GetSmoothRate(), 0.25);
        EXPECT_EQ(o->GetProductParam()->GetLanguage(), LANG_GERMAN);
        EXPECT_EQ(o->GetDisplayParam()->IsShowLead(), 0);
        EXPECT_EQ(o->GetProductParam()->GetLengthUnit(), 0) << "inch";
        // Changing the length unit must not carry over to the separate import unit.
        EXPECT_EQ(o->GetImpExpConfig()->GetImportUnit(), 1) << "left alone";
        // The check box can show just on or off; writing its state back untouched would have
        // turned the 2 into 1.
        EXPECT_EQ(o->GetDisplayParam()->IsShowCorner(), 2);
        // Values left alone come back exactly.
        EXPECT_EQ(o->GetImpExpConfig()->GetConnectTolerance(), 0.01);
        EXPECT_EQ(o->GetImpExpConfig()->GetDftLabelTplID(), -1);
        // Holds even on a machine without Arial, where the picker shows a substitute that must not
        // be saved.
        EXPECT_EQ(o->GetDisplayParam()->GetPartNoFont()->GetFontName(), "Arial");
        EXPECT_EQ(o->GetDisplayParam()->GetPartNoFont()->GetFontSize(), 100);
        EXPECT_EQ(o->GetDisplayParam()->GetPartNoFont()->GetFontColor(), RGB(0, 0, 255));
    }
    EXPECT_EQ(held->GetLimitColor(), RGB(1, 2, 3)) << "the groups callers hold show the new values";
    EXPECT_NE(ReadAll(File()).find("<TplEditParam GridSpaceX=\"7\"/>"), std::string::npos);
}

TEST_F(OptionSheet, CancelAndUnfitValuesChangeNothing)
{
    // Gives the file a known content first, so that any write by the sheet would show up as a
    // difference.
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(QVOptionInfo::GetInstance(), File()));
    const std::string bytes = ReadAll(File());

    Open();
    Control<wxColourPickerCtrl>("DisplayParam.LimitColor")->SetColour(wxColour(1, 2, 3));
    Press(wxID_CANCEL);
    Testing::Settle(50);
    EXPECT_EQ(ReadAll(File()), bytes);
    EXPECT_EQ(QVOptionInfo::GetInstance()->GetDisplayParam()->GetLimitColor(), RGB(255, 0, 0));
    // Open replaces m_sheet, so this one has to be destroyed before the loop opens the next.
    m_sheet->Destroy();

    // The first text is a whole number beyond the 32-bit limit of 2147483647, the second is not
    // whole; neither fits the integer field.
    for (const char* text : {"99999999999", "1.5"}) {
        SCOPED_TRACE(text);
        Open();
        Control<wxTextCtrl>("ProductParam.BackupInterval")->ChangeValue(text);
        // A valid change beside the bad one: it must not be taken over on its own.
        Control<wxColourPickerCtrl>("DisplayParam.LimitColor")->SetColour(wxColour(1, 2, 3));
        // Must stand before Press, because the message box comes up while the OK event is being
        // handled.
        ScopedMessageBoxAnswers answers({IDOK});
        Press(wxID_OK);
        // An ASSERT, since the next line reads the first element.
        ASSERT_EQ(answers.AnsweredTexts().size(), 1u);
        EXPECT_NE(answers.AnsweredTexts()[0].find("Backup Interval"), std::string::npos);
        EXPECT_TRUE(m_sheet->IsShown()) << "the sheet stays open";
        EXPECT_EQ(ReadAll(File()), bytes);
        EXPECT_EQ(QVOptionInfo::GetInstance()->GetDisplayParam()->GetLimitColor(), RGB(255, 0, 0));
        m_sheet->Destroy();
    }
    // The loop destroyed the last sheet, and TearDown would otherwise destroy it again.
    m_sheet = nullptr;
}

TEST_F(OptionSheet, TheLabelsFollowTheLanguage)
{
    const struct {
        const char* control;
        int id;
        const char* english;
        const char* german;
    } fields[] = {{"ProductParam.BackupInterval", 19024, "Backup Interval", "Sicherungsintervall"},
                  {"DisplayParam.LimitColor", 19048, "Limit Color", "Farbe der Grenze"},
                  {"SheetEditParam.SmoothRate", 19095, "Smooth Rate", "Glättungsrate"}};
    // No translation is set up yet, so the labels come from the English column of the sheet's
    // table.
    Open();
    for (const auto& field : fields)
        EXPECT_EQ(Label(field.control), field.english);
    // Labels are looked up once, while the sheet is built, so the German ones need a new sheet.
    m_sheet->Destroy();

    // Starts with the refusal message; the loop adds the labels under the ids that the sheet's
    // table uses.
    std::map<int, std::pair<std::string, std::string>> ids{
        {19230, {"The value of %s is not valid.", "Der Wert von %s ist ungültig."}}};
    for (const auto& field : fields)
        ids[field.id] = {field.english, field.german};
    // Has to exist before Open, which looks up the labels, and last until Press, since Apply looks
    // up the message and the label anew.
    Testing::GermanTexts german({}, ids);
    ASSERT_TRUE(german.Ok());
    Open();
    for (const auto& field : fields)
        EXPECT_EQ(Label(field.control), field.german);
    // The refusal names the value as its label does.
    Control<wxTextCtrl>("ProductParam.BackupInterval")->ChangeValue("1.5");
    ScopedMessageBoxAnswers answers({IDOK});
    Press(wxID_OK);
    // Comparing the whole list also checks that a single message appeared.
    EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"Der Wert von Sicherungsintervall ist ungültig."});
    m_sheet->Destroy();
    m_sheet = nullptr;
}

} // namespace
} // namespace Quorvant
