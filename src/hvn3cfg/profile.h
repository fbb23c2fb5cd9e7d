// HVN3CFG's one job: point the HVN-3 programmer program at a device and a JEDEC file by rewriting four
// lines of its settings file hvn-3.ini, then start it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::hvn3cfg {

struct Request {
    std::string device;     // as typed; looked up without regard to case
    std::string directory;  // the design's directory
    std::string design;     // the design's file name; its extension becomes JED
};

// The HVN-3 device number of a device name, or nullopt when the programmer does not know it.
std::optional<std::string_view> Hvn3DeviceNumber(std::string_view device);

// The settings file's lines after pointing it at the request: line 2 names the device as typed, line 4
// starts with its number, line 7 is the file mask and line 9 the JEDEC file; every other line stays whole.
// nullopt, and the file is to be left alone, for an unknown device, a file of fewer than nine lines, a
// line 4 without a blank, or a request too long for the programmer or holding a line break.
std::optional<std::vector<std::string>> PointProfile(const std::vector<std::string>& lines,
                                                     const Request& request);

}  // namespace orvex::hvn3cfg
