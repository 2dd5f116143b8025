// The sheet information dialog over a copy of the default installation, driven through its
// controls with scripted answers of the chooser dialogs: the default texts, the choices and
// their cancels, a configuration that is not found, the material that is used up, and the
// sheet that OK leaves.
#include "sheet/tests/SheetTestInstallation.h"
#include "sheet/ui/tests/SheetUiSupport.h"

#include "expertlib/DefaultParamConfig.h"
#include "expertlib/ParamConfigLoader.h"
#include "sheet/SheetTaskText.h"
#include "sheet/ui/SheetInfoDlg.h"
#include "uilib/ui/QvMessageBox.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <optional>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the sheet dialog modally and, from a lambda that acts while it is open, reads its text
// controls and clicks its buttons. The fixture notes the library's default size and configuration
// before each test, so expected texts are read from the database rather than written out. Answers
// for the choosers sit in members that a test changes between clicks. After the dialog closes, a
// test checks the resulting sheet or counts the messages that the sink collected.
class SheetInfoDialog : public WindowTestOf<SheetTestInstallation> {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built installation.
        if (HasFatalFailure())
            return;
        m_dflSize = MatLibLoader::GetDflMatSize(MatLib());
        m_dflConfig = ParamConfigLoader::LoadDflParamConfig(ExpLib())->GetParamConfigID();
        // Both sizes get stock, so a test meets used-up material just when it sets the count to 0
        // itself. The default size's ID must be loaded before this.
        SetStock(m_dflSize, 3);
        SetStock(SizeID(), 2);
    }
    static void SetStock(int64_t sizeID, int count)
    {
        MatLib()->ExecuteModify("update matLib_matSizeInfo set availableNum = " + std::to_string(count) +
                                    " where id = " + std::to_string(sizeID) + ";",
                                0);
    }
    static std::string Text(wxWindow* dialog, int id) { return Control<wxTextCtrl>(dialog, id)->GetValue().utf8_string(); }
    // The three size texts as the dialog shows them.
    static std::vector<std::string> SizeTexts(wxWindow* dialog)
    {
        return {Text(dialog, SheetInfoDlg::MaterialID), Text(dialog, SheetInfoDlg::ThicknessID),
                Text(dialog, SheetInfoDlg::SizeID)};
    }
    std::vector<std::string> ExpectedSizeTexts(int64_t sizeID) const
    {
        // Items 0, 1 and 6 of the property are material, thickness and size, returned in the order
        // of SizeTexts so that the two vectors compare directly.
        DataProperty prop;
        EXPECT_EQ(MatLibLoader::GetMatSizeProp(MatLib(), sizeID, prop), 1);
        char thickness[32];
        // The thickness is compared as text with four decimals: 1.5 becomes "1.5000".
        std::snprintf(thickness, sizeof thickness, "%.4f", prop.GetItem(1).GetValue().ToDouble());
        return {prop.GetItem(0).GetValue().ToText(), thickness, prop.GetItem(6).GetValue().ToText()};
    }
    int Warnings(const std::string& code) const
    {
        // Counts the messages that contain the code anywhere in their text, so wording around it
        // does not matter.
        int n = 0;
        for (const MessageRequest& m : m_sink->Messages())
            n += m.text.find("Error Code: " + code) != std::string::npos ? 1 : 0;
        return n;
    }
    // Choosers that answer as the test says and count their calls.
    void Script(SheetInfoDlg& dialog)
    {
        // The lambdas read the members at each call, so one Script call serves a whole test even
        // when the answers change between clicks. They capture the fixture, which outlives the
        // test's dialog.
        dialog.SetChoosers(
            [this](wxWindow*, int64_t current) {
                m_preselected = current;
                return m_configAnswer;
            },
            [this](wxWindow*) { return m_sizeAnswer; });
    }

    int64_t m_dflSize = -1;
    int64_t m_dflConfig = -1;
    // Empty stands for a cancelled chooser, as does a null m_sizeAnswer.
    std::optional<int64_t> m_configAnswer;
    int64_t m_preselected = -1;
    IMaterialSizePtr m_sizeAnswer;
};

} // namespace

