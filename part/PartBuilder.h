#pragma once
// Makes parts in memory: from existing geometry, from the pattern lists of a drawing, as a
// rectangle or a circle, each with one CAM data set whose cutting features are assigned at
// once from a parameter configuration of the expert library; deep copies of a part, of its
// geometry and of a CAM data set bound to copied geometry; and the part topology of the loops
// of a drawing. Keeps no state; storing is the part manager's work.
//
// The import options are read at each build: the recognition switch (standard shapes and
// arrays of a drawing) and the pattern-count limit (a part with more patterns gets no
// micro-joints and no corners when the limit applies: limitCheck non-zero).
//
// A configuration id that names no configuration gives geometry and a CAM data set that
// records the id but holds no features, with a warning in the event log. A copy leaves out
// what cannot be bound to the copied geometry (a node whose pattern, a feature whose loop or
// start point, a joint or corner whose pattern is missing from the source lists), with a
// warning for each.
#include "cutfeature/PartCamData.h"
#include "geometryfeature/DrawingEntities.h"
#include "geometryfeature/LoopTopItemList.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternList.h"
#include "part/Part.h"
#include "part/PartTopItemList.h"
#include "utility/MessageSink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class DBConnect;
class LoopTopItem;
class ParamConfig;
class PartCopyIndex;
class PartTopItem;

class PartBuilder {
public:
    PartBuilder() = delete;

    // The task name of the warnings in the event log.
    static constexpr char const* LogTaskName = "Part building";

    // A new part on the given geometry itself (not a copy), named, created and modified now,
    // with one CAM data set for the configuration.
    static PartPtr BuildPart(std::string const& name, PartCadDataPtr geometry, int64_t configID, int limitCheck);
    // As above, the configuration read through the given connection (a worker's own).
    static PartPtr BuildPart(std::string const& name, PartCadDataPtr geometry, int64_t configID,
                             boost::shared_ptr<DBConnect> const& expLib, int limitCheck);
    static PartPtr BuildPart(std::string const& name, PartCadDataPtr geometry, ParamConfig const* config,
                             int limitCheck);
    // A part from the pattern lists read out of a drawing (loops built with the recognition
    // switch); configuration id -1 stands for the library's default configuration. The
    // pattern-count limit always applies.
    static PartPtr BuildExtPart(std::string const& name, PatternListPtr first, PatternListPtr second,
                                int64_t configID);
    // The two halves of it: the geometry of the drawing's pattern lists (loops built with the
    // recognition switch, the drawing's messages naming it by the name), and a part on such
    // geometry itself. A part whose loops come closer than their kerf (NarrowMaterial) is made
    // and a warning box names the places.
    static PartCadDataPtr BuildExtGeometry(std::string const& name, PatternListPtr first, PatternListPtr second);
    // On a worker thread: the geometry's boxes are appended to notices instead of shown.
    static PartCadDataPtr BuildExtGeometry(std::string const& name, PatternListPtr first, PatternListPtr second,
                                           std::vector<MessageRequest>* notices);
    // The same from the drawing's single entities as the reader keeps them.
    static PartCadDataPtr BuildExtGeometry(std::string const& name, DrawingEntities first, PatternListPtr second,
                                           std::vector<MessageRequest>* notices);
    static PartPtr BuildExtPart(std::string const& name, PartCadDataPtr geometry, int64_t configID);
    // The same on a worker thread: the configuration read through the worker's own connection
    // to the expert library, the narrow-material box appended to notices instead of shown, and
    // a cancel point between the steps (and in the assignment's loops).
    static PartPtr BuildExtPart(std::string const& name, PartCadDataPtr geometry, int64_t configID,
                                boost::shared_ptr<DBConnect> const& expLib, std::vector<MessageRequest>* notices);
    // The w x h rectangle from the origin, counter-clockwise; the limit does not apply.
    static PartPtr BuildRectPart(std::string const& name, double width, double height, int64_t configID);
    // The circle of the radius about the origin; the limit does not apply.
    static PartPtr BuildRoundPart(std::string const& name, double radius, int64_t configID);

    // A new CAM data set for the configuration (loaded from the expert library) with the
    // features of every loop of the geometry.
    static PartCamDataPtr BuildPartCamData(PartCadDataPtr const& geometry, int64_t configID, int limitCheck);
    static PartCamDataPtr BuildPartCamData(PartCadDataPtr const& geometry, int64_t configID,
                                           boost::shared_ptr<DBConnect> const& expLib, int limitCheck);
    // As above with a configuration at hand: nothing is loaded.
    static PartCamDataPtr BuildPartCamData(PartCadDataPtr const& geometry, ParamConfig const* config,
                                           int limitCheck);

    // A deep copy under a new id: created now, the source's modify time, cloned extended
    // properties, geometry and CAM data sets; no preview (the part manager draws one).
    static PartPtr ClonePart(Part const* source);
    // Clones of both lists, each copied node on the copied pattern at its source position,
    // caches refreshed, the boundary flags of the source kept.
    static PartCadDataPtr CloneCadData(PartCadData const* source);
    // A clone of the set bound to the copy of the geometry it belongs to: by identity when the
    // copy kept the ids of the loops and patterns, else by position.
    static PartCamDataPtr CloneCamData(PartCamData const* camData, PartCadData const* sourceGeometry,
                                       PartCadDataPtr const& copiedGeometry);

    // The parts among a drawing's loop topology: closed top-level loops become parts, their
    // children inner loops, closed loops inside those holes parts again, and so on.
    static PartTopItemListPtr CalcPartTopStruct(LoopTopItemList const* loopTopology);

private:
    static PartPtr NewPart(std::string const& name);
    // Sets the geometry and a new CAM data list of the one set on the part.
    static PartPtr Assembled(PartPtr const& part, PartCadDataPtr const& geometry, PartCamDataPtr camData);
    static PartCamDataPtr BuildCamData(PartCadDataPtr const& geometry, int64_t configID, ParamConfig const* config,
                                       int limitCheck);
    // copiedLoopAt[k]: the position in the copy of the source's loop k, -1 when it was left out.
    static PartCadDataPtr CloneCadData(PartCadData const* source, PartCopyIndex const& index,
                                       std::vector<int>& copiedLoopAt);
    static PartCamDataPtr CloneCamData(PartCamData const* camData, PartCopyIndex const& index,
                                       std::vector<int> const& copiedLoopAt, PartCadDataPtr const& copiedGeometry);
    static void SearchLoopTopItem(LoopTopItem const& node, PartTopItem& item);
};

} // namespace Quorvant
