// The design templates; see design_templates.h.
#include "common/design/design_templates.h"

#include <algorithm>

namespace orvex::common {

bool IsDesignTemplate(std::string_view designName) {
    return std::ranges::find(kDesignTemplates, designName) != kDesignTemplates.end();
}

}  // namespace orvex::common
