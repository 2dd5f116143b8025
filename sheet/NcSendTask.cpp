/*
 * Runs the send with the task itself as both message sink and step listener, so SendNcFile calls
 * back into Show and BeforeStep while Run is in progress; m_messages and m_result carry no lock
 * and are to be read once Run has ended.
 */
#include "sheet/NcSendTask.h"

#include "sheet/SheetTaskText.h"
#include "sheet/SheetProcessor.h"

namespace Quorvant {

namespace {
constexpr int StepCount = 5;
} // namespace

NcSendTask::NcSendTask(std::shared_ptr<CncClient> client, std::string endpoint, std::string path)
    : m_client(std::move(client)), m_endpoint(std::move(endpoint)), m_path(std::move(path))
{
}

NcSendTask::~NcSendTask() = default;

void NcSendTask::Run()
{
    m_result = SheetProcessor::SendNcFile(*m_client, m_endpoint, m_path, *this, this);
    ReportProgress(100.0, SheetProcessor::MessageOf(*m_result), 1);
}

// The steps count from 0, so the bar shows the work already done: Init gives 0, ReadState 2 / 5 =
// 40 and Load 80 percent, and 100 is left to Run.
bool NcSendTask::BeforeStep(NcSendStep step)
{
    // The step's line and its share of the bar, or the end when the user canceled.
    const double percent = 100.0 * static_cast<int>(step) / StepCount;
    const std::string text = SheetProcessor::StepText(step) + "...";
    bool canceled = false;
    Report([&](ProgressData& data) {
        canceled = data.IsCanceled() != 0;
        if (canceled) {
            data.IsFinished(1);
            data.SetSubTask(SheetTaskText::TranslateString(SheetTaskText::SendCanceled));
            return;
        }
        data.SetTaskPercent(percent);
        data.SetSubTask(text);
    });
    return !canceled;
}

void NcSendTask::Show(Box box, const std::string& text)
{
    m_messages.emplace_back(box, text);
}

void NcSendTask::ShowMessages(NcSendSink& sink) const
{
    for (const auto& [box, text] : m_messages)
        sink.Show(box, text);
}

} // namespace Quorvant
