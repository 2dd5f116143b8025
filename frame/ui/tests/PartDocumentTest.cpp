// The part document and its view in the real main frame under Xvfb, over a private
// installation: an empty part, a part from a drawing made here (three loops, each with its
// cutting features, shown in the view's geometry editor), drawings the reader refuses, the
// first save through the "Save Data" dialog, the saves after it, save as, loading the stored
// part back, and part files that are missing or no database.
#include "uilib/ui/tests/UiTestSupport.h"

#include "frame/ui/tests/PlateDrawing.h"
#include "frame/ui/tests/ViewInput.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataCenterItemWriter.h"
#include "basedata/DataText.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "basedata/ui/tests/DataUiSupport.h"
#include "dxfdwg/DxfReadError.h"
#include "expertlib/ParamConfigLoader.h"
#include "cutfeature/editor/CutFeatureActionType.h"
#include "cutfeature/editor/CutFeatureEditor.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/DocManager.h"
#include "part/ui/CamDataAddDlg.h"
#include "part/ui/CamDataSelDlg.h"
#include "uilib/ui/MulColComboBox.h"
#include "part/ui/Loop2PartDlg.h"
#include "uilib/ui/QvComboBox.h"
#include "part/ui/NewPartDlg.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "part/ui/tests/DrawingDialogSupport.h"
#include "frame/ui/EditorCommandIds.h"
#include "options/DisplayParam.h"
#include "options/QVOptionInfo.h"
#include "frame/ui/GeometryEditorHost.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "geometryfeature/LinePattern.h"
#include "geometryfeature/editor/GeometryFeatureEditor.h"
#include "part/PartBuilder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempInstallation.h"
#include "testsupport/TestPaths.h"
#include "uilib/CommandManager.h"
#include "uilib/ui/WxPromptTarget.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/glcanvas.h>

#include <fstream>
#include <memory>
#include <vector>

namespace Quorvant {
namespace {

using namespace Testing;

// Runs the save with the first "Save Data" dialog answered from its own loop; false when none
// came within the look's bound (about three seconds). An answer that leaves the dialog open
// fails the test and cancels it, so the save never waits.
bool SaveAnswering(const std::function<bool()>& save, bool& saved, const std::function<void(DataSaveInfoDlg&)>& answer)
{
    // Two results come back separately: the return value says whether a dialog came up and was
    // answered, while `saved` holds what the save itself returned. A cancelled dialog therefore
    // gives true here with `saved` false, and the callers check both.
    return AnswerModal<DataSaveInfoDlg>([&] { saved = save(); }, answer);
}

// Runs a save that must not ask: a "Save Data" dialog that comes up fails the test and is
// cancelled instead of waiting for an answer.
bool SaveAskingNothing(const std::function<bool()>& save)
{
    // Starts as false, so the result counts as a failed save unless the save itself reports
    // success.
    bool saved = false;
    // AnswerModal gives true once a dialog has been answered, so false is the good outcome here.
    // The answer ends the dialog with the same code 2 as Cancel(), which lets the save return and
    // the test go on to its other checks.
    EXPECT_FALSE(AnswerModal<DataSaveInfoDlg>([&] { saved = save(); },
                                              [](DataSaveInfoDlg& dialog) { dialog.EndModal(2); }))
        << "a save in place showed the \"Save Data\" dialog";
    return saved;
}

// Saves under the name into the folder that the dialog shows focused (the workspace).
std::function<void(DataSaveInfoDlg&)> SaveUnder(const wxString& name)
{
    // The name is captured by value because the returned function outlives the reference
    // parameter. The text goes in before the click, since button 1 accepts the dialog with
    // whatever name it holds at that moment.
    return [name](DataSaveInfoDlg& dialog) {
        SetText(&dialog, DataSaveInfoDlg::NameEdit, name);
        Click(&dialog, 1);
    };
}

std::function<void(DataSaveInfoDlg&)> Cancel()
{
    // Ends the dialog's modal loop directly with 2, without a button. The save then has to return
    // false and leave the document without a data item, as the first-save test checks.
    return [](DataSaveInfoDlg& dialog) { dialog.EndModal(2); };
}

// Each test gets a fresh fixture object: its own installation, databases, document manager and
// main frame. The singletons and static settings (databases, command manager, product path, text
// provider) are shared by the whole process, so SetUp points them at this test's surroundings and
// TearDown puts them back. A fatal failure in SetUp skips the test body but not TearDown, which
// therefore has to cope with a half-built fixture.
class PartDocumentTest : public DataUiTest {
protected:
    void SetUp() override
    {
        // Titles and messages are compared with ResourceText in the tests, so the program has to
        // take its texts from the same source.
        TextById::SetProvider(&ResourceText);
        m_messages->SetEchoToStderr(false);
        // Has to come before InitDB, so that the databases opened are those of the temporary
        // installation.
        QvFolderHelper::SetProductPath(install.Root());
        // Failures are reported one by one without stopping, so a single run names every database
        // that did not open together with its detail.
        for (DBOpenFailure const& failure : DataBaseMgr::GetInstance()->InitDB())
            ADD_FAILURE() << failure.path << ": " << failure.detail;
        main = DataBaseMgr::GetInstance()->GetMainDBConnect();
        // Both folders have to be in the main database before a save: the "Save Data" dialog
        // starts on the workspace, and SaveUnder() changes only the name, not the folder.
        ASSERT_TRUE(DataCenterItemWriter::CheckWorkspaceFolder(main));
        ASSERT_TRUE(DataCenterItemWriter::CheckPartLibraryFolder(main));
        // The command manager is one object for the process. Cleared here and again in TearDown,
        // it lets a test count the commands of its own view without those of an earlier test.
        CommandManager::GetInstance()->ClearAll();

        docs = std::make_unique<wxDocManager>();
        // The template registers itself with the document manager, which deletes it in its own
        // destructor, so the raw pointer is never deleted here. The two class infos let the
        // template create a document and its view together by run-time type.
        partTemplate = new wxDocTemplate(docs.get(), "Part", "*.qvpart", "", "qvpart", "PartDocument", "PartView",
                                         CLASSINFO(PartDocument), CLASSINFO(PartView));
        frame = new CMainFrame;
        // The frame is given the document manager, so the manager has to be made before it and, in
        // TearDown, released after it.
        ASSERT_TRUE(frame->LoadFrame(CMainFrame::MainFrameResource, wxDEFAULT_FRAME_STYLE, nullptr, docs.get()));
        wxTheApp->SetTopWindow(frame);
        ASSERT_TRUE(ShowAndWait(frame));
    }
    void TearDown() override
    {
        // Null when SetUp stopped before the manager was made; the frame below is checked for the
        // same reason.
        if (docs) {
            // Unsaved changes are dropped.
            ScopedMessageBoxAnswers discard({});
            // Closing asks once for each modified document, so exactly one No is queued for each
            // of them. With two modified documents out of three, two answers are queued and the
            // unchanged one asks nothing.
            for (wxDocument* doc : docs->GetDocumentsVector())
                if (doc->IsModified())
                    discard.Queue(IDNO);
            // True forces the close even where a document would refuse, so no document or view is
            // left when the frame goes.
            docs->CloseDocuments(true);
        }
        Settle(50);
        wxTheApp->SetTopWindow(nullptr);
        // A top-level window is given up with Destroy() rather than delete, because wxWidgets puts
        // off its deletion until pending events are done. The Settle after it gives that deletion
        // time to happen before the document manager is released.
        if (frame)
            frame->Destroy();
        Settle(50);
        docs.reset();
        CommandManager::GetInstance()->ClearAll();
        // The databases are closed before the product path is reset and before the temporary
        // installation is removed with the fixture's members.
        DataBaseMgr::GetInstance()->CloseDB();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
        TextById::SetProvider({});
    }

