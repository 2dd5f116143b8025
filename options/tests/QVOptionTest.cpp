// The options file: round trip, defaults for what is missing, and a broken file that keeps
// its bytes and falls back to the defaults with a warning.
#include "options/OptionDefaults.h"
#include "options/QVOptionInfo.h"
#include "options/QVOptionLoader.h"
#include "options/QVOptionWriter.h"

#include "testsupport/GermanLocale.h"
#include "testsupport/EventLogCapture.h"
#include "testsupport/TempDir.h"
#include "utility/MessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

// Binary mode keeps line ends as they stand on disk, so the tests can compare files byte for byte.
// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& text)
{
    // An existing file is replaced. The stream is a temporary that closes at the end of this
    // statement, so the text is in the file before the caller's next line loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// Where a literal stands instead of a constant (0.01, 5000u, 96), it pins the number itself, so
// changing that default means changing this check too. An ASSERT that fails here returns only from
// this helper, and the calling test runs on. Tests that change one value on purpose set it back
// before they call this.
void ExpectDefaults(const QVOptionInfo& o)
{
    using namespace OptionDefaults;
    EXPECT_EQ(o.GetProductParam()->GetLengthUnit(), kUnitMillimetre);
    EXPECT_EQ(o.GetProductParam()->IsShowAllLibItem(), 0);
    const auto d = o.GetDisplayParam();
    EXPECT_EQ(d->GetPatColor(), kPatColor);
    EXPECT_EQ(d->GetActivePatColor(), kActivePatColor);
    EXPECT_EQ(d->GetSelectPatColor(), kSelectPatColor);
    EXPECT_EQ(d->GetCtrlPtColor(), kCtrlPtColor);
    const auto i = o.GetImpExpConfig();
    EXPECT_EQ(i->GetImportUnit(), kUnitMillimetre);
    EXPECT_EQ(i->GetConnectTolerance(), 0.01);
    EXPECT_EQ(i->GetMergeLimit(), 5000u);
    EXPECT_EQ(i->GetMergeDistance(), 0.001);
    EXPECT_EQ(i->GetRecognizeSwitch(), 1);
    EXPECT_EQ(i->GetPatternCountLimit(), 5000u);
    EXPECT_EQ(i->GetLoopFilterSize(), 0.01);
    EXPECT_EQ(i->GetOptimizeLimit(), 2000u);
    EXPECT_EQ(i->IsMoreArc(), 1);
    EXPECT_EQ(i->GetAllowOffset(), 0.01);
    EXPECT_EQ(i->GetMergeLineDis(), 0.01);
    EXPECT_EQ(i->GetPatFilterSize(), 0.001);
    EXPECT_EQ(o.GetProductParam()->GetReportResolution(), 96);
    EXPECT_EQ(i->GetDftSheetRptTplID(), -1);
    EXPECT_EQ(i->GetDftTaskRptTplID(), -1);
    EXPECT_EQ(i->GetDftLabelTplID(), -1);
    // ASSERT, because the next line follows the pointer.
    ASSERT_TRUE(o.GetPartEditParam()->GetExtPropTypeList());
    EXPECT_TRUE(o.GetPartEditParam()->GetExtPropTypeList()->empty());
    EXPECT_EQ(i->GetImportElementLimit(), 500000u);
    EXPECT_EQ(d->GetCutDirColor(), kCutDirColor);
    EXPECT_EQ(d->GetLeadColor(), kLeadColor);
    EXPECT_EQ(d->IsShowMicroJoint(), 1);
    EXPECT_EQ(d->IsFlagOpenPath(), 1);
    EXPECT_EQ(o.GetConcealConfig()->GetSimulateInfo()->GetFeatureMarkSize(), kFeatureMarkSize);
    EXPECT_EQ(o.GetConcealConfig()->GetSimulateInfo()->GetMicroJointMarkSize(), kMicroJointMarkSize);
    const auto p = o.GetProductParam();
    EXPECT_EQ(p->GetLanguage(), LANG_ENGLISH);
    EXPECT_EQ(p->GetBackupInterval(), 30);
    EXPECT_EQ(p->GetLogSizeLimit(), 10);
    EXPECT_EQ(o.GetSheetEditParam()->GetSmoothSwitch(), 0);
    EXPECT_EQ(o.GetSheetEditParam()->GetSmoothRate(), 0.5);
    EXPECT_EQ(o.GetSheetEditParam()->GetLoopCaptureDistance(), 8);
    EXPECT_EQ(d->GetOverTravelSwitch(), 1);
    EXPECT_EQ(d->GetLimitColor(), RGB(255, 0, 0));
    const auto font = d->GetPartNoFont();
    // The checks below follow this pointer too, so a null font has to end the helper.
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFontName(), "Arial");
    EXPECT_EQ(font->GetFontSize(), 100);
    EXPECT_EQ(font->GetFontColor(), RGB(0, 0, 255));
    EXPECT_EQ(font->IsFontBold(), 0);
    EXPECT_EQ(d->GetGuideColor(), kGuideColor);
    const auto e = o.GetSheetEditParam();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetMoveStep(), kMoveStep);
    EXPECT_EQ(e->GetRotateStep(), kRotateStep);
    EXPECT_EQ(e->IsCheckIntersection(), kCheckIntersection);
    EXPECT_EQ(e->IsEnableDistDetect(), kEnableDistDetect);
    EXPECT_EQ(e->IsDetectCommonEdge(), kDetectCommonEdge);
    EXPECT_EQ(e->GetSheetMargin(), kSheetMargin);
    EXPECT_EQ(e->GetPartDistance(), kPartDistance);
    EXPECT_EQ(e->GetStickDistance(), kStickDistance);
    EXPECT_EQ(e->GetEscapeDistance(), kEscapeDistance);
}

