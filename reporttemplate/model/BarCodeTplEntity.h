#pragma once
// A bar code of its fixed content or of its bound value, taken when the report is built.
#include "reporttemplate/model/BindableEntityBase.h"

namespace Quorvant {

class BarCodeTplEntity : public virtual BindableEntityBase {
public:
    // The kinds in the order of the property dialog's list.
    enum Kind : int { Code128 = 0, Code39 = 1, Code93 = 2, Ean13 = 3 };

    BarCodeTplEntity();
    tagEntityType GetType() const override { return ENTITY_BARCODE; }
    // Keeps the name, the kind and the content; the binding is not copied.
    IDataPtr Clone() const override;

    int GetBarCodeType() const { return m_kind; }
    void SetBarCodeType(int kind) { m_kind = kind; }
    std::string GetContent() const { return m_content; }
    void SetContent(const std::string& content) { m_content = content; }

private:
    int m_kind = Code128;
    std::string m_content;
};

using BarCodeTplEntityPtr = boost::shared_ptr<BarCodeTplEntity>;

} // namespace Quorvant
