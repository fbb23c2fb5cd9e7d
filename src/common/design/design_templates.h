// The design templates: one new design per device family, kept in the system directory.
#pragma once

#include <array>
#include <string_view>

namespace orvex::common {

inline constexpr std::array<std::string_view, 13> kDesignTemplates{
    "ANEW5312.DSN", "ANEWX6.DSN",   "ANEWX12.DSN",  "ANEWX12B.DSN", "ANEWX12P.DSN",
    "ANEWX12L.DSN", "ANEWK12.DSN",  "ANEW5416.DSN", "ANEW5420.DSN", "ANEW463.DSN",
    "ANEW6MX6.DSN", "ANEWWBLP.DSN", "ANEW563.DSN"};

// Whether the name is one of the templates, written exactly as listed.
[[nodiscard]] bool IsDesignTemplate(std::string_view designName);

}  // namespace orvex::common
