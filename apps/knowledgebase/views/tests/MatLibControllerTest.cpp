// The material library page through its controller over the seeded material library:
// saving with its messages, the guarded deletes, the menus, sizes from drawings and the
// exchange of materials.
#include "KbViewsFixture.h"

#include "dbwrapper/SqlText.h"
#include "importexport/ExportManager.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibNodeType.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/MaterialLibNode.h"
#include "materiallib/PolygonMaterial.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempDir.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <fstream>

namespace Quorvant::Testing {
namespace {

namespace fs = std::filesystem;

// Writes a drawing of lines: each polyline in turn, closed when asked.
void WriteDrawing(const fs::path& file, const std::vector<std::vector<std::pair<double, double>>>& polylines, bool closed)
{
    DL_Dxf dxf;
    DL_WriterA* dw = dxf.out(file.c_str(), DL_Codes::AC1009);
    // A fatal assertion needs a function returning void; it leaves this helper before the null
    // writer would be used.
    ASSERT_NE(dw, nullptr);
    // The header section is left open by writeHeader, so it is ended here before the entities
    // section begins.
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionEntities();
    const DL_Attributes attrib("0", 256, -1, "BYLAYER", 1.0);
    for (const auto& points : polylines) {
        // A closed outline has as many lines as points, an open one has one fewer: six points give
        // 6 or 5 lines. An open polyline must have at least one point, or the subtraction wraps.
        const size_t n = closed ? points.size() : points.size() - 1;
        for (size_t i = 0; i < n; ++i) {
            const auto& a = points[i];
            // The remainder joins the last point to the first: with five points, i = 4 gives (4 +
            // 1) % 5 = 0.
            const auto& b = points[(i + 1) % points.size()];
            dxf.writeLine(*dw, DL_LineData(a.first, a.second, 0, b.first, b.second, 0), attrib);
        }
    }
    dw->sectionEnd();
    dw->dxfEOF();
    // Closing completes the file before an import reads it. The writer came from dxf.out and
    // belongs to the caller, hence the delete.
    dw->close();
    delete dw;
}

// Works on the seeded library's default size and its parents, so the tests need no fixed ids.
// Changes are made through the pages, the scripted dialogs or plain SQL, and checked in the boxes,
// the tree, the log and the rows.
class MaterialViewTest : public KbInstallation {
protected:
    void SetUp() override
    {
        KbInstallation::SetUp();
        Build(false);
    }
    // Connections and nodes are fetched anew here, so a test calls this again after it changes
    // visibility by SQL or opens another installation.
    void Build(bool showAll)
    {
        m_tree = std::make_unique<MemoryTree>();
        m_controller = std::make_unique<MatLibController>(*m_tree, m_host, m_pages, m_dialogs, showAll,
                                                          LibConnections::FromDataBaseMgr());
        m_tree->onSelChanged = [this](LibTreeItem o, LibTreeItem n) { m_controller->OnSelectionChanged(o, n); };
        m_tree->InitMaterials(m_controller->LoadLibTree());
    }
    // Asks the manager at each call, so the checks follow whichever installation is open at that
    // moment.
    static boost::shared_ptr<DBConnect> Mat() { return DataBaseMgr::GetInstance()->GetMatLibDBConnect(); }
    static std::string Text(int id) { return KbText::Get(id); }
    // The table name goes into the statement as it stands, so pass a plain literal.
    static int64_t Rows(const std::string& table) { return Count(Mat(), "select count(*) from " + table + ";"); }
    // The default size and its thickness and material.
    static int64_t DefaultSize() { return MatLibLoader::GetDflMatSize(Mat()); }
    // Only the size is looked up as the default; the thickness is its parent and the material the
    // parent of that. When the default entry is deleted, all three lookups change.
    static int64_t DefaultThickness() { return MatLibLoader::GetMatThickID(Mat(), DefaultSize()); }
    static int64_t DefaultMaterial() { return MatLibLoader::GetMatID(Mat(), DefaultThickness()); }
    LibTreeItem Node(int kind, int64_t id) const { return m_tree->Find(kind, id); }
    // A node of the kind that is not the default one's.
    LibTreeItem OtherThan(int kind, int64_t id) const
    {
        for (LibTreeItem top : m_tree->TopLevel()) {
            std::vector<LibTreeItem> all{top};
            for (size_t i = 0; i < all.size(); ++i)
                for (LibTreeItem child : m_tree->At(all[i]).children)
                    all.push_back(child);
            for (LibTreeItem item : all)
                if (m_tree->GetItemKind(item) == kind && m_tree->GetItemDataID(item) != id &&
                    (kind != MATLIB_NODE_MATERIAL || item != Node(MATLIB_NODE_MATERIAL, DefaultMaterial())))
                    return item;
        }
        return 0;
    }