// Every value away from its default.
QVOptionInfoPtr Changed()
{
    // The object starts at its defaults; many of the values below are picked to strain the text
    // form or to show up a mix-up of two fields. ExpectChanged repeats them as literals, so the
    // two functions must be edited together.
    auto o = boost::make_shared<QVOptionInfo>();
    o->GetProductParam()->SetLengthUnit(OptionDefaults::kUnitInch);
    o->GetProductParam()->SetShowAllLibItem(1);
    o->GetDisplayParam()->SetPatColor(RGB(1, 2, 3));
    o->GetDisplayParam()->SetActivePatColor(RGB(4, 5, 6));
    // White, and black on the next line, are the ends of the 24-bit colour range. The 0 also shows
    // that a zero is written and read as a value, not taken for a missing one.
    o->GetDisplayParam()->SetSelectPatColor(0x00FFFFFF);
    o->GetDisplayParam()->SetCtrlPtColor(0);
    const auto i = o->GetImpExpConfig();
    i->SetImportUnit(OptionDefaults::kUnitInch);
    // As a double this is 0.30000000000000004, not 0.3: a writer that stopped at 15 significant
    // digits would give back a different number.
    i->SetConnectTolerance(0.1 + 0.2);
    // The largest 32-bit unsigned value; a reader that went through a signed int could not hold
    // it.
    i->SetMergeLimit(4294967295u);
    // Fixed notation with a handful of decimals would turn this into 0.
    i->SetMergeDistance(1e-20);
    i->SetRecognizeSwitch(0);
    i->SetPatternCountLimit(3u);
    i->SetLoopFilterSize(12.5);
    i->SetOptimizeLimit(7);
    i->SetMoreArc(0);
    i->SetAllowOffset(-0.25);
    i->SetMergeLineDis(1.0 / 3.0);
    i->SetPatFilterSize(123456.789);
    o->GetProductParam()->SetReportResolution(120);
    // This is 2^53 + 1, the first positive whole number a double cannot hold: sent through a
    // double it would come back as 9007199254740992.
    i->SetDftSheetRptTplID(9007199254740993LL);
    // The default is -1, so 0 and another negative number have to survive as values of their own.
    i->SetDftTaskRptTplID(0);
    i->SetDftLabelTplID(-7);
    const auto types = o->GetPartEditParam()->GetExtPropTypeList();
    // The name holds an ampersand and quotes, which must be escaped inside an XML attribute. The
    // two entries differ in name and type, so a changed order shows.
    types->push_back(ExtPropTypePtr(new ExtPropType("Kunde & \"Nr\"", BDT_STRING)));
    types->push_back(ExtPropTypePtr(new ExtPropType("Gewicht", BDT_DOUBLE)));
    // Above 2147483647, so it fits an unsigned but not an int.
    i->SetImportElementLimit(4000000000u);
    const auto d = o->GetDisplayParam();
    // The colours of the form RGB(n, 0, 0), here and further down, take a different n each (10 to
    // 20). Two attributes swapped in the group would therefore show as a wrong number.
    d->SetCutDirColor(RGB(10, 0, 0));
    d->SetEndCutPtColor(RGB(11, 0, 0));
    d->SetLeadColor(RGB(12, 0, 0));
    d->SetMicroJointColor(RGB(13, 0, 0));
    d->SetCornerColor(RGB(14, 0, 0));
    // The overload with an argument sets the switch; the one without reads it.
    d->IsShowCutDir(0);
    d->IsShowEndCutPt(0);
    d->IsShowLead(0);
    d->IsShowMicroJoint(0);
    d->IsShowCorner(0);
    d->IsFlagOpenPath(0);
    d->SetCursorColor(RGB(15, 0, 0));
    o->GetConcealConfig()->GetSimulateInfo()->SetFeatureMarkSize(31);
    o->GetConcealConfig()->GetSimulateInfo()->SetMicroJointMarkSize(7);
    o->GetProductParam()->SetLanguage(LANG_GERMAN);
    o->GetProductParam()->SetBackupInterval(7);
    o->GetProductParam()->SetLogSizeLimit(250);
    o->GetSheetEditParam()->SetSmoothSwitch(1);
    o->GetSheetEditParam()->SetSmoothRate(0.25);
    o->GetSheetEditParam()->SetLoopCaptureDistance(12);
    o->GetDisplayParam()->SetOverTravelSwitch(0);
    o->GetDisplayParam()->SetLimitColor(RGB(10, 20, 30));
    const auto font = o->GetDisplayParam()->GetPartNoFont();
    // Quotes, an ampersand and angle brackets test the escaping, and the letter outside ASCII
    // tests that the text keeps its encoding.
    font->SetFontName("Nimbus Sans \"Ä\" & <b>");
    // A negative size has to keep its sign through the file.
    font->SetFontSize(-120);
    font->IsFontBold(1);
    font->IsFontItalic(1);
    font->IsFontUnderline(1);
    font->IsFontStrikeout(1);
    font->SetFontColor(RGB(0, 128, 0));
    font->SetCharset(204);
    d->SetGuideColor(RGB(16, 0, 0));
    d->SetSeqColor(RGB(17, 0, 0));
    d->SetSimulateColor(RGB(18, 0, 0));
    d->SetSimulateSpeed(7);
    d->SetMovePtColor(RGB(19, 0, 0));
    d->SetChainPathColor(RGB(20, 0, 0));
    o->GetConcealConfig()->GetSimulateInfo()->SetArrowSize(23);
    o->GetConcealConfig()->GetDebugUIInfo()->IsShowCutNodeBar(1);
    const auto e = o->GetSheetEditParam();
    e->SetMoveStep(0.1 + 0.2);
    e->SetRotateStep(-22.5);
    e->IsCheckIntersection(0);
    e->IsEnableDistDetect(0);
    e->IsDetectCommonEdge(1);
    e->SetSheetMargin(1.0 / 3.0);
    e->SetPartDistance(2.75);
    e->SetStickDistance(0.125);
    e->SetEscapeDistance(40.5);
    return o;
}

