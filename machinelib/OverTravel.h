/*
 * Keeps the four travel limits as separate numbers and hands them out as a rectangle. The setters
 * store what they are given, so keeping each minimum at or below its maximum is up to the caller.
 */
#pragma once
// The travel limits of the cutting head: the rectangle from (minimum X, minimum Y) to
// (maximum X, maximum Y).
#include "basedata/QvData.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class OverTravel : public QvData {
public:
    OverTravel() = default;
    OverTravel(double minX, double minY, double maxX, double maxY)
        : m_minX(minX), m_minY(minY), m_maxX(maxX), m_maxY(maxY) {}
    OverTravel(const OverTravel& other) = default;
    OverTravel& operator=(const OverTravel& other) = default;
    ~OverTravel() override = default;

    double GetMinOTX() const { return m_minX; }
    void SetMinOTX(double v) { m_minX = v; }
    double GetMinOTY() const { return m_minY; }
    void SetMinOTY(double v) { m_minY = v; }
    double GetMaxOTX() const { return m_maxX; }
    void SetMaxOTX(double v) { m_maxX = v; }
    double GetMaxOTY() const { return m_maxY; }
    void SetMaxOTY(double v) { m_maxY = v; }

    // Rect2D takes both X limits before both Y limits, unlike the constructor above: limits made
    // with (-5, -10, 3000, 1500) give Rect2D(-5, 3000, -10, 1500).
    Rect2D GetRect() const { return Rect2D(m_minX, m_maxX, m_minY, m_maxY); }
    IDataPtr Clone() const override { return IDataPtr(new OverTravel(m_minX, m_minY, m_maxX, m_maxY)); }

private:
    // With all four at 0 a new object describes a single point at the origin until limits are set.
    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_maxX = 0.0;
    double m_maxY = 0.0;
};

using OverTravelPtr = boost::shared_ptr<OverTravel>;

} // namespace Quorvant