    RecordingHost m_host;
    HeldMatPages m_pages;
    ScriptedMatDialogs m_dialogs;
    std::unique_ptr<MemoryTree> m_tree;
    // Declared after everything it is built on, so it is destroyed first.
    std::unique_ptr<MatLibController> m_controller;
    TempDir m_files;
};

TEST_F(MaterialViewTest, AChangedMaterialIsSavedWithItsMessageAndName)
{
    const LibTreeItem item = Node(MATLIB_NODE_MATERIAL, DefaultMaterial());
    m_tree->SelectItem(item);
    EXPECT_EQ(m_host.placed, std::vector<int>{MATLIB_NODE_MATERIAL});
    EXPECT_FALSE(m_pages.thicknessRows.empty());
    // Nothing has been edited yet, and the save still answers with a text of its own, 17593, which
    // is logged too.
    m_controller->SaveCurrentPage();
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(17593)});
    // Values are set by column: 1 is the name, which also becomes the node text. The modified flag
    // is separate from the row, so the test sets it as well.
    HeldMatPages::Set(m_pages.material, 1, Variant("Structural Steel"));
    HeldMatPages::Set(m_pages.material, 2, Variant(7.87));
    m_pages.materialModified = true;
    m_host.boxes.clear();
    m_controller->SaveCurrentPage();
    ASSERT_EQ(m_host.Texts(), std::vector<std::string>{Text(17594)});
    EXPECT_EQ(m_host.boxes[0].type, Information);
    EXPECT_EQ(m_tree->GetItemText(item), "Structural Steel");
    DataProperty stored;
    // Reads the row from the database, so the checks do not depend on what the page holds.
    ASSERT_TRUE(MatLibLoader::GetMatProp(Mat(), DefaultMaterial(), stored));
    EXPECT_EQ(stored.GetItem(1).GetValue().ToText(), "Structural Steel");
    EXPECT_DOUBLE_EQ(stored.GetItem(2).GetValue().ToDouble(), 7.87);
    // Both saves are in the log in order, although the boxes were cleared between them.
    EXPECT_EQ(LogOf("Save Material Library"), (std::vector<std::string>{Text(17593), Text(17594)}));
    // The page shows the stored material again, with its new modification date.
    EXPECT_EQ(m_pages.material.GetItem(5).GetValue().ToInt64(), stored.GetItem(5).GetValue().ToInt64());
    EXPECT_EQ(m_pages.material.GetItem(1).GetValue().ToText(), "Structural Steel");
}

// A size has no modify date checked here; what counts is that saving it moves the date of the
// material two levels up.
TEST_F(MaterialViewTest, AChangedSizeIsOfferedOnLeavingAndStampsItsMaterial)
{
    const LibTreeItem size = Node(MATLIB_NODE_SIZE, DefaultSize());
    ASSERT_TRUE(size);
    // Sets the date to a tiny known value, so any real stamp is greater and the test need not read
    // the clock.
    Mat()->ExecuteModify("update matLib_matInfo set modifyDate = 5 where id = " + SqlText::Id(DefaultMaterial()) + ";", 0);
    m_tree->SelectItem(size);
    ASSERT_TRUE(m_pages.size);
    m_pages.size->SetComment("first comment");
    m_pages.size->SetModified(1);
    m_host.answers = {No};
    // The parent is the thickness node; selecting it leaves the size page and raises the question.
    m_tree->SelectItem(m_tree->GetParentItem(size));
    EXPECT_EQ(m_host.Texts(), std::vector<std::string>{Text(17612)});
    EXPECT_EQ(m_host.boxes[0].type, YesNoQuestion);
    EXPECT_NE(MatLibLoader::LoadMatSize(Mat(), DefaultSize())->GetComment(), "first comment");

    // Selecting the size again loads it as stored, so the second edit does not build on the
    // declined one.
    m_tree->SelectItem(size);
    m_pages.size->SetComment("kept comment");
    m_pages.size->SetModified(1);
    m_host.answers = {Yes};
    m_tree->SelectItem(m_tree->GetParentItem(size));
    EXPECT_EQ(MatLibLoader::LoadMatSize(Mat(), DefaultSize())->GetComment(), "kept comment");
    DataProperty material;
    ASSERT_TRUE(MatLibLoader::GetMatProp(Mat(), DefaultMaterial(), material));
    EXPECT_GT(material.GetItem(5).GetValue().ToInt64(), 5) << "the material's modify date is stamped";
    // A single line shows that the declined round logged nothing.
    EXPECT_EQ(LogOf("Save Material Library"), std::vector<std::string>{Text(17614)});
}

