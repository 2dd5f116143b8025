#pragma once
// The machine's optional clamp: a flag and a rectangle given by its centre and size. There is
// no default constructor: every clamp is built with all five values.
#include "basedata/QvData.h"
#include "geometrybase/Rect2D.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

class ClampParam : public QvData {
public:
    // The smallest width and height of a usable clamp.
    static constexpr double MinSize = 0.0001;

    ClampParam(bool hasClamp, double centerX, double centerY, double width, double height)
        : m_hasClamp(hasClamp), m_centerX(centerX), m_centerY(centerY), m_width(width), m_height(height) {}
    ClampParam(const ClampParam& other) = default;
    ClampParam& operator=(const ClampParam& other) = default;
    ~ClampParam() override = default;

    bool GetIsHaveClamp() const { return m_hasClamp; }
    void SetIsHaveClamp(bool hasClamp) { m_hasClamp = hasClamp; }
    double GetClampCenterX() const { return m_centerX; }
    void SetClampCenterX(double v) { m_centerX = v; }
    double GetClampCenterY() const { return m_centerY; }
    void SetClampCenterY(double v) { m_centerY = v; }
    double GetClampWidth() const { return m_width; }
    void SetClampWidth(double v) { m_width = v; }
    double GetClampHeight() const { return m_height; }
    void SetClampHeight(double v) { m_height = v; }

    // The flag set and both width and height at least 0.0001.
    bool WhetherHaveValidClamp() const { return m_hasClamp && m_width >= MinSize && m_height >= MinSize; }
    // Centre -/+ half the size on each axis, not reordered; the flag is not looked at.
    Rect2D GetClampRect() const
    {
        return Rect2D(m_centerX - m_width * 0.5, m_centerX + m_width * 0.5, m_centerY - m_height * 0.5,
                      m_centerY + m_height * 0.5);
    }
    IDataPtr Clone() const override
    {
        return IDataPtr(new ClampParam(m_hasClamp, m_centerX, m_centerY, m_width, m_height));
    }

private:
    bool m_hasClamp;
    double m_centerX;
    double m_centerY;
    double m_width;
    double m_height;
};

using ClampParamPtr = boost::shared_ptr<ClampParam>;

} // namespace Quorvant