    // A new part document with its view, as the document manager makes one.
    PartDocument* NewDocument()
    {
        // wxDOC_NEW with an empty path makes document and view without a file dialog. The template
        // does not initialise the document, so it has no part until InitNewDocument,
        // ImportDrawing, LoadDataItem or SetPartItem gives it one. The result belongs to the
        // document manager, and it is null if creation fails, hence the checks in the callers.
        return wxDynamicCast(partTemplate->CreateDocument(wxString(), wxDOC_NEW), PartDocument);
    }
    // Closes the document as the document manager does when its operation failed.
    void Discard(PartDocument* document) { docs->CloseDocument(document, true); }

    static PartView* ViewOf(PartDocument* document)
    {
        return document ? wxDynamicCast(document->GetFirstView(), PartView) : nullptr;
    }
    // The data items of parts in the main database.
    std::vector<DataProperty> PartRows() const
    {
        std::vector<DataProperty> rows;
        // Read from the database at each call, so the count shows what is stored and not what the
        // open documents hold. Item 0 of each row is the data ID, which the save-as test uses to
        // tell two parts apart.
        DataCenterItemLoader::GetDataPropList(main, rows, DATANODE_PART);
        return rows;
    }
    // The document of the plate drawing, saved as "Plate".
    PartDocument* SavedPlate()
    {
        WritePlateDrawing(dir / "plate.dxf");
        PartDocument* document = NewDocument();
        // Checked with EXPECT because a fatal gtest check can only be used in a function that
        // returns void. Callers test the returned document, and where they need it its data item,
        // before going on.
        EXPECT_TRUE(document && document->ImportDrawing((dir / "plate.dxf").string()));
        bool saved = false;
        EXPECT_TRUE(SaveAnswering([&] { return document->SaveDocument(); }, saved, SaveUnder("Plate")));
        EXPECT_TRUE(saved);
        return document;
    }

    // Members are destroyed in reverse order, so the installation declared first goes last, after
    // everything that may still use its files.
    TempInstallation install;
    TempDir dir;
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    // Declared after the sink it registers, so it is undone first and the sink outlives its
    // registration.
    ScopedMessageSink m_scoped{m_messages};
    boost::shared_ptr<DBConnect> main;
    std::unique_ptr<wxDocManager> docs;
    // Owned by `docs`; valid only until `docs` is reset in TearDown.
    wxDocTemplate* partTemplate = nullptr;
    CMainFrame* frame = nullptr;
    Input input;
};

TEST_F(PartDocumentTest, ANewDocumentHoldsAnEmptyUnstoredPartShownInItsEditor)
{
    PartDocument* document = NewDocument();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->InitNewDocument());
    PartItemPtr const item = document->GetPartItem();
    // An empty part still has its geometry and a CAM data set: the lists exist and are empty
    // rather than null, so other code can use them without a special case for new parts.
    ASSERT_TRUE(item && item->GetPart() && item->GetPart()->GetCadData() && item->GetCamData());
    EXPECT_TRUE(item->GetPart()->GetCadData()->GetPatternList()->empty());
    EXPECT_TRUE(item->GetPart()->GetCadData()->GetPatternLoopList()->empty());
    // A null data item is what marks a part as not stored. It turns non-null with the first
    // successful save, and that decides whether a save asks for a name and a folder.
    EXPECT_FALSE(document->GetDataItem());
    EXPECT_EQ(document->GetTitle(), wxString::FromUTF8(ResourceText(PartDocument::NewPartName)));
    PartView* view = ViewOf(document);
    ASSERT_TRUE(view && view->GetHost());
    // The host exists at once, but its view becomes ready only while events are handled, so the
    // test has to yield and look again instead of checking once.
    EXPECT_TRUE(YieldUntil([view] { return view->GetHost()->IsViewReady(); }));
    EXPECT_TRUE(PartRows().empty());
}

TEST_F(PartDocumentTest, ADrawingGivesThreeLoopsWithTheirFeaturesInTheEditor)
{
    WritePlateDrawing(dir / "plate.dxf");
    PartDocument* document = NewDocument();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->ImportDrawing((dir / "plate.dxf").string()));
    PartItemPtr const item = document->GetPartItem();
    ASSERT_TRUE(item && item->GetPart() && item->GetCamData());
    PartCadDataPtr const geometry = item->GetPart()->GetCadData();
    ASSERT_EQ(geometry->GetPatternLoopList()->size(), 3u);
    // The name comes from the drawing's file name without folder and extension: "plate.dxf" gives
    // "plate", which is also the document's title until a save names it otherwise.
    EXPECT_EQ(item->GetPart()->GetName(), "plate");
    EXPECT_EQ(document->GetTitle(), "plate");
    // The default configuration's features, one per loop, each on its loop.
    PatternLoopCutFeatureListPtr const features = item->GetCamData()->GetLoopFeatureList();
    ASSERT_EQ(features->size(), 3u);
    // Feature i belongs to loop i: both lists run in the same order, and each feature points at
    // the very loop object of the geometry, not at a copy of it.
    for (size_t i = 0; i < features->size(); ++i) {
        EXPECT_EQ(features->at(i)->GetPatternLoop(), geometry->GetPatternLoopList()->at(i)) << i;
        EXPECT_TRUE(features->at(i)->GetLoopStartCutData()) << i;
    }
    EXPECT_EQ(item->GetCamData()->GetParamConfigID(),
              ParamConfigLoader::LoadDflParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect())
                  ->GetParamConfigID());

    PartView* view = ViewOf(document);
    ASSERT_TRUE(view && view->GetHost());
    // A comparison of pointers: the editor works on the part's own loop list, so what is edited in
    // the view is what the document later saves.
    EXPECT_EQ(view->GetHost()->GetEditor()->GetPatLoopList(), geometry->GetPatternLoopList());
    EXPECT_TRUE(YieldUntil([view] { return view->GetHost()->IsViewReady(); }));
    EXPECT_EQ(view->GetFrame()->GetLabel(), "plate*") << "an unsaved part";
    // Nothing stored before a save.
    EXPECT_TRUE(PartRows().empty());
}

