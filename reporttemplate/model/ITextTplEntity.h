#pragma once
// An entity that draws text: its horizontal alignment and its font.
#include "reporttemplate/model/ITplEntity.h"
#include "utility/FontParam.h"

namespace Quorvant {

class ITextTplEntity : public virtual ITplEntity {
public:
    // A tagTextJustType.
    virtual int GetJustification() const = 0;
    virtual void SetJustification(int justification) = 0;
    virtual FontParamPtr GetFontParam() const = 0;
    virtual void SetFontParam(const FontParamPtr& font) = 0;
};

using ITextTplEntityPtr = boost::shared_ptr<ITextTplEntity>;

} // namespace Quorvant
