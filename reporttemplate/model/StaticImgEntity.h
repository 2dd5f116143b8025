#pragma once
// A picture stored with the template.
#include "basedata/ImgData.h"
#include "reporttemplate/model/BorderTplEntityBase.h"

namespace Quorvant {

class StaticImgEntity : public virtual BorderTplEntityBase {
public:
    StaticImgEntity();
    tagEntityType GetType() const override { return ENTITY_STATIC_IMAGE; }
    // A clone holds its own copy of the image bytes.
    IDataPtr Clone() const override;

    ImgDataPtr GetImgData() const { return m_image; }
    void SetImgData(const ImgDataPtr& image) { m_image = image; }

private:
    ImgDataPtr m_image;
};

using StaticImgEntityPtr = boost::shared_ptr<StaticImgEntity>;

} // namespace Quorvant
