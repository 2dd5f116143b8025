// The window finder over real windows and a document manager of the test's own with two
// templates: dialogs and pages by template id from the main window, controls by id, child
// frames of documents with their warnings, and the two current-view lookups.
#include "uilib/ui/tests/ControlTestSupport.h"

#include "uilib/ui/IQvChildFrame.h"
#include "uilib/ui/QVDialogPage.h"
#include "uilib/ui/QvWindowFinder.h"

#include <wx/button.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace Quorvant {
namespace {

using namespace Testing;
using Lines = std::vector<std::string>;

// The page made from this sits inside another dialog, hence the child flag; the test puts the
// page's button on it itself.
const QvResDialog kPageTemplate = {QV_DIALOG_CHILD, "Page", 100, 60, "MS Shell Dlg", 8, 0, nullptr, 0, nullptr};

// A document frame of the frame library, as the finder sees it.
class ChildFrame : public wxFrame, public IQvChildFrame {
public:
    // The frame has no parent, so destroying the main window doesn't take it along; a test lists
    // it in `frames` to have it destroyed.
    explicit ChildFrame(const wxString& title) : wxFrame(nullptr, wxID_ANY, title) {}
    wxView* GetActiveView() const override { return active; }
    // Set directly by a test and returned as it is, so it can name a later view of the document,
    // or none.
    wxView* active = nullptr;
};

// wxView leaves OnDraw pure virtual, so the empty override is what lets a view be created.
class PlainView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

// The main window for the test: restored after.
class MainWindowScope {
public:
    // The old top window is read in the initializer, before the body replaces it.
    explicit MainWindowScope(wxWindow* main) : m_previous(wxTheApp->GetTopWindow()) { wxTheApp->SetTopWindow(main); }
    ~MainWindowScope() { wxTheApp->SetTopWindow(m_previous); }

private:
    wxWindow* m_previous;
};

TEST(WindowFinder, FindsDialogsAndPagesByTemplateIdInWindowOrder)
{
    FailOnWxAsserts();
    auto* main = new wxFrame(nullptr, wxID_ANY, "main");
    MainWindowScope scope(main);
    // Shares template id 700 with `second`; being created first, it is the one a search from the
    // main window must return.
    auto* dialog = new QVDialog(kHostTemplateData, 700, main);
    auto* page = new QVDialogPage(kPageTemplate, 901, dialog);
    auto* second = new QVDialog(kHostTemplateData, 700, main);
    // Without a parent it is found from the main window but not from another root such as
    // `dialog`.
    auto* parentless = new QVDialog(kHostTemplateData, 702, nullptr);
    auto* button = new wxButton(page, 55, "inside");
    auto* direct = new wxButton(dialog, 56, "direct");

    EXPECT_EQ(QvWindowFinder::FindDialogByTemplateID(main, 901), page);
    EXPECT_EQ(QvWindowFinder::FindDialogByTemplateID(main, 700), dialog);
    EXPECT_NE(QvWindowFinder::FindDialogByTemplateID(second, 700), dialog);
    EXPECT_EQ(QvWindowFinder::FindDialogByTemplateID(main, 702), parentless);
    EXPECT_EQ(QvWindowFinder::FindDialogByTemplateID(dialog, 702), nullptr); // not from another root
    EXPECT_EQ(QvWindowFinder::FindDialogByTemplateID(main, 999), nullptr);
    EXPECT_EQ(QvWindowFinder::GetControlByID(dialog, 56), direct);
    // Button 55 lies on the page, one level below the dialog, so the lookup doesn't descend into
    // the page; asked of the page itself, it finds the button.
    EXPECT_EQ(QvWindowFinder::GetControlByID(dialog, 55), nullptr);
    EXPECT_EQ(QvWindowFinder::GetControlByID(page, 55), button);
    // The id 700 exists, but on a dialog, which doesn't count as a dock panel.
    EXPECT_EQ(QvWindowFinder::FindDockPanelByID(main, 700), nullptr);

    parentless->Destroy();
    main->Destroy();
    // Destroying a top-level window is deferred, so the event loop must run for the deletions to
    // happen.
    Settle(50);
}

class WindowFinderDocuments : public testing::Test {
protected:
    static void SetUpTestSuite() { FailOnWxAsserts(); }

