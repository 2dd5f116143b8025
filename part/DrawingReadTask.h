#pragma once
// Reads a drawing and builds its part geometry on the worker thread of a progress dialog, so
// that a long read shows its progress and can be cancelled: two steps, reading the file and
// building the contours, each announced in the progress data, with the user's Cancel taken
// before each (a step under way runs to its end; both are bounded by the reader's element
// limit). The part itself, whose CAM data reads the expert library, is made afterwards on the
// caller's thread (PartBuilder::BuildExtPart on the geometry).
#include "basedata/TaskEx.h"
#include "dxfdwg/DxfReadError.h"
#include "geometryfeature/PartCadData.h"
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
    // Drawings of at least this many bytes are read under a progress dialog; smaller ones
    // take a moment and are read at once.
    static constexpr std::uintmax_t ProgressFromBytes = 256 * 1024;

    // The drawing's path, its kind (DxfDwgConvertor) and the name the geometry's messages
    // give it.
    DrawingReadTask(std::string file, int kind, std::string name);

    void Run() override;

    // After the finishing report: the geometry (empty when the drawing was refused or the
    // read cancelled), why it was refused, and whether the user cancelled.
    PartCadDataPtr GetGeometry() const;
    DxfReadError GetError() const;
    bool WasCanceled() const;
    // The boxes the building raised (open contours, loops that cross themselves), for the UI
    // thread to show once the progress dialog is closed: a box shown while the dialog runs
    // would stand in the way of its closing.
    std::vector<MessageRequest> GetNotices() const;

    static std::string Text(int id);

private:
    std::string m_file;
    int m_kind;
    std::string m_name;
    mutable std::mutex m_resultLock;
    PartCadDataPtr m_geometry;
    DxfReadError m_error;
    bool m_canceled = false;
    std::vector<MessageRequest> m_notices;
};

using DrawingReadTaskPtr = boost::shared_ptr<DrawingReadTask>;

} // namespace Quorvant