TEST_F(MaterialViewTest, TheMenusFollowTheKinds)
{
    const LibTreeItem size = Node(MATLIB_NODE_SIZE, DefaultSize());
    // The second number of an entry is the command: 17770 is what the next test sends to delete a
    // size, and 17760 and 17750 do the same for a thickness and a material.
    EXPECT_EQ(m_controller->OnRightClick(size), (std::vector<LibMenuEntry>{{17702, 17770}}));
    EXPECT_EQ(m_controller->OnRightClick(m_tree->GetParentItem(size)),
              (std::vector<LibMenuEntry>{{17701, 17760}, {0, 0}, {17704, 17771}, {17705, 17772}}));
    EXPECT_EQ(m_controller->OnRightClick(Node(MATLIB_NODE_MATERIAL, DefaultMaterial())),
              (std::vector<LibMenuEntry>{{17700, 17750}, {10581, 17753}, {17703, 17761}}));
}

TEST_F(MaterialViewTest, TheDefaultsAreNotDeletedAndWithoutADefaultAnyGoesAfterTheQuestion)
{
    // Goes from the material down to the size. Each deletion must be refused, or the nodes for the
    // later steps would already be gone.
    for (const auto& [kind, id, command] : {std::tuple{MATLIB_NODE_MATERIAL, DefaultMaterial(), 17750},
                                            std::tuple{MATLIB_NODE_THICKNESS, DefaultThickness(), 17760},
                                            std::tuple{MATLIB_NODE_SIZE, DefaultSize(), 17770}}) {
        m_tree->SelectItem(Node(kind, id));
        m_controller->OnCommand(command);
    }
    // Three refusals in the order of the loop, with no question before them.
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{Text(17591), Text(17601), Text(17611)}));
    EXPECT_EQ(m_host.boxes[0].type, Warning);

    // Without a default, the default material goes with its thicknesses and sizes.
    Mat()->ExecuteModify("delete from matLib_dflMatInfo;", 0);
    // With no default the lookup gives -1, and the first material in the tree is taken, which need
    // not be the former default. If a default were still found, material would become -1 and the
    // next assertion would stop the test.
    const int64_t material = DefaultMaterial() == -1 ? m_tree->GetItemDataID(m_tree->TopLevel().front()) : -1;
    ASSERT_NE(material, -1);
    const int64_t thicknesses =
        Count(Mat(), "select count(*) from matLib_matThickInfo where matID = " + SqlText::Id(material) + ";");
    // With no thicknesses the cascade checks below would pass without proving anything.
    ASSERT_GT(thicknesses, 0);
    const int64_t allThicknesses = Rows("matLib_matThickInfo");
    m_tree->SelectItem(Node(MATLIB_NODE_MATERIAL, material));
    m_host.boxes.clear();
    // The answers are used in order: the first command is declined and leaves the node, the second
    // goes through.
    m_host.answers = {No, Yes};
    m_controller->OnCommand(MatLibController::CmdDeleteMaterial);
    EXPECT_TRUE(Node(MATLIB_NODE_MATERIAL, material));
    m_controller->OnCommand(MatLibController::CmdDeleteMaterial);
    EXPECT_EQ(m_host.Texts(), (std::vector<std::string>{Text(17590), Text(17590)}));
    EXPECT_FALSE(Node(MATLIB_NODE_MATERIAL, material));
    // The page of the material that is gone no longer shows (it could be edited and saved).
    ASSERT_FALSE(m_host.placed.empty());
    EXPECT_EQ(m_host.placed.back(), 0) << "no page shows after the material's deletion";
    DataProperty prop;
    EXPECT_FALSE(MatLibLoader::GetMatProp(Mat(), material, prop));
    // Exactly the material's own thicknesses are gone, so no other material lost any.
    EXPECT_EQ(Rows("matLib_matThickInfo"), allThicknesses - thicknesses);
    // A size whose thickness no longer exists would be counted here, so 0 means the sizes went as
    // well.
    EXPECT_EQ(Count(Mat(), "select count(*) from matLib_matSizeInfo where matThickID not in (select id from matLib_matThickInfo);"), 0);
}

