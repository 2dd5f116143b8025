// The report design configuration in the options file: its defaults, every value read back,
// an unreadable value, and the options writer leaving its groups in place.
#include "reportconfig/TplDesignConfig.h"
#include "reportconfig/TplDesignConfigLoader.h"

#include "options/QVOptionInfo.h"
#include "options/QVOptionWriter.h"
#include "testsupport/EventLogCapture.h"
#include "testsupport/TempDir.h"
#include "utility/MessageSink.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace Quorvant {
namespace {

// Replaces the file's whole content. The stream is a temporary, closed at the end of the
// statement, so a load that follows sees all the text.
void WriteAll(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Most defaults are compared with literal numbers, so changing a constant in TplDesignDefaults
// fails here until the number is changed too. The colours and the font follow their own sources.
void ExpectDefaults(const TplDesignConfig& c)
{
    const auto t = c.GetTemplateParam();
    EXPECT_EQ(t->GetPaperWidth(), 793);
    EXPECT_EQ(t->GetPaperHeight(), 1122);
    EXPECT_EQ(t->GetLeftMargin(), 38);
    EXPECT_EQ(t->GetRightMargin(), 38);
    EXPECT_EQ(t->GetTopMargin(), 38);
    EXPECT_EQ(t->GetBottomMargin(), 38);
    EXPECT_EQ(t->GetJustification(), 0);
    // Stops before the font is dereferenced. It ends only this helper, and the calling test goes
    // on.
    ASSERT_TRUE(t->GetFontParam());
    EXPECT_EQ(t->GetFontParam()->GetFontName(), FontParam().GetFontName());
    EXPECT_EQ(t->GetFontParam()->GetFontSize(), FontParam().GetFontSize());
    const auto d = c.GetTplDisplayParam();
    EXPECT_EQ(d->IsShowGrid(), 1);
    EXPECT_EQ(d->IsShowMargin(), 1);
    EXPECT_EQ(d->GetGridColor(), TplDesignDefaults::kGridColor);
    EXPECT_EQ(d->GetMarginColor(), TplDesignDefaults::kMarginColor);
    EXPECT_EQ(d->GetDisplayUnit(), 0);
    EXPECT_EQ(c.GetTplEditParam()->IsSnapToGrid(), 0);
    EXPECT_EQ(c.GetTplEditParam()->GetGridSpaceX(), 10);
    EXPECT_EQ(c.GetTplEditParam()->GetGridSpaceY(), 10);
}

// The four margins differ from one another, as do the two grid spacings, so attributes read into
// the wrong member show up. The font's values are attributes of the template group itself, not an
// element of their own.
const char* kEveryValue =
    "<UserOption Version=\"1\">"
    "<TplTemplateParam PaperWidth=\"1000\" PaperHeight=\"1400\" LeftMargin=\"11\" RightMargin=\"12\" TopMargin=\"13\""
    " BottomMargin=\"14\" Justification=\"2\" FontName=\"DejaVu Serif\" FontSize=\"-17\" FontBold=\"1\""
    " FontItalic=\"1\" FontUnderline=\"1\" FontStrikeout=\"1\" FontColor=\"255\" FontCharset=\"161\"/>"
    "<TplDisplayParam ShowGrid=\"0\" ShowMargin=\"0\" GridColor=\"65280\" MarginColor=\"16711680\" DisplayUnit=\"2\"/>"
    "<TplEditParam SnapToGrid=\"1\" GridSpaceX=\"5\" GridSpaceY=\"8\"/>"
    "</UserOption>";

TEST(TplDesignConfig, DefaultsWithoutFileOrGroupAndTheProgramWideObject)
{
    Testing::TempDir dir;
    Testing::EventLogCapture log;
    // The directory is still empty here, so this is the case of no file. The next load finds a
    // file that holds only a foreign group.
    ExpectDefaults(*TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml"));
    WriteAll(dir / "UserOption.xml", "<UserOption Version=\"1\"><ProductParam LengthUnit=\"0\"/></UserOption>");
    ExpectDefaults(*TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml"));
    EXPECT_TRUE(log.lines.empty());

    // Checked before Init, so a failure here leaves the program-wide object as it was.
    ASSERT_TRUE(TplDesignConfig::GetInstance());
    const TplDesignConfigPtr loaded = TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml");
    const TplDesignConfigPtr previous = TplDesignConfig::Init(loaded);
    // Compares pointers: the program-wide object is the very one passed to Init, not a copy.
    EXPECT_EQ(TplDesignConfig::GetInstance(), loaded);
    // Puts the earlier object back, since it outlives this test and others in the process may read
    // it. The check above is an EXPECT so that this line is still reached.
    TplDesignConfig::Init(previous);
}

TEST(TplDesignConfig, EveryValueIsReadFromTheOptionsFile)
{
    Testing::TempDir dir;
    WriteAll(dir / "UserOption.xml", kEveryValue);
    Testing::EventLogCapture log;
    const TplDesignConfigPtr c = TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml");
    EXPECT_TRUE(log.lines.empty());
    const auto t = c->GetTemplateParam();
    EXPECT_EQ(t->GetPaperWidth(), 1000);
    EXPECT_EQ(t->GetPaperHeight(), 1400);
    EXPECT_EQ(t->GetLeftMargin(), 11);
    EXPECT_EQ(t->GetRightMargin(), 12);
    EXPECT_EQ(t->GetTopMargin(), 13);
    EXPECT_EQ(t->GetBottomMargin(), 14);
    EXPECT_EQ(t->GetJustification(), 2);
    const auto f = t->GetFontParam();
    EXPECT_EQ(f->GetFontName(), "DejaVu Serif");
    // The sign must survive the reading.
    EXPECT_EQ(f->GetFontSize(), -17);
    EXPECT_EQ(f->IsFontBold(), 1);
    EXPECT_EQ(f->IsFontItalic(), 1);
    EXPECT_EQ(f->IsFontUnderline(), 1);
    EXPECT_EQ(f->IsFontStrikeout(), 1);
    EXPECT_EQ(f->GetFontColor(), 255u);
    EXPECT_EQ(f->GetCharset(), 161);
    const auto d = c->GetTplDisplayParam();
    EXPECT_EQ(d->IsShowGrid(), 0);
    EXPECT_EQ(d->IsShowMargin(), 0);
    EXPECT_EQ(d->GetGridColor(), 65280u);
    EXPECT_EQ(d->GetMarginColor(), 16711680u);
    EXPECT_EQ(d->GetDisplayUnit(), 2);
    EXPECT_EQ(c->GetTplEditParam()->IsSnapToGrid(), 1);
    EXPECT_EQ(c->GetTplEditParam()->GetGridSpaceX(), 5);
    EXPECT_EQ(c->GetTplEditParam()->GetGridSpaceY(), 8);

    // The program options written over the same file leave the configuration as it was.
    ASSERT_TRUE(QVOptionWriter::SaveQVOption(QVOptionInfo(), dir / "UserOption.xml"));
    // Loads afresh and samples a plain number, the font and the last group, enough to show that
    // the groups outlived the save.
    const TplDesignConfigPtr again = TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml");
    EXPECT_EQ(again->GetTemplateParam()->GetBottomMargin(), 14);
    EXPECT_EQ(again->GetTemplateParam()->GetFontParam()->GetFontName(), "DejaVu Serif");
    EXPECT_EQ(again->GetTplEditParam()->GetGridSpaceY(), 8);
}

TEST(TplDesignConfig, AnUnreadableValueGivesItsDefaultAndOneWarning)
{
    Testing::TempDir dir;
    // "21cm" begins with a number but is refused as a whole, giving 793 and not 21. The readable
    // 900 beside it is still taken, so one bad value does not spoil its group.
    WriteAll(dir / "UserOption.xml",
             "<UserOption Version=\"1\"><TplTemplateParam PaperWidth=\"21cm\" PaperHeight=\"900\"/></UserOption>");
    Testing::EventLogCapture log;
    const TplDesignConfigPtr c = TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml");
    EXPECT_EQ(c->GetTemplateParam()->GetPaperWidth(), 793);
    EXPECT_EQ(c->GetTemplateParam()->GetPaperHeight(), 900);
    // An ASSERT, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("PaperWidth"), std::string::npos) << log.lines[0];

    // The text breaks off inside an attribute value, so the document does not parse and no group
    // can be read.
    WriteAll(dir / "UserOption.xml", "<UserOption Version=\"1\"><TplEditParam GridSpaceX=\"");
    // A capture of its own keeps the first half's warning out of the count.
    Testing::EventLogCapture broken;
    ExpectDefaults(*TplDesignConfigLoader::LoadTplDesignConfig(dir / "UserOption.xml"));
    // One warning for the whole file, not one for each group or value that fell back.
    EXPECT_EQ(broken.lines.size(), 1u);
}

} // namespace
} // namespace Quorvant