// Reals are compared with EXPECT_EQ and no tolerance, because the file must give back the same
// double, not a near one. The test of assignment uses this check as well, so it must not depend on
// a file.
void ExpectChanged(const QVOptionInfo& o)
{
    // The literal 0 pins the number kUnitInch has in the file. Renumbering the constant would give
    // existing files another unit.
    EXPECT_EQ(o.GetProductParam()->GetLengthUnit(), 0);
    EXPECT_EQ(o.GetProductParam()->IsShowAllLibItem(), 1);
    EXPECT_EQ(o.GetDisplayParam()->GetPatColor(), RGB(1, 2, 3));
    EXPECT_EQ(o.GetDisplayParam()->GetActivePatColor(), RGB(4, 5, 6));
    EXPECT_EQ(o.GetDisplayParam()->GetSelectPatColor(), 0x00FFFFFFu);
    EXPECT_EQ(o.GetDisplayParam()->GetCtrlPtColor(), 0u);
    const auto i = o.GetImpExpConfig();
    EXPECT_EQ(i->GetImportUnit(), 0);
    EXPECT_EQ(i->GetConnectTolerance(), 0.1 + 0.2) << "reals come back bit for bit";
    EXPECT_EQ(i->GetMergeLimit(), 4294967295u);
    EXPECT_EQ(i->GetMergeDistance(), 1e-20);
    EXPECT_EQ(i->GetRecognizeSwitch(), 0);
    EXPECT_EQ(i->GetPatternCountLimit(), 3u);
    EXPECT_EQ(i->GetLoopFilterSize(), 12.5);
    EXPECT_EQ(i->GetOptimizeLimit(), 7u);
    EXPECT_EQ(i->IsMoreArc(), 0);
    EXPECT_EQ(i->GetAllowOffset(), -0.25);
    EXPECT_EQ(i->GetMergeLineDis(), 1.0 / 3.0);
    EXPECT_EQ(i->GetPatFilterSize(), 123456.789);
    EXPECT_EQ(o.GetProductParam()->GetReportResolution(), 120);
    EXPECT_EQ(i->GetDftSheetRptTplID(), 9007199254740993LL) << "64-bit ids whole";
    EXPECT_EQ(i->GetDftTaskRptTplID(), 0);
    EXPECT_EQ(i->GetDftLabelTplID(), -7);
    const auto d = o.GetDisplayParam();
    EXPECT_EQ(d->GetCutDirColor(), RGB(10, 0, 0));
    EXPECT_EQ(d->GetEndCutPtColor(), RGB(11, 0, 0));
    EXPECT_EQ(d->GetLeadColor(), RGB(12, 0, 0));
    EXPECT_EQ(d->GetMicroJointColor(), RGB(13, 0, 0));
    EXPECT_EQ(d->GetCornerColor(), RGB(14, 0, 0));
    // One comparison for five switches that were all set to 0: if one comes back as 1 the sum is
    // 1. The failure does not tell which one it was.
    EXPECT_EQ(d->IsShowCutDir() + d->IsShowEndCutPt() + d->IsShowLead() + d->IsShowMicroJoint() + d->IsShowCorner(), 0);
    EXPECT_EQ(d->IsFlagOpenPath(), 0);
    EXPECT_EQ(d->GetCursorColor(), RGB(15, 0, 0));
    EXPECT_EQ(o.GetConcealConfig()->GetSimulateInfo()->GetFeatureMarkSize(), 31);
    EXPECT_EQ(o.GetConcealConfig()->GetSimulateInfo()->GetMicroJointMarkSize(), 7);
    EXPECT_EQ(d->GetGuideColor(), RGB(16, 0, 0));
    EXPECT_EQ(d->GetSeqColor(), RGB(17, 0, 0));
    EXPECT_EQ(d->GetSimulateColor(), RGB(18, 0, 0));
    EXPECT_EQ(d->GetSimulateSpeed(), 7);
    EXPECT_EQ(d->GetMovePtColor(), RGB(19, 0, 0));
    EXPECT_EQ(d->GetChainPathColor(), RGB(20, 0, 0));
    EXPECT_EQ(o.GetConcealConfig()->GetSimulateInfo()->GetArrowSize(), 23);
    EXPECT_EQ(o.GetConcealConfig()->GetDebugUIInfo()->IsShowCutNodeBar(), 1);
    const auto e = o.GetSheetEditParam();
    EXPECT_EQ(e->GetMoveStep(), 0.1 + 0.2);
    EXPECT_EQ(e->GetRotateStep(), -22.5);
    EXPECT_EQ(e->IsCheckIntersection(), 0);
    EXPECT_EQ(e->IsEnableDistDetect(), 0);
    EXPECT_EQ(e->IsDetectCommonEdge(), 1);
    EXPECT_EQ(e->GetSheetMargin(), 1.0 / 3.0);
    EXPECT_EQ(e->GetPartDistance(), 2.75);
    EXPECT_EQ(e->GetStickDistance(), 0.125);
    EXPECT_EQ(e->GetEscapeDistance(), 40.5);
    const auto types = o.GetPartEditParam()->GetExtPropTypeList();
    // A wrong count ends the helper here; at(1) on a shorter list would throw instead of giving a
    // readable failure.
    ASSERT_EQ(types->size(), 2u);
    EXPECT_EQ(types->at(0)->GetName(), "Kunde & \"Nr\"");
    EXPECT_EQ(types->at(0)->GetDataType(), BDT_STRING);
    EXPECT_EQ(types->at(1)->GetName(), "Gewicht");
    EXPECT_EQ(types->at(1)->GetDataType(), BDT_DOUBLE);
    EXPECT_EQ(i->GetImportElementLimit(), 4000000000u);
    EXPECT_EQ(o.GetProductParam()->GetLanguage(), LANG_GERMAN);
    EXPECT_EQ(o.GetProductParam()->GetBackupInterval(), 7);
    EXPECT_EQ(o.GetProductParam()->GetLogSizeLimit(), 250);
    EXPECT_EQ(o.GetSheetEditParam()->GetSmoothSwitch(), 1);
    EXPECT_EQ(o.GetSheetEditParam()->GetSmoothRate(), 0.25);
    EXPECT_EQ(o.GetSheetEditParam()->GetLoopCaptureDistance(), 12);
    EXPECT_EQ(o.GetDisplayParam()->GetOverTravelSwitch(), 0);
    EXPECT_EQ(o.GetDisplayParam()->GetLimitColor(), RGB(10, 20, 30));
    const auto font = o.GetDisplayParam()->GetPartNoFont();
    EXPECT_EQ(font->GetFontName(), "Nimbus Sans \"Ä\" & <b>");
    EXPECT_EQ(font->GetFontSize(), -120);
    EXPECT_EQ(font->IsFontBold(), 1);
    EXPECT_EQ(font->IsFontItalic(), 1);
    EXPECT_EQ(font->IsFontUnderline(), 1);
    EXPECT_EQ(font->IsFontStrikeout(), 1);
    EXPECT_EQ(font->GetFontColor(), RGB(0, 128, 0));
    EXPECT_EQ(font->GetCharset(), 204);
}

