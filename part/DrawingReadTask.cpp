#include "part/DrawingReadTask.h"

#include "dxfdwg/DxfDwgConvertor.h"
#include "part/PartBuilder.h"
#include "utility/TextOr.h"

namespace Quorvant {

DrawingReadTask::DrawingReadTask(std::string file, int kind, std::string name)
    : m_file(std::move(file)), m_kind(kind), m_name(std::move(name))
{
}

std::string DrawingReadTask::Text(int id)
{
    switch (id) {
    case ReadingText: return TextOr(id, "Reading the drawing %s...");
    case BuildingText: return TextOr(id, "Building the contours of the part...");
    default: return std::string();
    }
}

void DrawingReadTask::Run()
{
    auto cancelled = [this] {
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_canceled = true;
    };
    // The finishing reports keep the step's text: the status shows no empty line.
    std::string const reading = FillIn(Text(ReadingText), {m_file});
    if (!ReportStepUnlessCanceled(reading, std::string())) {
        cancelled();
        return;
    }
    DxfReadError error;
    DxfDataPtr const drawing = DxfDwgConvertor::ExtractPatList(m_file, m_kind, error);
    if (!drawing) {
        {
            std::lock_guard<std::mutex> lock(m_resultLock);
            m_error = error;
        }
        ReportProgress(100, reading, 1);
        return;
    }
    ReportProgress(50, Text(BuildingText));
    if (IsCancelRequested()) {
        cancelled();
        ReportProgress(50, Text(BuildingText), 1);
        return;
    }
    std::vector<MessageRequest> notices;
    PartCadDataPtr const geometry =
        PartBuilder::BuildExtGeometry(m_name, drawing->GetPatterns(), drawing->GetPolylines(), &notices);
    {
        std::lock_guard<std::mutex> lock(m_resultLock);
        m_geometry = geometry;
        m_notices = std::move(notices);
    }
    ReportProgress(100, Text(BuildingText), 1);
}

PartCadDataPtr DrawingReadTask::GetGeometry() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_geometry;
}

DxfReadError DrawingReadTask::GetError() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_error;
}

std::vector<MessageRequest> DrawingReadTask::GetNotices() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_notices;
}

bool DrawingReadTask::WasCanceled() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_canceled;
}

} // namespace Quorvant