TEST_F(PartDocumentTest, ARefusedDrawingNamesTheFileAndLeavesNoDocumentAndNoRow)
{
    // The file holds a DWG version tag of 6 characters and 64 zero bytes, 70 bytes in all, with no
    // drawing in it. The zeros are passed as a std::string because a plain literal would end at
    // its first zero. The stream is a temporary, so the file is closed before the import reads it.
    std::ofstream(dir / "part.dwg", std::ios::binary) << "AC1032" << std::string(64, '\0');
    struct Case {
        std::string file;
        int text;
    } const cases[] = {
        {FixturePath("dxf/truncated.dxf").string(), DxfReadError::Damaged},
        {(dir / "part.dwg").string(), DxfReadError::DwgNotSupported},
        {(dir / "none.dxf").string(), DxfReadError::CannotOpen},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.file);
        // Without this the messages of the previous case would still be counted, and the check for
        // exactly one message would fail.
        m_messages->Clear();
        PartDocument* document = NewDocument();
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->ImportDrawing(c.file));
        EXPECT_FALSE(document->GetPartItem());
        EXPECT_FALSE(ViewOf(document)->GetHost());
        Discard(document);
        // Checked after the document is discarded, so the count also shows that closing a document
        // with no part adds no message of its own.
        ASSERT_EQ(m_messages->Messages().size(), 1u);
        EXPECT_EQ(m_messages->LastText(), DxfReadError(c.text, c.file).Message());
        // The comparison above would still hold if the text left out its argument, so the file
        // name is looked for on its own as well.
        EXPECT_NE(m_messages->LastText().find(c.file), std::string::npos);
        EXPECT_EQ(m_messages->Messages().front().icon, MessageIcon::Error);
    }

    // A drawing whose only loop crosses itself: the box that names the crossing, then the
    // refusal naming the file, and no part (an empty one had no box to show).
    m_messages->Clear();
    std::string const crossed = FixturePath("dxf/bow-tie-only.dxf").string();
    PartDocument* document = NewDocument();
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->ImportDrawing(crossed));
    EXPECT_FALSE(document->GetPartItem());
    Discard(document);
    // The order matters: the first box gives the place of the crossing, the last one the refusal
    // with the file. Both come from one import, which still returns false and sets no part.
    ASSERT_EQ(m_messages->Messages().size(), 2u);
    EXPECT_NE(m_messages->Messages().front().text.find("crosses itself at (35.000, 30.000)"), std::string::npos)
        << m_messages->Messages().front().text;
    EXPECT_EQ(m_messages->LastText(), DxfReadError(DxfReadError::NoCuttingGeometry, crossed).Message());
    EXPECT_EQ(m_messages->Messages().back().icon, MessageIcon::Error);

    Settle(50);
    EXPECT_TRUE(docs->GetDocuments().empty());
    EXPECT_TRUE(PartRows().empty());
}

TEST_F(PartDocumentTest, TheFirstSaveAsksWhereThenTheStoredPartIsRewritten)
{
    WritePlateDrawing(dir / "plate.dxf");
    PartDocument* document = NewDocument();
    ASSERT_TRUE(document && document->ImportDrawing((dir / "plate.dxf").string()));
    // Cancelled: nothing stored, the document stays unstored.
    bool saved = true;
    EXPECT_TRUE(SaveAnswering([&] { return document->SaveDocument(); }, saved, Cancel()));
    EXPECT_FALSE(saved);
    EXPECT_FALSE(document->GetDataItem());
    EXPECT_TRUE(PartRows().empty());

    // The same document is saved again after the cancel, which shows that a cancelled save leaves
    // it fit for another try.
    EXPECT_TRUE(SaveAnswering([&] { return document->SaveDocument(); }, saved, SaveUnder("Plate A")));
    ASSERT_TRUE(saved);
    DataItemPtr const stored = document->GetDataItem();
    ASSERT_TRUE(stored);
    PartPtr const part = document->GetPartItem()->GetPart();
    // One ID ties everything together: the part, its data item, the row in the main database and
    // the name of the part's own database file all go by the part's ID.
    EXPECT_EQ(stored->GetDataID(), part->GetID());
    EXPECT_EQ(stored->GetName(), "Plate A");
    EXPECT_EQ(document->GetTitle(), "Plate A");
    EXPECT_TRUE(std::filesystem::is_regular_file(QvFileHelper::GetPartDBPath(part->GetID())));
    // Loaded anew from the main database, so the checks below test the stored row and not the
    // object the document keeps in memory.
    DataItemPtr const row = DataCenterItemLoader::LoadDataItem(main, part->GetID(), std::string());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetName(), "Plate A");
    EXPECT_EQ(row->GetParentID(), DataCenterItemLoader::LoadProductTree(main)->GetID());

    // The next save asks nothing and rewrites the same part: a line drawn since is stored.
    PatternListPtr const patterns = part->GetCadData()->GetPatternList();
    // The line goes straight into the part's own list, without the editor, so the test depends
    // only on what the save writes.
    patterns->push_back(boost::make_shared<LinePattern>(Point2D(10, 10), Point2D(20, 10)));
    patterns->UpdateCache();
    saved = SaveAskingNothing([&] { return document->SaveDocument(); });
    EXPECT_TRUE(saved);
    EXPECT_EQ(PartRows().size(), 1u);
    // Pointer equality: a save in place keeps the document's data item instead of replacing it
    // with a new one.
    EXPECT_EQ(document->GetDataItem(), stored);
    // A second document reads the part from its file. Its pattern count matches the list in memory
    // only if the save really rewrote the stored geometry with the extra line.
    PartDocument* reloaded = NewDocument();
    ASSERT_TRUE(reloaded && reloaded->LoadDataItem(*stored));
    EXPECT_EQ(reloaded->GetPartItem()->GetPart()->GetCadData()->GetPatternList()->size(), patterns->size());
}