// The fixture puts its test under a German locale, where a conversion bound to the locale writes
// 12.5 as 12,5 and stops reading 12.5 at the point.
class QVOptionFile : public Testing::GermanLocale {};

// Saves, checks the raw text, loads, and saves again. The text searches are needed beside the
// round trip: a writer and a reader sharing one mistake, such as a decimal comma, would still
// agree with each other.
TEST_F(QVOptionFile, RoundTripKeepsEveryValueUnderAGermanLocale)
{
    Testing::TempDir dir;
    const auto path = dir / "UserOption.xml";
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(Changed(), path));
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("<UserOption Version=\"1\">"), std::string::npos) << text;
    // RGB(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121. The search begins at the element name, so
    // it also holds PatColor to the first place in its group.
    EXPECT_NE(text.find("<DisplayParam PatColor=\"197121\""), std::string::npos) << "colours as decimal COLORREF";
    EXPECT_NE(text.find("LoopFilterSize=\"12.5\""), std::string::npos) << "a decimal point, not a comma";
    EXPECT_NE(text.find("SmoothRate=\"0.25\""), std::string::npos) << text;

    // Begun after the save, so that the check for no lines is about the load alone.
    Testing::EventLogCapture log;
    const auto back = QVOptionLoader::LoadQVOption(path, 1);
    ExpectChanged(*back);
    EXPECT_TRUE(log.lines.empty());

    // This reaches further than ExpectChanged: a changed value the loader dropped would be saved
    // as its default and alter the text, even if no check names it.
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(back, path));
    EXPECT_EQ(ReadAll(path), text) << "written again, the same bytes";
}

