/*
 * Adds the wording to the shared text settings of its base, which supplies justification and font.
 */
#pragma once
// A fixed text on the page.
#include "reporttemplate/model/TextTplEntityBase.h"

namespace Quorvant {

class StaticTplEntity : public virtual TextTplEntityBase {
public:
    StaticTplEntity();
    tagEntityType GetType() const override { return ENTITY_STATIC_TEXT; }
    IDataPtr Clone() const override;

    std::string GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }

private:
    // Shown until SetText replaces it; separate from the entity's name, which the constructor
    // sets.
    std::string m_text = "Label";
};

using StaticTplEntityPtr = boost::shared_ptr<StaticTplEntity>;

} // namespace Quorvant