// Two usable drawings are mixed with three that give no size, to show that a failure is told and
// the import goes on.
TEST_F(MaterialViewTest, ClosedContoursOfDrawingsBecomePolygonSizesAndTheRestIsToldWithoutStopping)
{
    const LibTreeItem thickness = Node(MATLIB_NODE_THICKNESS, DefaultThickness());
    m_tree->SelectItem(thickness);
    // Despite its name this outline has five corners, with the peak at (600, 1100). Its x runs
    // from 0 to 1200, which is the width checked below.
    const std::vector<std::pair<double, double>> square{{0, 0}, {1200, 0}, {1200, 800}, {600, 1100}, {0, 800}};
    const std::vector<std::pair<double, double>> lshape{{0, 0}, {2000, 0}, {2000, 500}, {600, 500}, {600, 1000}, {0, 1000}};
    const fs::path first = m_files.Path() / "Remnant A.dxf", second = m_files.Path() / "Offcut.DXF",
                   open = m_files.Path() / "Open.dxf", dwg = m_files.Path() / "Plan.dwg",
                   other = m_files.Path() / "notes.txt";
    WriteDrawing(first, {square}, true);
    // The upper-case extension shows that the file type is recognized whatever its case.
    WriteDrawing(second, {lshape}, true);
    // Same points as the file before, but without the line from (0, 1000) back to (0, 0), so there
    // is no closed contour to take.
    WriteDrawing(open, {lshape}, false);
    // Plain text under a drawing's extension, so reading it has to fail.
    std::ofstream(dwg) << "AC1018 not readable here";
    std::ofstream(other) << "text";
    // A good drawing comes last, after three failures in a row; an import that stopped at the
    // first failure would lose it.
    m_dialogs.drawings = {first.string(), open.string(), dwg.string(), other.string(), second.string()};
    const size_t before = m_tree->At(thickness).children.size();
    m_controller->OnCommand(MatLibController::CmdImportSizes);

    const auto& children = m_tree->At(thickness).children;
    ASSERT_EQ(children.size(), before + 2);
    // New sizes are appended in the order of the files and named after them without the extension.
    // The last one added ends up selected.
    const LibTreeItem a = children[before], b = children[before + 1];
    EXPECT_EQ(m_tree->GetItemText(a), "Remnant A");
    EXPECT_EQ(m_tree->GetItemText(b), "Offcut");
    EXPECT_EQ(m_tree->At(b).image, 2);
    EXPECT_EQ(m_tree->GetSelectedItem(), b);
    for (LibTreeItem item : {a, b}) {
        const IMaterialSizePtr size = MatLibLoader::LoadMatSize(Mat(), m_tree->GetItemDataID(item));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->GetType(), MAT_SIZE_POLYGON);
        EXPECT_EQ(size->GetParentID(), DefaultThickness());
    }
    // The width of a polygon size is its extent in x, here 1200 - 0.
    EXPECT_DOUBLE_EQ(MatLibLoader::LoadMatSize(Mat(), m_tree->GetItemDataID(a))->GetWidth(), 1200);
    const std::vector<std::string> texts = m_host.Texts();
    // One box for each file that gave no size, in file order: the open contour, the unreadable
    // drawing, whose text names its path, and the text file.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], Text(17617));
    EXPECT_NE(texts[1].find(dwg.string()), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], Text(17617));
}