TEST(QVOptionWriter, KeepsTheGroupsOfOtherSettingsInTheFile)
{
    Testing::TempDir dir;
    const auto path = dir / "UserOption.xml";
    // The file's own group stands between two foreign ones, and one of those has a child element,
    // so carrying over attributes alone would not be enough. The child is also why the second
    // search below ends in ">" and not "/>".
    WriteAll(path, "<UserOption Version=\"1\"><TplDisplayParam ShowGrid=\"0\"/><ImpExpConfig MoreArc=\"0\"/>"
                   "<TplEditParam GridSpaceX=\"7\"><Note/></TplEditParam></UserOption>");
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(Changed(), path));
    const std::string text = ReadAll(path);
    EXPECT_NE(text.find("<TplDisplayParam ShowGrid=\"0\"/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<TplEditParam GridSpaceX=\"7\">"), std::string::npos) << text;
    // Changed() sets MoreArc to 0 as well, so the attribute is found in the new group too. Only
    // the old element closes directly after it, which is why the search includes "/>". The check
    // needs another attribute to follow MoreArc in the written group.
    EXPECT_EQ(text.find("MoreArc=\"0\"/>"), std::string::npos) << "its own groups are written anew";
    // The foreign groups are still in the file here, so this also shows that they do not disturb a
    // load.
    ExpectChanged(*QVOptionLoader::LoadQVOption(path, 1));
}