TEST_F(PartDocumentTest, AnUnsavedEditAsksOnClosingYesSavesNoDropsCancelKeepsItOpen)
{
    PartDocument* document = SavedPlate();
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->IsModified()) << "just saved";
    DataItemPtr const stored = document->GetDataItem();
    ASSERT_TRUE(stored);
    PartDocument* loaded = NewDocument();
    ASSERT_TRUE(loaded && loaded->LoadDataItem(*stored));
    EXPECT_FALSE(loaded->IsModified()) << "just loaded";
    // False means the user is asked and may refuse. No answer is queued here, since an unchanged
    // part should close without a box.
    ASSERT_TRUE(docs->CloseDocument(loaded, false)) << "closing an unchanged part asks nothing";

    // A shared pointer, so the list stays valid even after its document has been closed and
    // deleted further down.
    PatternListPtr const patterns = document->GetPartItem()->GetPart()->GetCadData()->GetPatternList();
    size_t const storedCount = patterns->size();
    auto drawLine = [&] {
        patterns->push_back(boost::make_shared<LinePattern>(Point2D(10, 10), Point2D(20, 10)));
        // The flag is set on the pattern list alone, and the document itself is told nothing. Its
        // IsModified() has to find the change by looking into the part.
        patterns->SetModified(1);
        patterns->UpdateCache();
    };
    // Counts what is on disk: a separate document loads the stored part and is closed again. The
    // document under test cannot be asked, as its list already holds the unsaved line. With N
    // patterns stored, the count stays N after Cancel, becomes N + 1 after Yes and stays N + 1
    // after No.
    auto storedPatterns = [&] {
        PartDocument* reloaded = NewDocument();
        EXPECT_TRUE(reloaded && reloaded->LoadDataItem(*stored));
        size_t const count = reloaded ? reloaded->GetPartItem()->GetPart()->GetCadData()->GetPatternList()->size() : 0;
        docs->CloseDocument(reloaded, true);
        return count;
    };
    drawLine();
    EXPECT_TRUE(document->IsModified());
    {
        ScopedMessageBoxAnswers answers({IDCANCEL});
        EXPECT_FALSE(docs->CloseDocument(document, false)) << "Cancel keeps it open";
        EXPECT_EQ(answers.AnsweredTexts(), std::vector<std::string>{"Do you want to save document \"Plate\"?"});
    }
    EXPECT_EQ(storedPatterns(), storedCount);
    {
        ScopedMessageBoxAnswers answers({IDYES});
        // Here the "save" is the closing itself, so the result is that of CloseDocument. A part
        // that is already stored must be written under its old name with no "Save Data" dialog.
        // After this line `document` has been deleted and must not be used.
        bool const saved = SaveAskingNothing([&] { return docs->CloseDocument(document, false); });
        EXPECT_TRUE(saved) << "Yes saves in place and closes";
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_EQ(storedPatterns(), storedCount + 1);

    // The first document went with its closing, so the case for No needs the part loaded again.
    // The answer No has to drop this second line, leaving one row and the count from the save
    // before.
    PartDocument* again = NewDocument();
    ASSERT_TRUE(again && again->LoadDataItem(*stored));
    PatternListPtr const shown = again->GetPartItem()->GetPart()->GetCadData()->GetPatternList();
    shown->push_back(boost::make_shared<LinePattern>(Point2D(30, 10), Point2D(40, 10)));
    shown->SetModified(1);
    {
        ScopedMessageBoxAnswers answers({IDNO});
        EXPECT_TRUE(docs->CloseDocument(again, false)) << "No closes without saving";
        EXPECT_EQ(answers.Pending(), 0u);
    }
    EXPECT_EQ(storedPatterns(), storedCount + 1);
    EXPECT_EQ(PartRows().size(), 1u);
}

TEST_F(PartDocumentTest, SaveAsStoresASecondRowAndTheDocumentKeepsItsPart)
{
    PartDocument* document = SavedPlate();
    ASSERT_TRUE(document && document->GetDataItem());
    // Taken before the save as, because the check further down is that the document still holds
    // this ID afterwards.
    int64_t const original = document->GetDataItem()->GetDataID();
    bool saved = false;
    EXPECT_TRUE(SaveAnswering([&] { return document->SaveDocumentAs(); }, saved, SaveUnder("Plate copy")));
    ASSERT_TRUE(saved);
    std::vector<DataProperty> const rows = PartRows();
    ASSERT_EQ(rows.size(), 2u);
    // The rows are not assumed to come in any order: whichever one does not carry the original's
    // ID is the copy. With rows (7, 9) and original 7, the copy is 9; with (9, 7) it is 9 as well.
    int64_t const copy = rows[0].GetItem(0).GetValue().ToInt64() == original
                             ? rows[1].GetItem(0).GetValue().ToInt64()
                             : rows[0].GetItem(0).GetValue().ToInt64();
    EXPECT_NE(copy, original);
    EXPECT_TRUE(std::filesystem::is_regular_file(QvFileHelper::GetPartDBPath(copy)));
    EXPECT_EQ(DataCenterItemLoader::LoadDataItem(main, copy, std::string())->GetName(), "Plate copy");
    // Save as writes a copy and leaves the document on the part it had, so later saves still go to
    // "Plate" and not to "Plate copy".
    EXPECT_EQ(document->GetDataItem()->GetDataID(), original);
    EXPECT_EQ(document->GetPartItem()->GetPart()->GetName(), "Plate");
    EXPECT_EQ(document->GetTitle(), "Plate");

    // Save as of a part never stored stores that very part: the document names it then.
    PartDocument* fresh = NewDocument();
    ASSERT_TRUE(fresh && fresh->InitNewDocument());
    EXPECT_TRUE(SaveAnswering([&] { return fresh->SaveDocumentAs(); }, saved, SaveUnder("Blank")));
    ASSERT_TRUE(saved);
    ASSERT_TRUE(fresh->GetDataItem());
    EXPECT_EQ(fresh->GetDataItem()->GetDataID(), fresh->GetPartItem()->GetPart()->GetID());
    // The blank part adds one row to the two from above. A fourth row would mean that a copy had
    // been stored besides the part itself.
    EXPECT_EQ(PartRows().size(), 3u);
}

