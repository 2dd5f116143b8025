#pragma once

namespace Quorvant {

// The kind of a sheet size, as stored in matLib_matSizeInfo.type.
enum tagMatSizeType {
    MAT_SIZE_RECT = 1,    // a rectangular sheet (RectMaterial)
    MAT_SIZE_POLYGON = 2  // a polygon sheet with unusable regions (PolygonMaterial)
};

} // namespace Quorvant