// Four entries, two of them usable. "Order" is complete; "Bad" has a data type of 9, which is not
// accepted; the third has no name; "Note" has no data type and is taken as BDT_STRING. The two
// refused entries give one warning each, and the others keep their order.
TEST(QVOptionLoader, AnUnreadableExtendedPropertyTypeIsLeftOutWithAWarning)
{
    Testing::TempDir dir;
    const auto path = dir / "UserOption.xml";
    WriteAll(path, "<UserOption Version=\"1\"><PartEditParam><ExtPropTypes>"
                   "<ExtPropType Name=\"Order\" DataType=\"1\"/><ExtPropType Name=\"Bad\" DataType=\"9\"/>"
                   "<ExtPropType DataType=\"0\"/><ExtPropType Name=\"Note\"/>"
                   "</ExtPropTypes></PartEditParam></UserOption>");
    Testing::EventLogCapture log;
    // Only the list is kept. The returned options pointer goes at the end of this statement, so
    // types has to hold a share in the list for the checks below.
    const auto types = QVOptionLoader::LoadQVOption(path, 1)->GetPartEditParam()->GetExtPropTypeList();
    ASSERT_EQ(types->size(), 2u);
    EXPECT_EQ(types->at(0)->GetName(), "Order");
    EXPECT_EQ(types->at(0)->GetDataType(), BDT_INT);
    EXPECT_EQ(types->at(1)->GetName(), "Note");
    EXPECT_EQ(types->at(1)->GetDataType(), BDT_STRING);
    EXPECT_EQ(log.lines.size(), 2u);
}

// Goes from nothing to little: first no file at all, then a file with one known value. In neither
// case is anything logged, since absence is not an error.
TEST(QVOptionLoader, MissingFileGroupOrValueGivesItsDefault)
{
    Testing::TempDir dir;
    Testing::EventLogCapture log;
    ExpectDefaults(*QVOptionLoader::LoadQVOption(dir / "UserOption.xml", 1));
    EXPECT_TRUE(log.lines.empty()) << "a missing file is no fault";

    // One value present: only it changes; unknown groups and attributes are ignored.
    WriteAll(dir / "partial.xml", "<UserOption Version=\"1\"><DisplayParam PatColor=\"255\" Future=\"x\"/>"
                                  "<SheetEditParam Capture=\"5\"/></UserOption>");
    // The file has a SheetEditParam element, but its one attribute, Capture, is not a name that
    // group reads. LoopCaptureDistance must therefore stay 8 and not become 5.
    const auto partial = QVOptionLoader::LoadQVOption(dir / "partial.xml", 1);
    EXPECT_EQ(partial->GetDisplayParam()->GetPatColor(), 255u);
    // With the one loaded value set back, ExpectDefaults can show that nothing else moved.
    partial->GetDisplayParam()->SetPatColor(OptionDefaults::kPatColor);
    ExpectDefaults(*partial);
    // The same capture has been open since before the first load, so this covers both.
    EXPECT_TRUE(log.lines.empty());
}

