#pragma once

namespace Quorvant {

// How much of a part PartLoader::LoadPart reads; each depth includes the ones below.
enum PARTLOAD_TYPE : int {
    PARTLOAD_BASIC = 0,   // the data-center values and the extended properties
    PARTLOAD_PREVIEW = 1, // and the preview
    PARTLOAD_CADDATA = 2, // and the geometry
    PARTLOAD_ALL = 3,     // and every CAM data set with its cutting features
};

} // namespace Quorvant
