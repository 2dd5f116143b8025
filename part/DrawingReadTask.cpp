#include "part/DrawingReadTask.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "geometryfeature/PatternLoopBuilder.h"
#include "part/PartBuilder.h"
#include "utility/CancelPoint.h"
#include "utility/TextOr.h"

#include <exception>
#include <filesystem>

namespace Quorvant {

namespace {

// A connection of the worker's own to the installation's expert library; empty when there is
// none (the part then gets no cutting features), never a new library.
boost::shared_ptr<DBConnect> OwnExpertLibrary()
{
    std::filesystem::path const file = QvFileHelper::GetExpLibDBPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return boost::shared_ptr<DBConnect>();
    try {
        return DataBaseMgr::ConnectDB(file);
    } catch (std::exception const& e) {
        LogMgr::WriteWarning(PartBuilder::LogTaskName, file.filename().string() + " cannot be opened: " + e.what());
        return boost::shared_ptr<DBConnect>();
    }
}

void CloseOwn(boost::shared_ptr<DBConnect> const& conn)
{
    if (!conn)
        return;
    try {
        conn->CloseConnection();
    } catch (std::exception const&) {
        // a connection that only read has nothing to lose
    }
}

} // namespace

DrawingReadTask::DrawingReadTask(std::string file, int kind, std::string name, bool findParts)
    : m_file(std::move(file)), m_kind(kind), m_name(std::move(name)), m_findParts(findParts)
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
    // The finishing reports keep the step's text: the status shows no empty line.
    std::string const reading = FillIn(Text(ReadingText), {m_file});
    std::string step = reading;
    double percent = 0;
    // Every long loop of the road asks whether the user cancelled, and stops by throwing.
    ScopedCancelCheck const check([this] { return IsCancelRequested(); });
    try {
        if (!ReportStepUnlessCanceled(reading, std::string()))
            throw WorkCancelled();
        DxfReadError error;
        DxfDataPtr drawing = DxfDwgConvertor::ExtractDrawing(m_file, m_kind, error);
        if (!drawing) {
            {
                std::lock_guard<std::mutex> lock(m_resultLock);
                m_error = error;
            }
            ReportProgress(100, reading, 1);
            return;
        }
        // The parts are found under the same line (each report adds a line to the status).
        step = Text(BuildingText);
        percent = 50;
        ReportProgress(percent, step);
        CancelPoint::Check();
        std::vector<MessageRequest> notices;
        // The drawing's own entities are no part of the geometry: the road is left the only
        // hold on them, and lets them go as soon as it has chained them.
        DrawingEntities entities = drawing->TakeEntities();
        PatternListPtr polylines = drawing->GetPolylines();
        drawing.reset();
        PartCadDataPtr const geometry =
            m_recognise < 0
                ? PartBuilder::BuildExtGeometry(m_name, std::move(entities), std::move(polylines), &notices)
                : PatternLoopBuilder::BuildPartCadData(std::move(entities), std::move(polylines), m_recognise,
                                                       m_recognise, m_name, &notices);
        Loop2PartPresenter parts;
        if (m_findParts && geometry) {
            parts.Init(geometry, m_file, -1);
            parts.BuildCandidates();
        }
        PartPtr part;
        PartsFromAsmDxfPtr candidateParts;
        if (geometry && (m_makePart || (m_findParts && m_makeCandidateParts))) {
            ReportProgress(percent = 80, step);
            CancelPoint::Check();
            // The database manager's connections belong to the UI thread.
            boost::shared_ptr<DBConnect> const expLib = OwnExpertLibrary();
            try {
                if (m_makePart)
                    part = PartBuilder::BuildExtPart(m_name, geometry, -1, expLib, &notices);
                if (m_findParts && m_makeCandidateParts) {
                    parts.SetConfigID(m_configID);
                    std::vector<int64_t> ids;
                    for (Loop2PartPresenter::Candidate const& candidate : parts.GetCandidates())
                        ids.push_back(candidate.loops->GetID());
                    candidateParts = parts.BuildParts(ids, true, expLib);
                }
            } catch (...) {
                CloseOwn(expLib);
                throw;
            }
            CloseOwn(expLib);
        }
        // A cancel that came during the last step still leaves nothing.
        if (CancelPoint::Cancelled())
            throw WorkCancelled();
        {
            std::lock_guard<std::mutex> lock(m_resultLock);
            m_geometry = geometry;
            m_notices = std::move(notices);
            m_parts = std::move(parts);
            m_part = part;
            m_candidateParts = candidateParts;
        }
        ReportProgress(100, step, 1);
    } catch (WorkCancelled const&) {
        {
            std::lock_guard<std::mutex> lock(m_resultLock);
            m_canceled = true;
            m_geometry.reset();
            m_part.reset();
            m_candidateParts.reset();
            m_notices.clear();
        }
        ReportProgress(percent, step, 1);
    }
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

Loop2PartPresenter DrawingReadTask::GetParts() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_parts;
}

PartPtr DrawingReadTask::GetPart() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_part;
}

PartsFromAsmDxfPtr DrawingReadTask::GetCandidateParts() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_candidateParts;
}

bool DrawingReadTask::WasCanceled() const
{
    std::lock_guard<std::mutex> lock(m_resultLock);
    return m_canceled;
}

} // namespace Quorvant