// Each case goes through the same steps: a load with warnings on, a check of values, log and
// bytes, then a load with warnings off.
TEST(QVOptionLoader, BrokenFileGivesDefaultsAWarningAndKeepsItsBytes)
{
    struct Case {
        const char* name;
        std::string text;
    };
    // Two cases carry PatColor="255" and must not let it through: the truncated text, where the
    // attribute comes before the break, and the other root, which is well-formed XML under the
    // wrong name. An empty file counts as broken and gives a warning, unlike a missing one.
    const std::vector<Case> cases = {
        {"truncated", "<UserOption Version=\"1\"><DisplayParam PatColor=\"255\""},
        {"not XML", "\x01\x02garbage"},
        {"empty", ""},
        {"another root", "<Options><DisplayParam PatColor=\"255\"/></Options>"},
    };
    Testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / "UserOption.xml";
        WriteAll(path, c.text);
        // Declared inside the loop, so each case counts its own lines and expects exactly one.
        Testing::EventLogCapture log;
        const auto options = QVOptionLoader::LoadQVOption(path, 1);
        ExpectDefaults(*options);
        // ASSERT, because the next check reads the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path.string()), std::string::npos) << "the warning names the file";
        EXPECT_EQ(ReadAll(path), c.text) << "the file is left as it was";

        // A capture of its own for the second load; log already holds the warning of the first.
        // The options returned below are dropped, since only the log matters there.
        Testing::EventLogCapture quiet;
        QVOptionLoader::LoadQVOption(path, 0);
        EXPECT_TRUE(quiet.lines.empty()) << "warn 0 keeps the log clean";
    }
}

// A bad value costs just itself: its neighbour in the same element is still read, and one warning
// names the group and the attribute.
TEST(QVOptionLoader, AValueThatCannotBeReadGivesItsDefaultAndAWarning)
{
    // The texts in turn: a sign on an unsigned; 4294967295 + 1, one past the range; a decimal
    // comma; a word that some parsers take as a number but is not finite; an exponent beyond the
    // largest double, about 1.8e308; a fraction for an integer; a leading space, which strtod
    // would skip; and no text at all. An attribute that is present but empty is thus an error,
    // while an absent one is not.
    struct Case {
        const char* attribute;
        const char* text;
    };
    // Each unreadable in its own way; MoreArc="0" beside them must still be read.
    const std::vector<Case> cases = {
        {"MergeLimit", "-1"},        {"OptimizeLimit", "4294967296"}, {"AllowOffset", "0,5"},
        {"LoopFilterSize", "nan"},   {"ConnectTolerance", "1e999"},  {"ImportUnit", "1.5"},
        {"PatFilterSize", " 0.1"},   {"RecognizeSwitch", ""},
    };
    Testing::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        const auto path = dir / "UserOption.xml";
        WriteAll(path, std::string("<UserOption Version=\"1\"><ImpExpConfig MoreArc=\"0\" ") + c.attribute + "=\"" +
                           c.text + "\"/></UserOption>");
        Testing::EventLogCapture log;
        const auto options = QVOptionLoader::LoadQVOption(path, 1);
        // The default is 1, so a 0 here can only have come from the file.
        EXPECT_EQ(options->GetImpExpConfig()->IsMoreArc(), 0);
        // Set back so that ExpectDefaults can check the rest, the unreadable value among them.
        options->GetImpExpConfig()->SetMoreArc(OptionDefaults::kMoreArc);
        ExpectDefaults(*options);
        ASSERT_EQ(log.lines.size(), 1u);
        // For the first case the line has to contain "ImpExpConfig.MergeLimit".
        EXPECT_NE(log.lines[0].find(std::string("ImpExpConfig.") + c.attribute), std::string::npos) << log.lines[0];
    }
}

