#pragma once
// Writes NC rows as an NC file: every row in the machine's NC encoding (a code page of
// NCEncoding) followed by CR LF, nothing else. A row the encoding cannot hold writes nothing.
// The file is written whole to a temporary file in the target folder and then renamed over
// the target, so that a failure leaves the target as it was and no partial file behind.
#include "postprocessor/NCRow.h"

#include <string>

namespace Quorvant {

class NCFileWriter {
public:
    struct Result {
        bool ok = false;
        // 0-based index of the row that the code page cannot hold; -1 for none.
        int badRow = -1;
        // The reason of a failure of the file system (empty for a bad row).
        std::string reason;
    };

    static Result Write(const std::string& path, const NCRowList& rows, int codePage);
    // The bytes of the file: each row converted, then CR LF. False with badRow on a row the
    // code page cannot hold.
    static bool Encode(const NCRowList& rows, int codePage, std::string& bytes, int& badRow);
};

} // namespace Quorvant