TEST_F(PartDocumentTest, TheStoredItemLoadsTheSamePart)
{
    PartDocument* saved = SavedPlate();
    ASSERT_TRUE(saved && saved->GetDataItem());
    PartPtr const before = saved->GetPartItem()->GetPart();
    // Copied by value, so the load below works from an item of its own and not from the one the
    // first document holds.
    DataItem const item = *saved->GetDataItem();

    PartDocument* document = NewDocument();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->LoadDataItem(item));
    PartItemPtr const loaded = document->GetPartItem();
    ASSERT_TRUE(loaded && loaded->GetPart() && loaded->GetCamData());
    PartPtr const after = loaded->GetPart();
    // Different objects with the same ID: the load builds a new part. Without this check the
    // comparisons below could be comparing the open part with itself instead of with what was
    // stored.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->GetID(), before->GetID());
    EXPECT_EQ(after->GetName(), "Plate");
    EXPECT_EQ(after->GetCadData()->GetPatternList()->size(), before->GetCadData()->GetPatternList()->size());
    ASSERT_EQ(after->GetCadData()->GetPatternLoopList()->size(), 3u);
    EXPECT_EQ(loaded->GetCamData()->GetID(), saved->GetPartItem()->GetCamData()->GetID());
    EXPECT_EQ(loaded->GetCamData()->GetLoopFeatureList()->size(), 3u);
    // Building the part while loading must leave no change mark behind, or closing an untouched
    // part would ask whether to save it.
    EXPECT_EQ(loaded->IsModified(), 0);
    ASSERT_TRUE(document->GetDataItem());
    EXPECT_EQ(document->GetDataItem()->GetDataID(), item.GetDataID());
    EXPECT_EQ(document->GetTitle(), "Plate");
    ASSERT_TRUE(ViewOf(document)->GetHost());

    // Saved in place: no dialog, no new row.
    bool again = false;
    again = SaveAskingNothing([&] { return document->SaveDocument(); });
    EXPECT_TRUE(again);
    EXPECT_EQ(PartRows().size(), 1u);
}

TEST_F(PartDocumentTest, APartFileThatIsMissingOrNoDatabaseIsNamedAndNothingOpens)
{
    PartDocument* saved = SavedPlate();
    ASSERT_TRUE(saved && saved->GetDataItem());
    DataItem const item = *saved->GetDataItem();
    // Closed before its file is spoiled, so what follows works on a part that no document has
    // open.
    Discard(saved);
    std::filesystem::path const file = QvFileHelper::GetPartDBPath(item.GetDataID());
    // The cases run in this order on the same file. The first two cut it to nothing before
    // writing, so neither depends on the one before, and the removal comes last because the file
    // is not made again. Text that is no database and an empty file get the same message; a
    // missing file gets another.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        int text;
    } const cases[] = {
        {"not a database", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc) << "no database here"; },
         DataText::DamagedObjectFile},
        {"empty", [&] { std::ofstream(file, std::ios::binary | std::ios::trunc); }, DataText::DamagedObjectFile},
        {"missing", [&] { std::filesystem::remove(file); }, 21094},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        m_messages->Clear();
        PartDocument* document = NewDocument();
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->LoadDataItem(item));
        EXPECT_FALSE(document->GetPartItem());
        // The item passed in is not kept when the load fails. Otherwise the document would look
        // stored, and a later save would go to the damaged part without asking.
        EXPECT_FALSE(document->GetDataItem());
        EXPECT_FALSE(ViewOf(document)->GetHost());
        Discard(document);
        ASSERT_EQ(m_messages->Messages().size(), 1u);
        std::string expected = ResourceText(c.text);
        // The text has one "%s" for the file; its two characters are replaced by the full path to
        // give the message the user sees.
        expected.replace(expected.find("%s"), 2, file.string());
        EXPECT_EQ(m_messages->LastText(), expected);
        EXPECT_EQ(m_messages->Messages().front().icon, MessageIcon::Error);
    }
    // The row stays: the file is the user's to mend.
    EXPECT_EQ(PartRows().size(), 1u);
}

TEST_F(PartDocumentTest, APartItemHandedOverIsShownByInitAndSavedInPlaceWhenStored)
{
    PartDocument* saved = SavedPlate();
    ASSERT_TRUE(saved);
    // The two documents share this one part item. The second is given it in memory and reads
    // nothing from the part's file.
    PartItemPtr const item = saved->GetPartItem();

    PartDocument* document = NewDocument();
    ASSERT_TRUE(document);
    PartView* view = ViewOf(document);
    ASSERT_TRUE(view);
    // Init before there is a part is allowed and makes no host. SetPartItem alone shows nothing
    // either, so Init has to be called again after it.
    view->Init();
    EXPECT_FALSE(view->GetHost()) << "nothing to show yet";
    document->SetPartItem(item);
    view->Init();
    ASSERT_TRUE(view->GetHost());
    GeometryEditorHost* host = view->GetHost();
    EXPECT_EQ(host->GetEditor()->GetPatLoopList(), item->GetPart()->GetCadData()->GetPatternLoopList());
    // Calling Init again with unchanged geometry must keep the host, since a new one would replace
    // the editor the user is working in.
    view->Init();
    EXPECT_EQ(view->GetHost(), host) << "the same geometry keeps its editor";
    EXPECT_TRUE(YieldUntil([host] { return host->IsViewReady(); }));

    // The part is stored: the document finds its row and saves in place.
    bool again = false;
    // This document was never saved or loaded itself, so it has no data item yet. The save has to
    // recognise the part by its ID, take its existing row and leave the count at one.
    again = SaveAskingNothing([&] { return document->SaveDocument(); });
    EXPECT_TRUE(again);
    ASSERT_TRUE(document->GetDataItem());
    EXPECT_EQ(document->GetDataItem()->GetDataID(), item->GetPart()->GetID());
    EXPECT_EQ(PartRows().size(), 1u);
}