// Two ways to fail: a folder that does not exist, which the save does not create, and a null
// options pointer, which the pointer overload answers with false before it touches the path.
TEST(QVOptionWriter, AFailedSaveLeavesTheFileAndAnswersFalse)
{
    Testing::TempDir dir;
    EXPECT_FALSE(QVOptionWriter::SaveQVOption(Changed(), dir / "no-such-folder" / "UserOption.xml"));
    EXPECT_FALSE(QVOptionWriter::SaveQVOption(QVOptionInfoPtr(), dir / "UserOption.xml"));
    // Looks at the path of the null save, which must not leave even an empty file.
    EXPECT_FALSE(std::filesystem::exists(dir / "UserOption.xml"));
}

// Covers three things in turn: swapping the program-wide object for a scope, copy construction and
// assignment.
TEST(QVOptionInfo, TheProgramWideOptionsAreReplacedAndPutBack)
{
    // Kept as a pointer, so the checks below compare identity and not equal contents.
    const QVOptionInfoPtr before = QVOptionInfo::GetInstance();
    ASSERT_TRUE(before);
    EXPECT_EQ(QVOptionInfo::GetInstance(), before) << "one object until Init";
    {
        const auto mine = Changed();
        // Installs mine until the end of the block. It is declared after mine, so it is destroyed
        // first and mine is still alive when the old object is put back.
        ScopedOptionInfo scope(mine);
        EXPECT_EQ(QVOptionInfo::GetInstance(), mine);
        // A change shows at the next fetch: nothing holds a copy.
        QVOptionInfo::GetInstance()->GetDisplayParam()->SetPatColor(RGB(9, 9, 9));
        // Each GetInstance call fetches anew; the colour set through one fetch has to be visible
        // through the next.
        EXPECT_EQ(QVOptionInfo::GetInstance()->GetDisplayParam()->GetPatColor(), RGB(9, 9, 9));
    }
    EXPECT_EQ(QVOptionInfo::GetInstance(), before);

    // Copies are deep: changing one leaves the other.
    QVOptionInfo copy(*before);
    // The groups are reached through pointers, so a copy that merely copied those would share
    // them, and this 99 would appear in before as well. The pairs below repeat the check deeper
    // down: the list of types, the nested SimulateInfo and the font.
    copy.GetImpExpConfig()->SetAllowOffset(99);
    EXPECT_NE(before->GetImpExpConfig()->GetAllowOffset(), 99);
    copy.GetPartEditParam()->GetExtPropTypeList()->push_back(ExtPropTypePtr(new ExtPropType("x", BDT_INT)));
    // Needs the program-wide options to have no types of their own when the test runs.
    EXPECT_TRUE(before->GetPartEditParam()->GetExtPropTypeList()->empty()) << "the copy's types are its own";
    copy.GetConcealConfig()->GetSimulateInfo()->SetFeatureMarkSize(99);
    EXPECT_NE(before->GetConcealConfig()->GetSimulateInfo()->GetFeatureMarkSize(), 99);
    copy.GetDisplayParam()->GetPartNoFont()->SetFontSize(7);
    EXPECT_NE(before->GetDisplayParam()->GetPartNoFont()->GetFontSize(), 7) << "the copy's font is its own";
    copy.GetSheetEditParam()->SetMoveStep(99);
    EXPECT_NE(before->GetSheetEditParam()->GetMoveStep(), 99);
    // Assignment is checked apart from the copy constructor, since either could be deep without
    // the other.
    QVOptionInfo assigned;
    // The pointer from Changed() goes at the end of this statement, so what ExpectChanged reads
    // next must belong to assigned.
    assigned = *Changed();
    ExpectChanged(assigned);
}

} // namespace
} // namespace Quorvant
