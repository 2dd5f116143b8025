/*
 * Both constructors draw the id from the random generator, so separately built commands are told
 * apart by chance, not by a counter.
 */
#include "uilib/CommandBase.h"

#include "utility/RandomGen.h"

namespace Quorvant {

CommandBase::CommandBase()
    : m_iID(static_cast<std::int64_t>(RandomGen::genrand64_int63()))
{
}

CommandBase::CommandBase(std::string commandName, EditorData editorData)
    : m_strCommandName(std::move(commandName))
    , m_editorData(std::move(editorData))
    , m_iID(static_cast<std::int64_t>(RandomGen::genrand64_int63()))
{
}

} // namespace Quorvant