// The start cut of the plate's round hole (centre (80, 50), radius 20).
PatternLoopStartCutPtr HoleStartCut(const PartItemPtr& item)
{
    // The hole is found by geometry, not by its place in the list. A start point at (100, 50) is
    // 20 from (80, 50), so the difference is 0 and it matches; (60, 50) matches too, so the
    // function also works after the start has moved round the hole. Features without a start cut
    // or its cached data are skipped, and null comes back when none fits.
    for (PatternLoopCutFeaturePtr const& feature : *item->GetCamData()->GetLoopFeatureList()) {
        PatternLoopStartCutPtr const cut = feature->GetLoopStartCutData();
        if (cut && cut->GetCacheData() && std::abs(cut->GetCacheData()->GetStartCutPt().DistanceTo(Point2D(80, 50)) - 20) < 1e-3)
            return cut;
    }
    return PatternLoopStartCutPtr();
}

TEST_F(PartDocumentTest, TheFeaturesAreDrawnAndAStartPointMovedWithTheCutFeatureEditorUndoesAndIsSaved)
{
    // Lasts to the end of the test, so prompts go through the wxWidgets target while the action
    // below is running.
    ScopedPromptTarget prompts{std::make_shared<WxPromptTarget>()};
    PartDocument* document = SavedPlate();
    PartView* view = ViewOf(document);
    ASSERT_TRUE(view && view->GetHost());
    GeometryEditorHost& host = *view->GetHost();
    // The picture and the conversion from drawing coordinates to pixels both need a view that is
    // ready.
    ASSERT_TRUE(YieldUntil([&] { return host.IsViewReady(); }));
    ASSERT_TRUE(host.GetCutFeatureEditor()) << "the part's CAM data set is edited in the view";
    PatternLoopStartCutPtr const cut = HoleStartCut(document->GetPartItem());
    ASSERT_TRUE(cut && cut->GetCacheData());
    // Kept as a copy, because the cached start point changes with the move and again with undo and
    // redo.
    Point2D const before = cut->GetCacheData()->GetStartCutPt();

    // The hole's cut-direction arrow at its start point, in its colour.
    wxImage const picture = ScreenOf(host.GetView());
    // A COLORREF keeps red in its lowest byte, then green, then blue, so the three shifts below
    // give the parts in the order red, green, blue.
    COLORREF const arrow = QVOptionInfo::GetInstance()->GetDisplayParam()->GetCutDirColor();
    EXPECT_TRUE(ColourNear(picture, PixelOf(*host.GetViewPort(), before.X(), before.Y()), arrow & 0xFF,
                           (arrow >> 8) & 0xFF, (arrow >> 16) & 0xFF, 8))
        << "the arrow at the start point";

    // The action from its menu id, as the ribbon starts it; a pick on the hole, then its
    // right-hand point as the new start.
    wxCommandEvent command(wxEVT_MENU, EditorCommandIds::MenuId(EditorKind::CutFeature, CHANGE_LOOP_START_PT));
    ASSERT_TRUE(view->ProcessEvent(command));
    EXPECT_TRUE(host.IsCutFeatureMode());
    ASSERT_TRUE(host.GetCutFeatureEditor()->GetActionObject());
    EXPECT_EQ(host.GetCutFeatureEditor()->GetActionObject()->GetActionType(), CHANGE_LOOP_START_PT);
    // Picks a target that is clearly away from the present start. If the start is at (100, 50),
    // the distance is 0 and the target becomes (60, 50), 40 units off on the other side; from
    // anywhere more than 5 away, (100, 50) is used. Otherwise the move could be too small to
    // notice.
    Point2D const target = before.DistanceTo(Point2D(100, 50)) > 5 ? Point2D(100, 50) : Point2D(60, 50);
    // (80, 70) lies on the hole's edge, 20 above its centre. This first click only chooses the
    // loop.
    input.ClickAt(host.GetView(), PixelOf(*host.GetViewPort(), 80, 70));
    // The action has to reach its second step before the next click, or that click could still be
    // taken as the choice of a loop.
    ASSERT_TRUE(YieldUntil([&] { return host.GetPromptId() == 13287; })) << host.GetPromptId();
    input.PointAt(host.GetView(), PixelOf(*host.GetViewPort(), target.X(), target.Y()));
    input.ClickAt(host.GetView(), PixelOf(*host.GetViewPort(), target.X(), target.Y()));
    // Pixels are whole numbers, so the picked point can miss the target slightly and a distance
    // below 1 is accepted. The point really reached is kept in `moved`, and the later checks
    // compare with that instead of the target.
    ASSERT_TRUE(YieldUntil([&] { return cut->GetCacheData()->GetStartCutPt().DistanceTo(target) < 1; }))
        << cut->GetCacheData()->GetStartCutPt().X() << ", " << cut->GetCacheData()->GetStartCutPt().Y();
    Point2D const moved = cut->GetCacheData()->GetStartCutPt();
    // Both clicks together make one command, so a single undo takes back the whole move.
    EXPECT_EQ(CommandsOf(host.GetViewKey()), 1u);
    EXPECT_TRUE(document->IsModified());

    // Ctrl+Z on the view restores it; the Edit menu's redo moves it again.
    input.Focus(host.GetView());
    input.Key('Z', wxMOD_CONTROL);
    // The key goes through the window system and its effect has to be waited for. The redo below
    // is handed straight to the view and is done when ProcessEvent returns, so it is checked at
    // once.
    ASSERT_TRUE(YieldUntil([&] { return cut->GetCacheData()->GetStartCutPt().DistanceTo(before) < 1e-6; }));
    wxCommandEvent redo(wxEVT_MENU, wxID_REDO);
    ASSERT_TRUE(view->ProcessEvent(redo));
    EXPECT_LT(cut->GetCacheData()->GetStartCutPt().DistanceTo(moved), 1e-6);

    // Saved: the stored part has the moved point.
    ASSERT_TRUE(SaveAskingNothing([&] { return document->SaveDocument(); }));
    DataItemPtr const stored = document->GetDataItem();
    ASSERT_TRUE(stored);
    PartDocument* reloaded = NewDocument();
    ASSERT_TRUE(reloaded && reloaded->LoadDataItem(*stored));
    PatternLoopStartCutPtr const again = HoleStartCut(reloaded->GetPartItem());
    ASSERT_TRUE(again && again->GetCacheData());
    // Looser than the 1e-6 for undo and redo, since this point has been written to the part's
    // database and read back.
    EXPECT_LT(again->GetCacheData()->GetStartCutPt().DistanceTo(moved), 1e-3);
}

