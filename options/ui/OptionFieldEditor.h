#pragma once
// The control of one option value on the options sheet: made for the value's type (and, for
// colours and the language, its name), it shows the value and gives back the user's. A value
// the user left alone is given back exactly as it was.
#include "basedata/ExtPropTypeList.h"
#include "utility/FontParam.h"

#include <cstdint>
#include <memory>
#include <string>

class wxWindow;

namespace Quorvant {

class OptionFieldEditor {
public:
    virtual ~OptionFieldEditor() = default;

    // The window to place on the page; null for values without a control (they keep theirs).
    virtual wxWindow* Window() const { return nullptr; }

    // Writes the user's value into the field; false (the field unchanged) when the text does
    // not fit the field's type.
    virtual bool Apply(int&) { return true; }
    virtual bool Apply(unsigned&) { return true; }
    virtual bool Apply(int64_t&) { return true; }
    virtual bool Apply(double&) { return true; }
    virtual bool Apply(std::string&) { return true; }
    virtual bool Apply(FontParamPtr&) { return true; }
    virtual bool Apply(ExtPropTypeListPtr&) { return true; }

    // The control for a value; the page is the parent, name "<group>.<value>".
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow* page, const std::string& name, const char* value,
                                                   int field);
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow* page, const std::string& name, const char* value,
                                                   unsigned field);
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow* page, const std::string& name, const char* value,
                                                   int64_t field);
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow* page, const std::string& name, const char* value,
                                                   double field);
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow* page, const std::string& name, const char* value,
                                                   const std::string& field);
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow* page, const std::string& name, const char* value,
                                                   const FontParamPtr& field);
    // Anything else gets no control and keeps its value.
    template <class T>
    static std::unique_ptr<OptionFieldEditor> Make(wxWindow*, const std::string&, const char*, const T&)
    {
        return std::make_unique<OptionFieldEditor>();
    }
};

} // namespace Quorvant
