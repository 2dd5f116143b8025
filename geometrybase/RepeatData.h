#pragma once

#include "geometrybase/Matrix2D.h"

#include <utility>
#include <vector>

namespace Quorvant {

// The placement matrices of a repeated (array) geometry, one per copy, read directly by
// their holders.
class RepeatData : public std::vector<Matrix2D> {
public:
    RepeatData() = default;
    explicit RepeatData(std::vector<Matrix2D> matrices) : std::vector<Matrix2D>(std::move(matrices)) {}

    void SetMatrix(std::vector<Matrix2D> matrices) { std::vector<Matrix2D>::operator=(std::move(matrices)); }
    void AddMatrix(Matrix2D const& m) { push_back(m); }
};

} // namespace Quorvant
