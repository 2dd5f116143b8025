#pragma once
// The machine table: the rectangle from (0, 0) to (size X, size Y), in the product's length unit.
#include "basedata/QvData.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class MachineTable : public QvData {
public:
    MachineTable() = default;
    MachineTable(double sizeX, double sizeY) : m_sizeX(sizeX), m_sizeY(sizeY) {}
    MachineTable(const MachineTable& other) = default;
    MachineTable& operator=(const MachineTable& other) = default;
    ~MachineTable() override = default;

    double GetTableSizeX() const { return m_sizeX; }
    void SetTableSizeX(double sizeX) { m_sizeX = sizeX; }
    double GetTableSizeY() const { return m_sizeY; }
    void SetTableSizeY(double sizeY) { m_sizeY = sizeY; }

    // (0, 0) to (size X, size Y).
    Rect2D GetRect() const { return Rect2D(0.0, m_sizeX, 0.0, m_sizeY); }
    IDataPtr Clone() const override { return IDataPtr(new MachineTable(m_sizeX, m_sizeY)); }

private:
    double m_sizeX = 0.0;
    double m_sizeY = 0.0;
};

using MachineTablePtr = boost::shared_ptr<MachineTable>;

} // namespace Quorvant