TEST_F(PartDocumentTest, NewPartsComeThroughTheirDialogsAndAnAssemblyThroughPartRecognition)
{
    // "Part Information": an empty part of the name.
    PartDocument* empty = nullptr;
    ASSERT_TRUE(AnswerModal<NewPartDlg>([&] { empty = DocManager::NewPartDoc(partTemplate); },
                                        [](NewPartDlg& dialog) {
                                            SetText(&dialog, NewPartDlg::NameID, "Bracket");
                                            Click(&dialog, 1);
                                        }));
    ASSERT_TRUE(empty && empty->GetPartItem());
    EXPECT_EQ(empty->GetTitle(), "Bracket");
    EXPECT_TRUE(empty->GetPartItem()->GetPart()->GetCadData()->GetPatternList()->empty());
    ASSERT_TRUE(ViewOf(empty) && ViewOf(empty)->GetHost());

    // A drawing of one part: the file dialog with its configuration, no recognition.
    WritePlateDrawing(dir / "plate.dxf");
    std::filesystem::copy_file(FixturePath("dxf/turned-rects.dxf"), dir / "turned-rects.dxf");
    // The file dialog works in the current directory, so both drawings are put there and the
    // answer can choose one by its bare name.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path().string()));
    auto pick = [](const char* name) {
        return [name](NewPartFromDxfDwgDlg& dialog) {
            SelectAlone(dialog, name);
            Click(&dialog, wxID_OK);
        };
    };
    PartDocument* plate = nullptr;
    ASSERT_TRUE(AnswerModal<NewPartFromDxfDwgDlg>([&] { plate = DocManager::NewPartDocFromDxfDwg(partTemplate); },
                                                  pick("plate.dxf")));
    ASSERT_TRUE(plate && plate->GetPartItem());
    EXPECT_EQ(plate->GetPartItem()->GetPart()->GetCadData()->GetPatternLoopList()->size(), 3u);
    EXPECT_EQ(plate->GetPartItem()->GetCamData()->GetParamConfigID(),
              ParamConfigLoader::LoadDflParamConfig(DataBaseMgr::GetInstance()->GetExpLibDBConnect())
                  ->GetParamConfigID());

    // A drawing of several parts: "Part Recognition", a document for each part it builds.
    size_t const before = docs->GetDocumentsVector().size();
    PartDocument* first = nullptr;
    bool const recognised = AnswerModal<Loop2PartDlg>(
        [&] {
            first = DocManager::NewPartDocsFromDrawing(partTemplate, (dir / "turned-rects.dxf").string(),
                                                       plate->GetPartItem()->GetCamData()->GetParamConfigID());
        },
        [](Loop2PartDlg& recognition) {
            // The grid is filled while the dialog's loop runs. OK must wait for it, because the
            // parts are built from what the grid holds.
            EXPECT_TRUE(YieldUntil([&] { return recognition.IsGridReady(); }));
            wxCommandEvent ok(wxEVT_BUTTON, Loop2PartDlg::OkID);
            ok.SetEventObject(recognition.GetDlgItem(Loop2PartDlg::OkID));
            recognition.GetEventHandler()->ProcessEvent(ok);
        });
    EXPECT_TRUE(recognised);
    ASSERT_TRUE(first);
    // Same shapes merged (the dialog's default): the turned rectangles are one part.
    EXPECT_EQ(docs->GetDocumentsVector().size(), before + 1) << "one document per part";
    ASSERT_TRUE(first->GetPartItem());
    // rfind from position 0 can only match at the very start, so this checks the beginning of the
    // name and leaves room for an ending added to tell several parts apart.
    EXPECT_EQ(first->GetPartItem()->GetPart()->GetName().rfind("turned-rects", 0), 0u);
    EXPECT_TRUE(PartRows().empty()) << "nothing stored before a save";
}

TEST_F(PartDocumentTest, APartWithTwoCamDataSetsOpensOnTheOneChosen)
{
    PartDocument* document = SavedPlate();
    ASSERT_TRUE(document && document->GetDataItem());
    PartPtr const part = document->GetPartItem()->GetPart();
    // Built with the same configuration as the first set. The two sets then differ by their ID,
    // which is what the selection below goes by.
    PartCamDataPtr const second = PartBuilder::BuildPartCamData(
        part->GetCadData(), document->GetPartItem()->GetCamData()->GetParamConfigID(), 0);
    ASSERT_TRUE(second);
    // Has to be in the part's list before SelectCamData, which is given only the ID and finds the
    // set among those of the part.
    part->GetCamDataList()->push_back(second);
    // The document goes on with the second set, which its save stores.
    ASSERT_TRUE(document->SelectCamData(second->GetID()));
    EXPECT_EQ(ViewOf(document)->GetHost()->GetCamData(), second);
    ASSERT_TRUE(SaveAskingNothing([&] { return document->SaveDocument(); }));
    DataItemPtr const stored = document->GetDataItem();
    // Opened while open, the part only comes forward: closed first, it is read again.
    EXPECT_EQ(DocManager::OpenPartDoc(*stored, partTemplate), document);
    // Not forced: the part has just been saved, so it closes without a question. The checks
    // further down still use `second`, which is held by a shared pointer.
    ASSERT_TRUE(docs->CloseDocument(document, false));

    PartDocument* opened = nullptr;
    ASSERT_TRUE(AnswerModal<CamDataSelDlg>([&] { opened = DocManager::OpenPartDoc(*stored, partTemplate); },
                                           [&](CamDataSelDlg& dialog) {
                                               const std::vector<int64_t>& ids = dialog.GetCamDataIDs();
                                               ASSERT_EQ(ids.size(), 2u);
                                               // The row in the list is the set's place in the ID
                                               // vector, and the test does not rely on which set
                                               // comes first.
                                               dialog.GetList()->SetSelection(ids[0] == second->GetID() ? 0 : 1);
                                               Click(&dialog, 1);
                                           }));
    ASSERT_TRUE(opened && opened->GetPartItem());
    // Compared by ID, since the opened part has new objects. The next check can compare pointers,
    // because view and document share the same loaded set.
    EXPECT_EQ(opened->GetPartItem()->GetCamData()->GetID(), second->GetID());
    ASSERT_TRUE(ViewOf(opened) && ViewOf(opened)->GetHost());
    EXPECT_EQ(ViewOf(opened)->GetHost()->GetCamData(), opened->GetPartItem()->GetCamData()) << "the view edits it";
}