TEST_F(SheetInfoDialog, OpensWithTheDefaultsAndOkGivesTheirSheet)
{
    SheetInfoDlg dialog;
    SheetPtr sheet;
    EXPECT_EQ(RunModal(dialog, [&] {
                  EXPECT_EQ(Text(&dialog, SheetInfoDlg::NameID), SheetTaskText::TranslateString(16511));
                  EXPECT_EQ(SizeTexts(&dialog), ExpectedSizeTexts(m_dflSize));
                  const std::string config = Text(&dialog, SheetInfoDlg::ConfigID);
                  // rfind with position 0 matches at the start alone: the text must begin with the
                  // configuration's name and an opening bracket. What stands inside the brackets
                  // is left unchecked.
                  EXPECT_EQ(config.rfind(ParamConfigLoader::GetConfigName(ExpLib(), m_dflConfig) + "(", 0), 0u) << config;
                  EXPECT_EQ(config.back(), ')');
                  Click(&dialog, 1);
              }),
              wxID_OK);
    sheet = dialog.GetSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetName(), SheetTaskText::TranslateString(16511));
    EXPECT_EQ(sheet->GetMatSizeID(), m_dflSize);
    EXPECT_EQ(sheet->GetParamConfigID(), m_dflConfig);
    for (const std::string code : {"10231", "47124", SheetInfoDlg::WarnNoSize})
        EXPECT_EQ(Warnings(code), 0) << code;
}

TEST_F(SheetInfoDialog, ChoicesAndTheirCancels)
{
    SheetInfoDlg dialog;
    Script(dialog);
    EXPECT_EQ(RunModal(dialog, [&] {
                  const std::vector<std::string> before = SizeTexts(&dialog);
                  Click(&dialog, SheetInfoDlg::SelectSizeID); // cancelled
                  EXPECT_EQ(SizeTexts(&dialog), before);
                  EXPECT_EQ(dialog.GetMatSizeID(), m_dflSize);
                  m_sizeAnswer = MatLibLoader::LoadMatSize(MatLib(), SizeID());
                  Click(&dialog, SheetInfoDlg::SelectSizeID);
                  EXPECT_EQ(SizeTexts(&dialog), ExpectedSizeTexts(SizeID()));

                  const std::string config = Text(&dialog, SheetInfoDlg::ConfigID);
                  Click(&dialog, SheetInfoDlg::SelectConfigID); // cancelled
                  // The member starts at -1, so this also proves that the chooser was called.
                  EXPECT_EQ(m_preselected, m_dflConfig);
                  m_configAnswer = int64_t{4711}; // not in the library
                  Click(&dialog, SheetInfoDlg::SelectConfigID);
                  EXPECT_EQ(Warnings("47124"), 1);
                  EXPECT_EQ(Text(&dialog, SheetInfoDlg::ConfigID), config);
                  m_configAnswer = ConfigID();
                  Click(&dialog, SheetInfoDlg::SelectConfigID);
                  // Needs a seeded configuration whose text differs from the default's.
                  EXPECT_NE(Text(&dialog, SheetInfoDlg::ConfigID), config);

                  // ChangeValue sends no text event, so the name must reach the sheet without one.
                  Control<wxTextCtrl>(&dialog, SheetInfoDlg::NameID)->ChangeValue("Blech 7");
                  Click(&dialog, 1);
              }),
              wxID_OK);
    const SheetPtr sheet = dialog.GetSheet();
    EXPECT_EQ(sheet->GetName(), "Blech 7");
    EXPECT_EQ(sheet->GetMatSizeID(), SizeID());
    EXPECT_EQ(sheet->GetParamConfigID(), ConfigID());
}

TEST_F(SheetInfoDialog, UsedUpMaterialOrAMissingSizeKeepsTheDialogOpen)
{
    SetStock(m_dflSize, 0);
    ScopedMessageBoxAnswers answers({IDOK});
    SheetInfoDlg dialog;
    // The result 0 instead of wxID_OK shows that the click did not end the dialog.
    EXPECT_EQ(RunModal(dialog, [&] { Click(&dialog, 1); }), 0) << "still open";
    EXPECT_EQ(answers.AnsweredTexts(), (std::vector<std::string>{SheetTaskText::TranslateString(17615)}));

    // With its default size deleted, the second dialog has none to offer, and OK reports that
    // through the message sink.
    ASSERT_TRUE(MatLibWriter::DeleteMatSize(MatLib(), m_dflSize, 1));
    SheetInfoDlg missing;
    EXPECT_EQ(RunModal(missing, [&] { Click(&missing, 1); }), 0);
    EXPECT_EQ(Warnings(SheetInfoDlg::WarnNoSize), 1);
}

TEST_F(SheetInfoDialog, ARemovedDefaultConfigurationIsReportedAndLeavesItsTextEmpty)
{
    // SetUp read this ID while the row still existed.
    ExpLib()->ExecuteModify("delete from expLib_paramConfig where id = " + std::to_string(m_dflConfig) + ";", 0);
    SheetInfoDlg dialog;
    RunModal(dialog, [&] { EXPECT_EQ(Text(&dialog, SheetInfoDlg::ConfigID), ""); });
    EXPECT_EQ(Warnings("10231"), 1);
}

} // namespace Quorvant
