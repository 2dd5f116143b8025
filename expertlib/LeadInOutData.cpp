/*
 * Translates between lead kinds and their display texts and builds the text lists for lead-ins and
 * lead-outs, looking the texts up by id at each call.
 */
#include "expertlib/LeadInOutData.h"

#include "expertlib/ExpLibText.h"
#include "expertlib/FreshCopy.h"

#include <initializer_list>

namespace Quorvant {

namespace {

// The name of kind k is the text of kNameIDs[k].
constexpr int kNameIDs[] = {ExpLibText::LeadOutNone, ExpLibText::LeadOutLine,    ExpLibText::LeadInTwoLines,
                            ExpLibText::LeadOutArc,  ExpLibText::LeadOutLineArc, ExpLibText::LeadInHook};

boost::shared_ptr<LeadInOutData::TextList> Texts(std::initializer_list<int> ids)
{
    boost::shared_ptr<LeadInOutData::TextList> texts(new LeadInOutData::TextList);
    for (int id : ids)
        texts->push_back(ExpLibText::TranslateString(id));
    return texts;
}

} // namespace

// The order is that of the list, not of the kinds: position 2 is Line & Arc, which is kind 4, so a
// chosen text has to go through GetTypeByName rather than its position being cast.
boost::shared_ptr<LeadInOutData::TextList> LeadInOutData::GetAllLeadInType()
{
    return Texts({ExpLibText::LeadInLine, ExpLibText::LeadInTwoLines, ExpLibText::LeadInLineArc, ExpLibText::LeadInHook,
                  ExpLibText::LeadInNone});
}

boost::shared_ptr<LeadInOutData::TextList> LeadInOutData::GetAllLeadOutType()
{
    return Texts({ExpLibText::LeadOutLine, ExpLibText::LeadOutArc, ExpLibText::LeadOutLineArc, ExpLibText::LeadOutNone});
}

std::string LeadInOutData::GetNameByType(tagLeadInOutType type)
{
    if (type < LEAD_NONE || type > LEAD_HOOK)
        return std::string();
    return ExpLibText::TranslateString(kNameIDs[type]);
}

tagLeadInOutType LeadInOutData::GetTypeByName(const std::string& name)
{
    // The lead-in list takes Line, Line & Arc and None from other ids than kNameIDs, so those
    // texts are found only while both ids translate alike.
    for (int type = LEAD_NONE; type <= LEAD_HOOK; ++type)
        if (ExpLibText::TranslateString(kNameIDs[type]) == name)
            return static_cast<tagLeadInOutType>(type);
    return LEAD_NONE;
}

IDataPtr LeadInOutData::Clone() const
{
    // The kind and the sizes are plain values, so there are no parts to clone separately.
    return FreshCopy(*this);
}

} // namespace Quorvant
