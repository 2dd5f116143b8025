/*
 * Passes each string id on to TextById, without a fallback.
 */
#include "importexport/BackupText.h"

#include "utility/TextById.h"

namespace Quorvant::BackupText {

std::string Get(int id)
{
    return TextById::Get(id);
}

} // namespace Quorvant::BackupText
