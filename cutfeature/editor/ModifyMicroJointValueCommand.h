#pragma once
// The value commands of the micro-joint panel (internal to the library): one value set on
// every joint of a list; the old values are taken at construction and UnDo restores each by
// index. Each joint is marked modified; no observer is told. Field says how the value is read
// and written; the lead commands take the side (1 lead-in, 0 lead-out).
#include "cutfeature/MicroJointList.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "uilib/CommandBase.h"

#include <vector>

namespace Quorvant {

template <class Field>
class ModifyMicroJointValueCommand : public CommandBase {
public:
    using Value = typename Field::Value;

    ModifyMicroJointValueCommand(EditorData editorData, MicroJointListPtr joints, int leadIn, Value value)
        : CommandBase(CutFeatureEditorText::TranslateString(Field::kName), std::move(editorData)),
          m_pJoints(std::move(joints)), m_leadIn(leadIn), m_value(value)
    {
        if (m_pJoints)
            for (MicroJointPtr const& joint : *m_pJoints)
                m_old.push_back(Field::Get(*joint, m_leadIn));
    }

    void Do() override
    {
        if (!m_pJoints)
            return;
        for (MicroJointPtr const& joint : *m_pJoints)
            Set(*joint, m_value);
    }
    void UnDo() override
    {
        if (!m_pJoints)
            return;
        for (size_t i = 0; i < m_old.size() && i < m_pJoints->size(); ++i)
            Set(*m_pJoints->at(i), m_old[i]);
    }

    int GetLeadIn() const { return m_leadIn; }
    Value GetValue() const { return m_value; }

private:
    void Set(MicroJoint& joint, Value value) const
    {
        Field::Set(joint, m_leadIn, value);
        joint.SetModified(true);
    }

    MicroJointListPtr m_pJoints;
    int m_leadIn;
    Value m_value;
    std::vector<Value> m_old;
};

struct MicroJointWidthField {
    using Value = double;
    static constexpr int kName = CutFeatureEditorText::ModifyMicroJointWidthName;
    static double Get(MicroJoint const& joint, int) { return joint.GetWidth(); }
    static void Set(MicroJoint& joint, int, double value) { joint.SetWidth(value); }
};

struct MicroJointLeadEnableField {
    using Value = int;
    static constexpr int kName = CutFeatureEditorText::ModifyMicroJointLeadName;
    static int Get(MicroJoint const& joint, int leadIn) { return leadIn ? joint.EnableLeadIn() : joint.EnableLeadOut(); }
    static void Set(MicroJoint& joint, int leadIn, int value)
    {
        leadIn ? joint.EnableLeadIn(value) : joint.EnableLeadOut(value);
    }
};

struct MicroJointLeadLengthField {
    using Value = double;
    static constexpr int kName = CutFeatureEditorText::ModifyMicroJointLeadName;
    static double Get(MicroJoint const& joint, int leadIn) { return leadIn ? joint.GetLeadInLen() : joint.GetLeadOutLen(); }
    static void Set(MicroJoint& joint, int leadIn, double value)
    {
        leadIn ? joint.SetLeadInLen(value) : joint.SetLeadOutLen(value);
    }
};

// Angles in degrees, as the panel shows them and the model keeps them.
struct MicroJointLeadAngleField {
    using Value = double;
    static constexpr int kName = CutFeatureEditorText::ModifyMicroJointLeadName;
    static double Get(MicroJoint const& joint, int leadIn) { return leadIn ? joint.GetLeadInAng() : joint.GetLeadOutAng(); }
    static void Set(MicroJoint& joint, int leadIn, double value)
    {
        leadIn ? joint.SetLeadInAng(value) : joint.SetLeadOutAng(value);
    }
};

} // namespace Quorvant
