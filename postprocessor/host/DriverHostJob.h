#pragma once
// One generation in the driver host (DriverHost.h): the calls the program recorded
// (NCGenerator), made on the host's facade after "InitDriver" and the header's call and
// before the tail's; each section's rows checked as the program's container checks them and
// kept in call order (the program sorts them into its cans), the drawn nodes tied to the ids
// of their rows. The host program links this and the facade, not the rest of the
// post-processor.
#include "postprocessor/DriverFacade.h"

#include <memory>
#include <string>
#include <string_view>

namespace Quorvant {

class DriverHostJob {
public:
    // The answer the program reads (NCGenerator), framed as DriverHost::Framed frames it,
    // written into out (empty: the shared area as long as it fits, else its own string). The
    // job is read where it lies.
    static void Run(const std::shared_ptr<DriverFacade>& facade, std::string_view job, AreaWireWriter& out);
};

} // namespace Quorvant