// The material is exported once, then imported twice beside its source and once into another
// installation.
TEST_F(MaterialViewTest, AnImportedMaterialLandsWithNewIdsAndAFreeName)
{
    const int64_t source = DefaultMaterial();
    DataProperty prop;
    ASSERT_TRUE(MatLibLoader::GetMatProp(Mat(), source, prop));
    const std::string name = prop.GetItem(1).GetValue().ToText();
    const fs::path file = m_files.Path() / "steel.QVMatLib";
    m_tree->SelectItem(Node(MATLIB_NODE_MATERIAL, source));
    m_host.savePath = file.string();
    m_controller->OnCommand(MatLibController::CmdExportMaterial);
    ASSERT_EQ(m_host.Texts(), std::vector<std::string>{Text(21055)});
    EXPECT_EQ(m_host.lastExt, ".QVMatLib");

    // Counted after the export and before the first import, so the differences below come from the
    // imports.
    const int64_t materials = Rows("matLib_matInfo"), thicknesses = Rows("matLib_matThickInfo"), sizes = Rows("matLib_matSizeInfo");
    // A snapshot in memory. It still serves for comparison after the other installation is opened,
    // when Mat() no longer reads this library.
    const MaterialListPtr before = MatLibLoader::LoadAllMat(Mat(), 0);
    m_host.openPath = file.string();
    // The source name is taken, so the first round must end in _1 and the second, which finds that
    // taken too, in _2.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        m_controller->OnCommand(MatLibController::CmdImportMaterial);
        const LibTreeItem added = m_tree->GetSelectedItem();
        ASSERT_TRUE(added);
        EXPECT_EQ(m_tree->TopLevel().back(), added);
        EXPECT_EQ(m_tree->GetItemText(added), name + "_" + std::to_string(round));
        const MaterialPtr imported = MatLibLoader::LoadAllMat(Mat(), 0)->GetItemByID(m_tree->GetItemDataID(added));
        ASSERT_TRUE(imported);
        // An id already in the snapshot would mean that the import reused or overwrote an existing
        // material.
        EXPECT_FALSE(before->GetItemByID(imported->GetID()));
        ASSERT_EQ(imported->GetMatThickList()->size(), before->GetItemByID(source)->GetMatThickList()->size());
        for (const MaterialThicknessPtr& thickness : *imported->GetMatThickList()) {
            // Climbing from child to parent in the database shows that the links were moved to the
            // new ids; a link kept from the file would lead back to the source.
            EXPECT_EQ(MatLibLoader::GetMatID(Mat(), thickness->GetID()), imported->GetID());
            for (const IMaterialSizePtr& size : *thickness->GetMatSizeList())
                EXPECT_EQ(MatLibLoader::GetMatThickID(Mat(), size->GetID()), thickness->GetID());
        }
    }
    // Each round must add as many thicknesses as the source has: with 3, for example, the two
    // rounds add 2 * 3 = 6.
    const int64_t perMaterialThick =
        Count(Mat(), "select count(*) from matLib_matThickInfo where matID = " + SqlText::Id(source) + ";");
    EXPECT_EQ(Rows("matLib_matInfo"), materials + 2);
    EXPECT_EQ(Rows("matLib_matThickInfo"), thicknesses + 2 * perMaterialThick);
    EXPECT_GT(Rows("matLib_matSizeInfo"), sizes);
    EXPECT_EQ(MatLibLoader::GetMatID(Mat(), DefaultThickness()), source) << "the first is unchanged";

    // A fresh installation: equal rows but the names of its own.
    TempInstallation fresh;
    // Opening switches the databases, and the Build after it is needed because the present
    // controller and tree were made from the old ones. The path to import from is still set.
    Open(fresh.Root());
    Build(false);
    const int64_t freshMaterials = Rows("matLib_matInfo");
    m_controller->OnCommand(MatLibController::CmdImportMaterial);
    EXPECT_EQ(Rows("matLib_matInfo"), freshMaterials + 1);
    const MaterialPtr landed =
        MatLibLoader::LoadAllMat(Mat(), 0)->GetItemByID(m_tree->GetItemDataID(m_tree->GetSelectedItem()));
    ASSERT_TRUE(landed);
    // Ids and names may differ between installations, so the number of thicknesses and the gravity
    // are compared instead.
    EXPECT_EQ(landed->GetMatThickList()->size(), before->GetItemByID(source)->GetMatThickList()->size());
    EXPECT_DOUBLE_EQ(landed->GetGravity(), before->GetItemByID(source)->GetGravity());
    // Goes back to the fixture's own installation before fresh is destroyed at the end of the
    // test.
    Open(m_install.Root());
}

TEST_F(MaterialViewTest, AHiddenMaterialIsNotExported)
{
    const int64_t material = DefaultMaterial();
    // Hidden by SQL before Build, which is when the tree reads the materials.
    Mat()->ExecuteModify("update matLib_matInfo set isVisible = 0 where id = " + SqlText::Id(material) + ";", 0);
    Build(true);
    // Without a node to select, the missing file below would say nothing about hidden materials.
    ASSERT_TRUE(Node(MATLIB_NODE_MATERIAL, material)) << "show-all shows it";
    m_tree->SelectItem(Node(MATLIB_NODE_MATERIAL, material));
    m_host.savePath = (m_files.Path() / "hidden.QVMatLib").string();
    m_controller->OnCommand(MatLibController::CmdExportMaterial);
    // The export does nothing and says nothing: no box, and no file at the path that was offered.
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_FALSE(fs::exists(m_host.savePath));
    Build(false);
    EXPECT_FALSE(Node(MATLIB_NODE_MATERIAL, material));
}

