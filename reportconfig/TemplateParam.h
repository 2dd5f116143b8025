/*
 * Holds the page and text defaults of a new template, each member starting from its
 * TplDesignDefaults constant and the font from FontParam's own. Nothing sets a value singly:
 * assignment replaces the whole set, and Fields hands each member by reference to a visitor, which
 * is how the options file is read and written.
 */
#pragma once
// The defaults of a new template page and of new text entities: paper size and margins in
// pixels, the justification and the font.
#include "reportconfig/TplDesignDefaults.h"
#include "utility/FontParam.h"

namespace Quorvant {

class TemplateParam {
public:
    TemplateParam() : m_font(new FontParam) {}
    // A copy holds a font of its own.
    TemplateParam(const TemplateParam& other) { *this = other; }
    // Every member is copied by hand, so a new one must be added here as well as in Fields, or
    // copies keep its default.
    TemplateParam& operator=(const TemplateParam& other)
    {
        m_paperWidth = other.m_paperWidth;
        m_paperHeight = other.m_paperHeight;
        m_leftMargin = other.m_leftMargin;
        m_rightMargin = other.m_rightMargin;
        m_topMargin = other.m_topMargin;
        m_bottomMargin = other.m_bottomMargin;
        m_justification = other.m_justification;
        // The new font is built before the old one is released, so self-assignment works. A
        // pointer taken earlier from GetFontParam keeps the old font.
        m_font.reset(new FontParam(*other.m_font));
        return *this;
    }

    int GetPaperWidth() const { return m_paperWidth; }
    int GetPaperHeight() const { return m_paperHeight; }
    int GetLeftMargin() const { return m_leftMargin; }
    int GetRightMargin() const { return m_rightMargin; }
    int GetTopMargin() const { return m_topMargin; }
    int GetBottomMargin() const { return m_bottomMargin; }
    // 0 left, 1 centred, 2 right.
    int GetJustification() const { return m_justification; }
    // Never empty.
    FontParamPtr GetFontParam() const { return m_font; }

    static constexpr const char* kGroupName = "TplTemplateParam";
    // Self is deduced const for a const object, so one list serves both loading and saving.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("PaperWidth", self.m_paperWidth);
        visit("PaperHeight", self.m_paperHeight);
        visit("LeftMargin", self.m_leftMargin);
        visit("RightMargin", self.m_rightMargin);
        visit("TopMargin", self.m_topMargin);
        visit("BottomMargin", self.m_bottomMargin);
        visit("Justification", self.m_justification);
        visit("Font", self.m_font);
    }

private:
    int m_paperWidth = TplDesignDefaults::kPaperWidth;
    int m_paperHeight = TplDesignDefaults::kPaperHeight;
    int m_leftMargin = TplDesignDefaults::kMargin;
    int m_rightMargin = TplDesignDefaults::kMargin;
    int m_topMargin = TplDesignDefaults::kMargin;
    int m_bottomMargin = TplDesignDefaults::kMargin;
    int m_justification = TplDesignDefaults::kJustification;
    FontParamPtr m_font;
};

} // namespace Quorvant
