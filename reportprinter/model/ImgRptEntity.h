#pragma once
// A picture stretched into a bordered rectangle filled white first.
#include "basedata/ImgData.h"
#include "reportprinter/model/BorderRptEntityBase.h"

namespace Quorvant {

class ImgRptEntity : public BorderRptEntityBase {
public:
    ImgRptEntity() = default;
    tagRptEntityType GetType() const override { return RPT_ENTITY_IMAGE; }
    ImgDataPtr GetImageData() const { return m_image; }
    void SetImageData(const ImgDataPtr& image) { m_image = image; }

private:
    ImgDataPtr m_image;
};

using ImgRptEntityPtr = boost::shared_ptr<ImgRptEntity>;

} // namespace Quorvant