TEST_F(MaterialViewTest, CreatingAndTheDefaultSizeUseTheDialogs)
{
    MaterialPtr material(new Material);
    material->SetName("Copper");
    material->SetGravity(8.96);
    m_dialogs.material = material;
    // The test and the dialog share this object, and the save puts the new id into it, so
    // material->GetID() can be used below.
    m_controller->OnCommand(MatLibController::CmdNewMaterial);
    const LibTreeItem added = m_tree->GetSelectedItem();
    ASSERT_EQ(m_tree->TopLevel().back(), added);
    EXPECT_EQ(m_tree->GetItemText(added), "Copper");
    DataProperty prop;
    EXPECT_TRUE(MatLibLoader::GetMatProp(Mat(), material->GetID(), prop));

    MaterialThicknessPtr thickness(new MaterialThickness);
    thickness->SetName("4.00");
    thickness->SetThickness(4.0);
    m_dialogs.thickness = thickness;
    // The new material is still selected, so the thickness is created under it. The order of the
    // two commands matters.
    m_controller->OnCommand(MatLibController::CmdNewThickness);
    EXPECT_EQ(m_tree->GetParentItem(m_tree->GetSelectedItem()), added);
    EXPECT_EQ(MatLibLoader::GetMatID(Mat(), thickness->GetID()), material->GetID());

    // Choosing the size that is already the default checks that the dialog is handed the current
    // one and that confirming it leaves it in place.
    m_dialogs.chosenDefault = DefaultSize();
    const int64_t dfl = DefaultSize();
    m_controller->OnCommand(MatLibController::CmdSetDefault);
    EXPECT_EQ(m_dialogs.shownDefault, dfl);
    EXPECT_EQ(DefaultSize(), dfl);
}

// A thickness save writes the thickness row and then its material's modify date. The failure hits
// the date, so the row already written has to be undone.
TEST_F(MaterialViewTest, AFailedThicknessSaveWritesNeitherRowAndKeepsTheChanges)
{
    // Repeats the steps of Build, which takes no connections here. The controller goes first
    // because it refers to the tree that is about to be replaced.
    m_controller.reset();
    LibConnections conns = LibConnections::FromDataBaseMgr();
    // Fails just the statements that begin with this text; the checks below read through Mat(),
    // which is not affected.
    conns.mat = FailingConnect::OnSqlPrefix(Mat(), "update matLib_matInfo set modifyDate");
    m_tree = std::make_unique<MemoryTree>();
    m_controller = std::make_unique<MatLibController>(*m_tree, m_host, m_pages, m_dialogs, false, conns);
    m_tree->onSelChanged = [this](LibTreeItem o, LibTreeItem n) { m_controller->OnSelectionChanged(o, n); };
    m_tree->InitMaterials(m_controller->LoadLibTree());
    const LibTreeItem item = Node(MATLIB_NODE_THICKNESS, DefaultThickness());
    m_tree->SelectItem(item);
    const std::string name = m_tree->GetItemText(item);
    // Column 2 holds the text that the node shows, so the same name serves to check both the row
    // and the tree.
    HeldMatPages::Set(m_pages.thickness, 2, Variant("9.99"));
    m_pages.thicknessModified = true;
    m_controller->SaveCurrentPage();
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_NE(m_sink->LastText().find(std::to_string(MatLibController::SaveFailedWarning)), std::string::npos);
    // The edit is still marked as unsaved, so it can be saved again once the database accepts it.
    EXPECT_TRUE(m_controller->IsCurrentPageModified());
    DataProperty stored;
    ASSERT_TRUE(MatLibLoader::GetMatThickProp(Mat(), DefaultThickness(), stored));
    EXPECT_EQ(stored.GetItem(2).GetValue().ToText(), name) << "the thickness row was rolled back";
    EXPECT_EQ(m_tree->GetItemText(item), name);
    EXPECT_TRUE(LogOf("Save Material Library").empty());
}

} // namespace
} // namespace Quorvant::Testing
