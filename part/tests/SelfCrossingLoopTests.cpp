// A drawing whose hole is a bow tie (two sides crossing at (35, 30)): loop building refuses
// that loop with one warning naming the drawing and the crossing point, and the part keeps
// its outline and its round hole.
#include "part/tests/AssemblyDrawing.h"

#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"
#include "testsupport/TempInstallation.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/ResourceModule.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

std::shared_ptr<HeadlessMessageSink> QuietSink()
{
    auto sink = std::make_shared<HeadlessMessageSink>();
    sink->SetEchoToStderr(false);
    return sink;
}

DxfDataPtr BowTie()
{
    return DxfDwgConvertor::ExtractPatList(FixturePath("dxf/bow-tie.dxf").string(), DxfDwgConvertor::KindDxf);
}

} // namespace

TEST(SelfCrossingLoop, ABowTieHoleIsRefusedWithTheDrawingAndThePoint)
{
    auto const sink = QuietSink();
    ScopedMessageSink const scoped(sink);
    DxfDataPtr const drawing = BowTie();
    ASSERT_TRUE(drawing);
    PartCadDataPtr const cad =
        PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), 0, 0, "bow-tie.dxf");
    ASSERT_TRUE(cad);
    PatternLoopListPtr const loops = cad->GetPatternLoopList();
    ASSERT_EQ(loops->size(), 2u) << "the outline and the round hole";
    EXPECT_NE(loops->GetBoundaryLoop(), -1);
    for (IPatternLoopPtr const& loop : *loops)
        EXPECT_FALSE(loop->IsOpenPath(0.0001));
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages().front().icon, MessageIcon::Warning);
    EXPECT_EQ(sink->LastText(),
              "A loop of the drawing \"bow-tie.dxf\" crosses itself at (35.000, 30.000); it is left out of the part.");

    // A drawing without a crossing loop gives no message.
    sink->Clear();
    EXPECT_TRUE(ReadAssemblyDrawing("plate-l-hole.dxf"));
    EXPECT_TRUE(sink->Messages().empty());
}

// The box is worded by the installation's translation workbook in the user's language, for a
// drawing with a name and for one that has none yet: no English words inside a translated one.
TEST(SelfCrossingLoop, TheBoxSpeaksTheUsersLanguage)
{
    auto const sink = QuietSink();
    ScopedMessageSink const scoped(sink);
    DxfDataPtr const drawing = BowTie();
    ASSERT_TRUE(drawing);
    Testing::TempInstallation const install;
    bool const wasLoaded = ResourceModule::IsLoaded();
    ASSERT_TRUE(wasLoaded || ResourceModule::Load()) << ResourceModule::LastError();
    struct Case {
        LANG_TYPE lang;
        char const* name;
        char const* expected;
    } const cases[] = {
        {LANG_ENGLISH, "bow-tie.dxf",
         "A loop of the drawing \"bow-tie.dxf\" crosses itself at (35.000, 30.000); it is left out of the part."},
        {LANG_ENGLISH, "",
         "A loop of the drawing being imported crosses itself at (35.000, 30.000); it is left out of the part."},
        {LANG_GERMAN, "bow-tie.dxf",
         "Eine Kontur der Zeichnung \"bow-tie.dxf\" schneidet sich selbst bei (35.000, 30.000); sie wird nicht in das "
         "Teil übernommen."},
        {LANG_GERMAN, "",
         "Eine Kontur der importierten Zeichnung schneidet sich selbst bei (35.000, 30.000); sie wird nicht in das Teil "
         "übernommen."},
        {LANG_RUSSIAN, "",
         "Контур импортируемого чертежа пересекает сам себя в (35.000, 30.000); он не включается в деталь."},
        {LANG_JAPANESE, "bow-tie.dxf",
         "図面 \"bow-tie.dxf\" のループが (35.000, 30.000) で自己交差しています。このループは部品に取り込まれません。"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected);
        MultiLanguageMgr::GetInstance()->LoadTranslationData((install.Root() / "Resource" / "TranslationLib.xlsx").string(),
                                                             c.lang);
        sink->Clear();
        PatternLoopBuilder::BuildPartCadData(drawing->GetPatterns(), drawing->GetPolylines(), 0, 0, c.name);
        MultiLanguageMgr::DeleteInstance();
        ASSERT_EQ(sink->Messages().size(), 1u);
        EXPECT_EQ(sink->LastText(), c.expected);
    }
    if (!wasLoaded)
        ResourceModule::Unload();
}
