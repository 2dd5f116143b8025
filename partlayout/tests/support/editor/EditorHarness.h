#pragma once
// The test harness of the sheet layout editor and of the sheet actions after it:
//  - the cut-feature editor's CutFeatureBed (the geometry editor's EditorTestBed with a
//    recording prompt target, a scripted message sink, the program's CommandManager cleared,
//    options of its own, the four cut-feature panels recording), its off-screen viewport
//    mapped 1000 x 500 px over the 1000 x 500 sheet (1 px a unit, (0, 0) at the bottom left)
//    and registered under the bed's view key;
//  - a private copy of the default installation with its databases open and the fake
//    translator for the harness's life;
//  - a SheetFixture, a PartLayoutEditor over its placements and instances with a
//    1000 x 500 sheet, an empty intersecting-placement list and CutRules' configuration under
//    the default expert-library item;
//  - the recording messenger, intersection warning and bar factory installed;
//  - events in world coordinates, Ctrl through ValInputMgr's key-state provider, and Drain,
//    which turns the posted 14997 and 14998 into the editor's calls as the frame does.
#include "basedata/testing/FakeTranslator.h"
#include "cutfeature/tests/support/CamFactory.h"
#include "options/QVOptionInfo.h"
#include "partlayout/editor/PartLayoutEditor.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "partlayout/tests/support/editor/HeldPlacementSelection.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"
#include "testsupport/TempInstallation.h"
#include "uilib/CommandList.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Quorvant::Testing {

class EditorHarness {
public:
    static constexpr int kPixelsX = 1000;
    static constexpr int kPixelsY = 500;

    EditorHarness();
    ~EditorHarness();
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    PartLayoutEditor& Editor() { return *m_editor; }
    boost::shared_ptr<PartLayoutEditor> EditorPtr() const { return m_editor; }
    SheetFixture& Sheet() { return m_sheet; }
    // The instances the editor was given (rebuild with ResetSheetData after placing parts).
    PartInstanceListPtr Instances() const { return m_instances; }
    // Hands the editor the sheet's placements and a new instance list built from them.
    void ResetSheetData();

    CutFeatureBed& Bed() { return m_bed; }
    boost::shared_ptr<GlViewPort> ViewPort() { return m_bed.ViewPort(); }
    RecordingPromptTarget& Prompts() { return m_bed.Prompts(); }
    ScriptedMessageSink& Messages() { return m_bed.Messages(); }
    RecordingSheetMessenger& Messenger() { return *m_messenger; }
    RecordingIntersectionWarning& Warning() { return *m_warning; }
    RecordingBarFactory& Bars() { return *m_bars; }
    RecordingBar* Bar(SheetBarKind kind) { return m_bars->Bar(kind); }
    QVOptionInfo& Options() { return m_bed.Options(); }
    SheetEditParam& SheetEdit() { return *m_bed.Options().GetSheetEditParam(); }
    RecordingCutFeaturePanel& Panel(CutFeaturePanelKind kind) { return m_bed.Panel(kind); }
    ParamConfigPtr Config() const { return m_config; }
    // Changes the view's size in pixels (the world width follows, 1 px a unit).
    void ResizeView(int width, int height);

    // Events in world coordinates; each returns what the editor returned.
    int Move(double x, double y);
    int Down(double x, double y);
    int Up(double x, double y);
    int Click(double x, double y); // down and up
    // A pick as a user makes it: the pointer to a, down, a drag to b when b is elsewhere (a
    // click has no move between down and up), up; Ctrl held throughout when asked.
    void Pick(Point2D a, Point2D b, bool ctrl = false);
    void Pick(Point2D at, bool ctrl = false) { Pick(at, at, ctrl); }
    // Key down and up, Ctrl held for both when asked.
    int Key(unsigned vk, bool ctrl = false);
    void SetCtrl(bool down) { m_ctrl = down; }

    // Makes a HeldPlacementSelection holding the placements the current action; returns it.
    boost::shared_ptr<HeldPlacementSelection> Hold(std::vector<PartPlacementPtr> const& partPmts);
    // The prompt last sent.
    int LastPrompt();
    // The program's undo and redo lists; Undo and Redo run the last entry and tell the
    // editor's action (a failed assertion when the list is empty).
    CommandList& Undos();
    CommandList& Redos();
    void Undo();
    void Redo();

    // Turns every pending post into the editor's call, oldest first: 14997 with 1, 2, 3 into
    // SetEditAction 118, 110, 119; 14998 into StartPartPlacementSelectAction_andPreSelect with
    // the placements of the ids found on the sheet. Other posts are dropped. The number of
    // posts handled.
    int Drain();

private:
    TempInstallation m_install;
    FakeTranslator m_translator;
    CutFeatureBed m_bed;
    std::shared_ptr<RecordingSheetMessenger> m_messenger;
    std::shared_ptr<RecordingIntersectionWarning> m_warning;
    std::shared_ptr<RecordingBarFactory> m_bars;
    SheetViewMessenger::Scoped m_messengerScope;
    IntersectionWarning::Scoped m_warningScope;
    SheetBarFactory::Scoped m_barScope;
    SheetFixture m_sheet;
    PartInstanceListPtr m_instances;
    ParamConfigPtr m_config;
    boost::shared_ptr<PartLayoutEditor> m_editor;
    bool m_ctrl = false;
};

} // namespace Quorvant::Testing