    void SetUp() override
    {
        manager = new wxDocManager;
        // A template registers itself with the manager, which then owns it. Parts is registered
        // before sheets, and the expected order of child frames rests on that.
        parts = new wxDocTemplate(manager, "Parts", "*.part", "", "part", "Part", "PartView", CLASSINFO(wxDocument),
            CLASSINFO(wxView));
        sheets = new wxDocTemplate(manager, "Sheets", "*.sheet", "", "sheet", "Sheet", "SheetView",
            CLASSINFO(wxDocument), CLASSINFO(wxView));
        main = new ChildFrame("main");
        scope = std::make_unique<MainWindowScope>(main);
    }
    void TearDown() override
    {
        // Views go first, while documents, templates and manager still exist, because a view's
        // destructor detaches it from its document.
        for (wxView* view : views)
            delete view; // a document goes with its last view
        // No view takes these documents along, so they are deleted here, before the manager they
        // are registered with.
        for (wxDocument* document : viewless)
            delete document;
        // Takes both templates with it.
        delete manager;
        for (wxFrame* frame : frames)
            frame->Destroy();
        // The earlier top window is put back before `main` is destroyed.
        scope.reset();
        main->Destroy();
        Settle(50);
    }

    // A document that gets no view must be added to `viewless` by the caller.
    wxDocument* Document(wxDocTemplate* docTemplate, const wxString& title)
    {
        auto* document = new wxDocument;
        document->SetDocumentTemplate(docTemplate);
        document->SetTitle(title);
        manager->AddDocument(document);
        return document;
    }
    wxView* View(wxDocument* document, wxWindow* frame)
    {
        auto* view = new PlainView;
        // Appends the view to the document's list, so the order of calls to this helper decides
        // which view is first.
        view->SetDocument(document);
        view->SetFrame(frame);
        views.push_back(view);
        return view;
    }

    WarningCapture warnings;
    wxDocManager* manager = nullptr;
    wxDocTemplate* parts = nullptr;
    wxDocTemplate* sheets = nullptr;
    ChildFrame* main = nullptr;
    std::unique_ptr<MainWindowScope> scope;
    std::vector<wxView*> views;
    std::vector<wxDocument*> viewless;
    std::vector<wxFrame*> frames;
};

TEST_F(WindowFinderDocuments, ChildFramesByTemplateThenDocumentWithTheirWarnings)
{
    // Created sheet first: the walk goes by template, parts first.
    auto* sheetFrame = new ChildFrame("sheet");
    auto* partFrame = new ChildFrame("part");
    auto* plainFrame = new wxFrame(nullptr, wxID_ANY, "plain");
    frames = {sheetFrame, partFrame, plainFrame};
    View(Document(sheets, "Sheet 1"), sheetFrame);
    viewless.push_back(Document(parts, "Empty"));
    View(Document(parts, "Part 1"), partFrame);
    View(Document(parts, "Plain"), plainFrame);

    // "Empty" has no view and the frame of "Plain" is no IQvChildFrame, so neither yields a frame.
    EXPECT_EQ(QvWindowFinder::FindAllChildFrames(), (std::vector<wxFrame*>{partFrame, sheetFrame}));
    EXPECT_EQ(DebugWarnings(warnings), (Lines{ErrorText(25500), ErrorText(568745), ErrorText(568745)}));
    EXPECT_EQ(QvWindowFinder::FindChildFrameByName("Sheet 1"), sheetFrame);
    EXPECT_EQ(QvWindowFinder::FindChildFrameByName("part 1"), nullptr); // exact, case-sensitive
    // The title matches a document, but its frame is a plain wxFrame.
    EXPECT_EQ(QvWindowFinder::FindChildFrameByName("Plain"), nullptr);
    EXPECT_EQ(DebugWarnings(warnings).back(), ErrorText(24645));
    // A view without a frame.
    auto* frameless = Document(sheets, "Frameless");
    View(frameless, nullptr);
    EXPECT_EQ(QvWindowFinder::GetChildFrameByDocument(frameless), nullptr);
    EXPECT_EQ(DebugWarnings(warnings).back(), ErrorText(54456));
}

TEST_F(WindowFinderDocuments, TheTwoCurrentViewsDifferWhenTheActiveViewIsNotTheFirst)
{
    auto* document = Document(parts, "Part 1");
    // Both views share one document and the main frame, so only the active view tells them apart.
    wxView* first = View(document, main);
    wxView* second = View(document, main);
    main->active = second;
    EXPECT_EQ(QvWindowFinder::GetCurrentView_1(), second);
    // The active view is `second`, yet this lookup gives the view added first.
    EXPECT_EQ(QvWindowFinder::GetCurrentView_2(), first);
    main->active = nullptr;
    // Without an active view both lookups give null, although the document still has two views,
    // and the warnings follow in call order.
    EXPECT_EQ(QvWindowFinder::GetCurrentView_1(), nullptr);
    EXPECT_EQ(QvWindowFinder::GetCurrentView_2(), nullptr);
    EXPECT_EQ(DebugWarnings(warnings), (Lines{ErrorText(325480), ErrorText(321789)}));
}

} // namespace
} // namespace Quorvant
