/*
 * Holds one text with the rectangle, justification and font it is to be drawn with. Wrapping is
 * not worked out here; only the unbroken content is stored. Justification and font go through
 * virtual accessors, so a derived entity can replace them, while the content cannot be overridden.
 */
#pragma once
// A text in a rectangle, wrapped inside it, with its justification and font (shared).
#include "reportprinter/model/RptEntityBase.h"
#include "reporttemplate/model/EntityTypes.h"
#include "utility/FontParam.h"

#include <string>

namespace Quorvant {

class TextRptEntity : public RptEntityBase {
public:
    TextRptEntity() = default;
    // Sets everything at once; the default constructor leaves an empty rectangle, an empty
    // left-justified text and no font.
    TextRptEntity(const Rect2D& rect, const std::string& content, tagTextJustType justification,
                  const FontParamPtr& font)
        : RptEntityBase(rect), m_content(content), m_justification(justification), m_font(font)
    {
    }

    tagRptEntityType GetType() const override { return RPT_ENTITY_TEXT; }
    virtual tagTextJustType GetTextJustType() const { return m_justification; }
    virtual void SetTextJustType(tagTextJustType justification) { m_justification = justification; }
    virtual FontParamPtr GetFontParam() const { return m_font; }
    virtual void SetFontParam(const FontParamPtr& font) { m_font = font; }

    const std::string& GetContent() const { return m_content; }
    void SetContent(const std::string& content) { m_content = content; }

private:
    std::string m_content;
    tagTextJustType m_justification = TEXT_JUST_LEFT;
    // Null until set; editing the font object affects all entities that hold it.
    FontParamPtr m_font;
};

using TextRptEntityPtr = boost::shared_ptr<TextRptEntity>;

} // namespace Quorvant
