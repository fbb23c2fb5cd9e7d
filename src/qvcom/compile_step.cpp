// The compile door while the compiler library is not part of the build.
#include "qvcom/compile_step.h"

namespace orvex::qvcom {

CompileOutcome CompileDesign(platform::FileSystem&, common::CommonBlock&, const CompileRequest&) {
    return {};
}

}  // namespace orvex::qvcom