// "Add CAM Dataset" from the part view's command: the part's configurations in red and
// refused, a new one added and shown, one at a time on a stored part until the save stores
// it; the part then opens on either set.
TEST_F(PartDocumentTest, ACamDataSetIsAddedThroughItsDialogShownAndStoredWithTheSave)
{
    auto const expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    auto const dfl = ParamConfigLoader::LoadDflParamConfig(expLib);
    ASSERT_TRUE(dfl);
    constexpr int64_t slow = 930077;
    // The new configuration is put under the same library item as the default one, so the dialog
    // offers both once that item is chosen.
    expLib->ExecuteModify("insert into expLib_paramConfig values (" + std::to_string(slow) + ", " +
                              std::to_string(dfl->GetExpLibItemID()) + ", 'Slow');",
                          0);
    // Sent to the document manager, which passes it on to the active view. The command therefore
    // acts on the document opened last, as it would from the frame's menu.
    auto menu = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        return docs->ProcessEvent(event);
    };
    auto enabled = [&](int id) {
        wxUpdateUIEvent event(id);
        docs->ProcessEvent(event);
        return event.GetEnabled();
    };
    // Chooses the default configuration's item and the configuration in the dialog, then OK.
    auto choose = [&](int64_t config) {
        // `config` is captured by value because it is gone when choose() returns, before the
        // dialog runs the answer. The rest is captured by reference and lives as long as the test.
        return [&, config](CamDataAddDlg& dialog) {
            const std::vector<int64_t>& items = dialog.GetItemIDs();
            const auto item = std::find(items.begin(), items.end(), dfl->GetExpLibItemID());
            ASSERT_NE(item, items.end());
            dialog.GetItemBox()->SetSelection(static_cast<int>(item - items.begin()));
            // Setting a selection from code sends no event in wxWidgets, so the change is
            // announced by hand. The configurations are read only after that, as they depend on
            // the chosen item.
            wxCommandEvent changed(wxEVT_COMBOBOX, CamDataAddDlg::ItemBoxID);
            changed.SetEventObject(dialog.GetItemBox());
            dialog.GetItemBox()->GetEventHandler()->ProcessEvent(changed);
            const std::vector<int64_t>& configs = dialog.GetConfigIDs();
            const auto used = std::find(configs.begin(), configs.end(), dfl->GetParamConfigID());
            ASSERT_NE(used, configs.end());
            const auto* data = dialog.GetConfigBox()->FindItemData(static_cast<int>(used - configs.begin()));
            EXPECT_TRUE(data && data->color == CamDataAddDlg::UsedColour) << "the part's own configuration is red";
            const auto chosen = std::find(configs.begin(), configs.end(), config);
            ASSERT_NE(chosen, configs.end());
            dialog.GetConfigBox()->SetSelection(static_cast<int>(chosen - configs.begin()));
            Click(&dialog, 1);
            // A refused configuration leaves the dialog open after the click, so it is cancelled
            // here. When OK was accepted the dialog is no longer modal and this is skipped.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        };
    };

    // A part not saved yet: its configuration is refused though no file knows it.
    PartDocument* fresh = NewDocument();
    ASSERT_TRUE(fresh && fresh->InitNewDocument());
    {
        ScopedMessageBoxAnswers answers({IDOK});
        EXPECT_TRUE(AnswerModal<CamDataAddDlg>([&] { menu(PartView::AddCamDataCommand); },
                                               choose(dfl->GetParamConfigID())));
        EXPECT_EQ(answers.AnsweredTexts(),
                  std::vector<std::string>{"The configuration has been used by some CAM dataset of the part."});
    }
    EXPECT_EQ(fresh->GetPartItem()->GetPart()->GetCamDataList()->size(), 1u) << "cancelled: nothing added";
    {
        // Even a forced close asks about a modified document, so the No has to be waiting before
        // Discard runs.
        ScopedMessageBoxAnswers discard({IDNO});
        Discard(fresh);
    }
    Settle(50);

    PartDocument* document = SavedPlate();
    ASSERT_TRUE(document && document->GetDataItem());
    PartCamDataPtr const first = document->GetPartItem()->GetCamData();
    EXPECT_TRUE(enabled(PartView::AddCamDataCommand));
    ASSERT_TRUE(AnswerModal<CamDataAddDlg>([&] { menu(PartView::AddCamDataCommand); }, choose(slow)));
    PartCamDataPtr const added = document->GetPartItem()->GetCamData();
    // The menu call returns only after the dialog has closed, so by now the document should have
    // moved from the first set to the new one. The old set stays in the part's list, which makes
    // two.
    ASSERT_NE(added, first);
    EXPECT_EQ(added->GetParamConfigID(), slow);
    EXPECT_EQ(added->GetLoopFeatureList()->size(), 3u) << "a feature set for every loop";
    EXPECT_EQ(document->GetPartItem()->GetPart()->GetCamDataList()->size(), 2u);
    EXPECT_EQ(ViewOf(document)->GetHost()->GetCamData(), added) << "the view edits the new set";
    EXPECT_TRUE(document->IsModified());
    // The command becomes available again only through the save, as the check after it shows.
    EXPECT_FALSE(enabled(PartView::AddCamDataCommand)) << "one added set at a time before the save";

    ASSERT_TRUE(SaveAskingNothing([&] { return document->SaveDocument(); }));
    EXPECT_TRUE(enabled(PartView::AddCamDataCommand));
    DataItemPtr const stored = document->GetDataItem();
    ASSERT_TRUE(docs->CloseDocument(document, false));
    PartDocument* opened = nullptr;
    ASSERT_TRUE(AnswerModal<CamDataSelDlg>([&] { opened = DocManager::OpenPartDoc(*stored, partTemplate); },
                                           [&](CamDataSelDlg& dialog) {
                                               const std::vector<int64_t>& ids = dialog.GetCamDataIDs();
                                               ASSERT_EQ(ids.size(), 2u) << "both sets are stored";
                                               dialog.GetList()->SetSelection(ids[0] == added->GetID() ? 0 : 1);
                                               Click(&dialog, 1);
                                           }));
    ASSERT_TRUE(opened && opened->GetPartItem());
    // The configuration's ID comes back from the part's file, so the new set was stored together
    // with its link to the added configuration.
    EXPECT_EQ(opened->GetPartItem()->GetCamData()->GetParamConfigID(), slow);
}

} // namespace
} // namespace Quorvant
