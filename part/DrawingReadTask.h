#pragma once
// Reads a drawing and builds its part geometry on the worker thread of a progress dialog, so
// that the window answers while it runs and the read can be cancelled: reading the file,
// building the contours and, when asked, finding the parts the drawing holds (the candidates
// of "Part Recognition"), each step announced in the progress data. The user's Cancel ends
// any step under way within moments (every long loop of the road is a cancel point) and
// leaves no geometry. When asked, the part of the geometry is made on the worker too, its
// cutting data assigned from the expert library's default configuration, read through a
// connection of the worker's own (PartBuilder::BuildExtPart); only its view is left to the
// caller's thread.
#include "basedata/TaskEx.h"
#include "dxfdwg/DxfReadError.h"
#include "geometryfeature/PartCadData.h"
#include "part/Loop2PartPresenter.h"
#include "part/Part.h"
#include "utility/MessageSink.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Quorvant {

class DrawingReadTask : public TaskEx {
public:
    // "Reading the drawing %s..." and "Building the contours of the part...".
    static constexpr int ReadingText = 21172;
    static constexpr int BuildingText = 21173;
    // The drawing's path, its kind (DxfDwgConvertor) and the name the geometry's messages
    // give it; with findParts, the candidate parts are found too.
    DrawingReadTask(std::string file, int kind, std::string name, bool findParts = false);
    // Standard shapes and arrays recognised (1) or not (0), instead of as the import options
    // say (PartBuilder::BuildExtGeometry); before Start.
    void SetRecognition(int recognise) { m_recognise = recognise; }
    // The part of the geometry made as well (PartBuilder::BuildExtPart); before Start.
    void SetMakePart(bool make) { m_makePart = make; }
    // With findParts: a part made of every candidate, parts of the same shape merged, each
    // with the cutting data of the configuration (Loop2PartPresenter::BuildParts); before Start.
    void SetMakeCandidateParts(int64_t configID)
    {
        m_makeCandidateParts = true;
        m_configID = configID;
    }

    void Run() override;

    // After the finishing report: the geometry (empty when the drawing was refused or the
    // read cancelled), why it was refused, and whether the user cancelled.
    PartCadDataPtr GetGeometry() const;
    DxfReadError GetError() const;
    bool WasCanceled() const;
    // The candidate parts of the geometry, when asked for and the geometry was built.
    Loop2PartPresenter GetParts() const;
    // The part, when asked for and the geometry was built.
    PartPtr GetPart() const;
    // The parts of the candidates, when asked for and the geometry was built.
    PartsFromAsmDxfPtr GetCandidateParts() const;
    // The boxes the building raised (open contours, loops that cross themselves), for the UI
    // thread to show once the progress dialog is closed: a box shown while the dialog runs
    // would stand in the way of its closing.
    std::vector<MessageRequest> GetNotices() const;

    static std::string Text(int id);

private:
    std::string m_file;
    int m_kind;
    std::string m_name;
    bool m_findParts;
    int m_recognise = -1;
    bool m_makePart = false;
    bool m_makeCandidateParts = false;
    int64_t m_configID = -1;
    mutable std::mutex m_resultLock;
    PartCadDataPtr m_geometry;
    DxfReadError m_error;
    bool m_canceled = false;
    std::vector<MessageRequest> m_notices;
    Loop2PartPresenter m_parts;
    PartPtr m_part;
    PartsFromAsmDxfPtr m_candidateParts;
};

using DrawingReadTaskPtr = boost::shared_ptr<DrawingReadTask>;

} // namespace Quorvant
