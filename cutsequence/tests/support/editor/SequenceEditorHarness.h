#pragma once
// The test harness of the sequence editor and of the sequence actions after it:
//  - the geometry editor's EditorTestBed (off-screen viewport, recording prompt target,
//    scripted message sink, the program's CommandManager cleared), its viewport mapped
//    1000 x 500 px over the 3000 x 1500 sheet (3 units a pixel, (0, 0) at the bottom left) and
//    registered under the bed's view key;
//  - the resource module's texts;
//  - a SeqEditSheet (every sequence kind, see SeqEditSheet.h), and a SequenceEditor over its
//    layout data and list with the sheet's material and a configuration holding a lead rule
//    (13) and a sequencing rule (21, start corner left bottom);
//  - the recording sheet messenger (14997) and recording bar factory installed;
//  - events in world coordinates, Ctrl through ValInputMgr's key-state provider, undo and redo
//    of the newest command followed by the editor's UpdateActionForUndoRedo.
// Drive a later action by its id (SetAction) or, before it is registered, by a registry of
// the harness's own (UseRegistry, e.g. the program's plus stubs).
#include "cutsequence/editor/SequenceEditor.h"
#include "cutsequence/tests/support/SeqEditSheet.h"
#include "cutsequence/tests/support/SequenceSnapshot.h"
#include "cutsequence/tests/support/editor/RecordingSequenceBars.h"
#include "geometryfeature/tests/support/EditorTestBed.h"
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class SequenceEditorHarness {
public:
    static constexpr int kPixelsX = 1000;
    static constexpr int kPixelsY = 500;
    static constexpr unsigned kEscape = 27;

    explicit SequenceEditorHarness(SeqSheetFixture::Leads leads = SeqSheetFixture::Leads::None);
    // With the sheet's further placements (SeqEditSheet).
    SequenceEditorHarness(SeqSheetFixture::Leads leads, const std::function<void(SeqSheetFixture&)>& placeMore);
    ~SequenceEditorHarness();
    SequenceEditorHarness(const SequenceEditorHarness&) = delete;
    SequenceEditorHarness& operator=(const SequenceEditorHarness&) = delete;

    SequenceEditor& Editor() { return *m_editor; }
    boost::shared_ptr<SequenceEditor> EditorPtr() const { return m_editor; }
    // A new editor over the same data with the registry (null: the program's).
    void UseRegistry(SequenceActionRegistryPtr registry);
    SeqEditSheet& Sheet() { return m_sheet; }
    CutSequenceListPtr Sequences() const { return m_editor->GetCutSeqs(); }
    // Hands the editor another list (e.g. an empty one).
    void SetSequences(CutSequenceListPtr sequences) { m_editor->SetCutSeqs(std::move(sequences)); }
    ParamConfigPtr Config() const { return m_config; }
    // The configuration without its sequencing rule.
    void RemoveSequenceRule();

    EditorTestBed& Bed() { return m_bed; }
    boost::shared_ptr<GlViewPort> ViewPort() { return m_bed.ViewPort(); }
    RecordingPromptTarget& Prompts() { return m_bed.Prompts(); }
    ScriptedMessageSink& Messages() { return m_bed.Messages(); }
    RecordingSheetMessenger& Messenger() { return *m_messenger; }
    RecordingSequenceBarFactory& Bars() { return *m_bars; }
    RecordingSequenceBar* Bar(SequenceBarKind kind) { return m_bars->Bar(kind); }
    // Changes the view's size in pixels (3 units a pixel).
    void ResizeView(int width, int height);

    // Events in world coordinates; each returns what the editor returned.
    int Move(double x, double y);
    int Move(const Point2D& at) { return Move(at.X(), at.Y()); }
    int Down(double x, double y);
    int Up(double x, double y);
    // A move to the point, then down and up there; Ctrl held when asked.
    void Click(const Point2D& at, bool ctrl = false);
    // Key down and up.
    int Key(unsigned vk, bool ctrl = false);
    void SetCtrl(bool down) { m_ctrl = down; }

    int CurrentType();
    int LastPrompt();
    SequenceSnapshot Snapshot() { return SequenceSnapshot::Of(*Sequences()); }

    // The names of the commands that undo would take back, oldest first.
    std::vector<std::string> UndoNames();
    // The colours of what the current action's DrawBeforeFinish draws.
    std::set<COLORREF> DrawnColours();
    // The newest command undone (redone), then the editor's UpdateActionForUndoRedo; a failed
    // assertion without one.
    void Undo();
    void Redo();

private:
    void MakeEditor(SequenceActionRegistryPtr registry);

    SeqEditSheet m_sheet;
    EditorTestBed m_bed;
    std::shared_ptr<RecordingSheetMessenger> m_messenger;
    std::shared_ptr<RecordingSequenceBarFactory> m_bars;
    SheetViewMessenger::Scoped m_messengerScope;
    SequenceBarFactory::Scoped m_barScope;
    ParamConfigPtr m_config;
    boost::shared_ptr<SequenceEditor> m_editor;
    bool m_ctrl = false;
};

// The tool of the part's boundary loop.
inline PatternLoopToolPtr BoundaryTool(const PartPtr& part)
{
    return part->GetCamDataList()->front()->GetBoundaryLoopFeature()->GetLoopTool();
}

} // namespace Quorvant::Testing
