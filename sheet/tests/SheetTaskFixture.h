#pragma once
// Test-only: the sheet tasks' installation (SheetTestInstallation with a sequencing rule of
// start corner upper right in the test configuration) and a stored sheet on its 1000 x 500
// size: two plates, a ring and a frame holding a ring, their parts saved; tasks run on their
// worker followed by a recording progress window, their pauses recorded.
#include "sheet/tests/SheetTestInstallation.h"

#include "basedata/LogMgr.h"
#include "basedata/testing/RecordingProgressWnd.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "expertlib/ConfigItemWriter.h"
#include "partlayout/model/PartPlacement.h"
#include "sheet/NcViewPane.h"
#include "sheet/SheetTaskText.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class SheetTaskTest : public SheetTestInstallation {
protected:
    void SetUp() override
    {
        SheetTestInstallation::SetUp();
        if (HasFatalFailure())
            return;
        m_rule->SetParentID(ConfigID());
        m_rule->SetStartCorner(RECT_RIGHT_TOP);
        ASSERT_TRUE(ConfigItemWriter::SaveSeqConfigItem(ExpLib(), m_rule, 1));
        for (SeqPart kind : {SeqPart::Plate, SeqPart::Ring, SeqPart::Frame})
            ASSERT_TRUE(PartManager::SaveNewPart(m_seq.GetPart(kind), Folder(), 0));
        m_seq.Place(SeqPart::Plate, Point2D(50, 50));
        m_seq.Place(SeqPart::Ring, Point2D(400, 200));
        m_seq.Place(SeqPart::Plate, Point2D(850, 420)); // nearest the upper right corner of 1000 x 500
        const PartPlacementPtr frame = m_seq.Place(SeqPart::Frame, Point2D(600, 50));
        m_seq.PlaceInFrame(frame, SeqPart::Ring);
        m_seq.Sheet().RebuildInstances();
        m_sheet = boost::make_shared<Sheet>();
        m_sheet->SetMatSizeID(SizeID());
        m_sheet->SetParamConfigID(ConfigID());
        m_sheet->SetPartPmts(m_seq.Sheet().Layout().Placements());
        m_sheet->SetPartInsts(m_seq.Instances());
    }

    // The task on the sheet, its pauses recorded.
    template <class Task>
    boost::shared_ptr<Task> MakeTask()
    {
        auto task = boost::make_shared<Task>(m_sheet);
        task->SetSleeper([this](std::chrono::milliseconds pause) {
            m_pauses.push_back(pause);
            m_reportsBeforePause = m_window ? m_window->Entries().size() : 0;
        });
        return task;
    }
    // Runs the task to its end; the entries recorded, less the worker's own closing report.
    std::vector<RecordingProgressWnd::Entry> Run(const TaskExPtr& task, const std::string& cancelAt = {})
    {
        RecordingProgressWnd window(task->GetProgressData(), cancelAt);
        m_window = &window;
        EXPECT_EQ(task->StartFollowedBy(&window), 1);
        EXPECT_TRUE(task->Join(std::chrono::seconds(60)));
        m_window = nullptr;
        std::vector<RecordingProgressWnd::Entry> entries = window.Entries();
        EXPECT_FALSE(task->HasFailed()) << task->GetErrorText();
        if (!entries.empty())
            entries.pop_back();
        return entries;
    }
    static std::vector<std::string> Texts(const std::vector<RecordingProgressWnd::Entry>& entries)
    {
        std::vector<std::string> texts;
        for (const auto& e : entries)
            texts.push_back(e.text);
        return texts;
    }
    static std::vector<std::string> Lines(std::initializer_list<int> ids)
    {
        std::vector<std::string> texts;
        for (int id : ids)
            texts.push_back(SheetTaskText::TranslateString(id));
        return texts;
    }
public:
    // A placement of a part that has no file, in the sheet.
    void PlaceUnsaved()
    {
        m_seq.Place(SeqPart::L, Point2D(300, 300));
        m_seq.Sheet().RebuildInstances();
        m_sheet->SetPartInsts(m_seq.Instances());
    }

    CutSequenceGenerationRulePtr m_rule = boost::make_shared<CutSequenceGenerationRule>();
    SeqSheetFixture m_seq;
    SheetPtr m_sheet;
    // The messages of the debug warnings and boxes, and whether the event log has an error
    // containing the text.
    std::vector<MessageRequest> Messages() { return m_seq.Sheet().Sink().Messages(); }
    static bool LoggedError(const std::string& text)
    {
        const LogMessageListPtr log = LogMgr::ReadAllLogMsg();
        for (const LogMessagePtr& m : *log) {
            if (m->GetMsgLevel() == LOG_MSG_ERROR && m->GetMsgContent().find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::vector<std::chrono::milliseconds> m_pauses;
    size_t m_reportsBeforePause = 0;
    RecordingProgressWnd* m_window = nullptr;
};

// The NC pane: records its calls, installed for its life.
class PaneSpy : public NcViewPane {
public:
    PaneSpy() { SetInstance(this); }
    ~PaneSpy() override { SetInstance(nullptr); }
    void InitBar(const std::string& sheetName, SequenceSimulateShapeListPtr simShapes,
                 std::shared_ptr<NCCodeData> codeData, MacRouterEditorPtr, const std::string& postfix) override
    {
        calls.push_back("init " + sheetName + " " + postfix);
        shapes = std::move(simShapes);
        code = std::move(codeData);
    }
    void ShowBar(int show, int delay) override { calls.push_back("show " + std::to_string(show) + " " + std::to_string(delay)); }

    std::vector<std::string> calls;
    SequenceSimulateShapeListPtr shapes;
    std::shared_ptr<NCCodeData> code;
};

} // namespace Quorvant::Testing
