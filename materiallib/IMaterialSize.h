#pragma once
// A sheet size of the library: a rectangle, or a polygon with unusable regions. A sheet refers
// to one by id and reloads it when it needs it; the getters are const so that the geometry
// helpers work on constant sizes. The parent id is the id of the size's thickness.
#include "basedata/IData.h"
#include "geometrybase/Rect2D.h"
#include "materiallib/MatSizeType.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class IMaterialSize : public virtual IData {
public:
    virtual void SetName(const std::string& name) = 0;
    virtual std::string GetName() const = 0;
    virtual tagMatSizeType GetType() const = 0;
    virtual double GetWidth() const = 0;
    virtual void SetWidth(double width) = 0;
    virtual double GetHeight() const = 0;
    virtual void SetHeight(double height) = 0;
    virtual int IsRemnant() const = 0;
    virtual void SetRemnant(int remnant) = 0;
    virtual void SetTotalNum(int count) = 0;
    virtual int GetTotalNum() const = 0;
    virtual void SetAvailableNum(int count) = 0;
    virtual int GetAvailableNum() const = 0;
    virtual void SetComment(const std::string& comment) = 0;
    virtual std::string GetComment() const = 0;
    // The bounding rectangle of the sheet.
    virtual Rect2D GetOuterRect() const = 0;
};

using IMaterialSizePtr = boost::shared_ptr<IMaterialSize>;

} // namespace Quorvant
