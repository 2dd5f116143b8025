/*
 * Carries a ready bar code picture together with the rectangle it belongs in; the bars are not
 * computed here.
 */
#pragma once
// The picture of a bar code, made by the caller.
#include "basedata/ImgData.h"
#include "reportprinter/model/RptEntityBase.h"

namespace Quorvant {

class BarCodeRptEntity : public RptEntityBase {
public:
    BarCodeRptEntity() = default;
    BarCodeRptEntity(const Rect2D& rect, const ImgDataPtr& image) : RptEntityBase(rect), m_image(image) {}
    tagRptEntityType GetType() const override { return RPT_ENTITY_BARCODE; }
    ImgDataPtr GetImageData() const { return m_image; }
    void SetImageData(const ImgDataPtr& image) { m_image = image; }

private:
    // Null until set, and null again when given the result of a BarCodeImage::Make that produced
    // nothing.
    ImgDataPtr m_image;
};

using BarCodeRptEntityPtr = boost::shared_ptr<BarCodeRptEntity>;

} // namespace Quorvant
