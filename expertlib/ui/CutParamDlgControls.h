#pragma once
// What the cut parameter dialogs share: putting the system's recording controls in the places
// of the template's check boxes, drop-down lists and number boxes, and reading them.
#include "uilib/ui/QvCheckBox.h"
#include "uilib/ui/QvComboBox.h"
#include "uilib/ui/QvNumberEditBox.h"

#include <initializer_list>
#include <string>

class wxWindow;

namespace Quorvant::CutParamDlgControls {

QvCheckBox* Check(wxWindow* dialog, int id);
QvChoice* Choice(wxWindow* dialog, int id, std::initializer_list<int> textIds);
// A number box showing the value with the decimals (four unless told).
QvNumberEditBox* Number(wxWindow* dialog, int id, double value, bool allowNegative, int digits = 4);
// The number the box holds after reading what was typed.
double NumberOf(QvNumberEditBox* box);

// Applies the controls' values to a record field by field: a value that differs from the
// field (a number by more than the tolerance) is stored, and Changed() tells whether any was.
// An emptied number box stores nothing.
class Applier {
public:
    explicit Applier(double tolerance = 0.0) : m_tolerance(tolerance) {}

    template <class Set>
    void Flag(QvCheckBox* box, bool current, Set&& set)
    {
        if (box && box->GetValue() != current) {
            set(box->GetValue());
            m_changed = true;
        }
    }
    template <class Set>
    void Index(QvChoice* choice, int current, int count, Set&& set)
    {
        const int index = choice ? choice->GetSelection() : -1;
        if (index >= 0 && index < count && index != current) {
            set(index);
            m_changed = true;
        }
    }
    template <class Set>
    void Number(QvNumberEditBox* box, double current, Set&& set)
    {
        if (!box)
            return;
        const double value = NumberOf(box);
        // An emptied box holds no number: the field keeps its value.
        if (value != QvNumberEditBox::NoValue && Differs(value, current)) {
            set(value);
            m_changed = true;
        }
    }
    bool Changed() const { return m_changed; }

private:
    bool Differs(double value, double current) const;

    double m_tolerance;
    bool m_changed = false;
};

} // namespace Quorvant::CutParamDlgControls
