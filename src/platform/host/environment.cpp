/*
 * Turns the run's environment variables into one Environment, or into one line that says what is
 * wrong. ReadEnvironment goes through the variables in a fixed order, and a variable that is set
 * replaces the default in the result. The first bad value ends the reading, so later variables are
 * not looked at and the caller gets no half-filled settings.
 */
#include "platform/host/environment.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace orvex::platform {
namespace {

// An empty variable counts as unset. The value is copied, since a later change to the environment
// may invalidate getenv's pointer.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

}  // namespace

std::optional<Environment> ReadEnvironment(std::string& error) {
    Environment result;
    // ORVEX_MOUSE=off gives "ORVEX_MOUSE=off: expected present or none".
    auto bad = [&](std::string_view name, std::string_view value, std::string_view expected) {
        error = std::string(name) + "=" + std::string(value) + ": " + std::string(expected);
        return std::nullopt;
    };

    if (auto value = Variable("ORVEX_DISPLAY")) {
        if (*value == "window") {
            result.display = DisplayKind::Window;
        } else if (*value == "terminal") {
            result.display = DisplayKind::Terminal;
        } else if (*value == "none") {
            result.display = DisplayKind::None;
        } else {
            return bad("ORVEX_DISPLAY", *value, "expected window, terminal or none");
        }
    }
    if (auto value = Variable("ORVEX_SCRIPT")) {
        std::error_code ec;
        // With an error_code, a path that can't be examined counts as no file instead of throwing.
        if (!std::filesystem::is_regular_file(*value, ec))
            return bad("ORVEX_SCRIPT", *value, "no such script file");
        result.script = std::filesystem::absolute(*value, ec);
    }
    constexpr std::array<const char*, 2> kCom{"ORVEX_COM1", "ORVEX_COM2"};
    for (std::size_t i = 0; i < kCom.size(); ++i) {
        if (auto value = Variable(kCom[i])) {
            std::error_code ec;
            // Existence is enough here, since a serial device isn't a regular file.
            if (*value != "hvn2" && !std::filesystem::exists(*value, ec))
                return bad(kCom[i], *value, "expected a serial device or hvn2");
            result.com[i] = *value;
        }
    }
    constexpr std::array<const char*, 3> kLpt{"ORVEX_LPT1", "ORVEX_LPT2", "ORVEX_LPT3"};
    for (std::size_t i = 0; i < kLpt.size(); ++i) {
        // Taken as given, so a file that doesn't exist yet passes.
        if (auto value = Variable(kLpt[i])) result.lpt[i] = *value;
    }
    if (auto value = Variable("ORVEX_HVN1")) {
        if (*value != "model" && *value != "ports")
            return bad("ORVEX_HVN1", *value, "expected model or ports");
        result.hvn1 = *value;
    }
    if (auto value = Variable("ORVEX_SOCKET")) {
        // Only the first colon splits: X:a:b is device X with file a:b, X alone has no file, and
        // :a is refused.
        auto colon = value->find(':');
        SocketSetting socket{value->substr(0, colon),
                             colon == std::string::npos ? "" : value->substr(colon + 1)};
        if (socket.device.empty()) return bad("ORVEX_SOCKET", *value, "expected DEVICE[:FILE]");
        result.socket = socket;
    }
    if (auto value = Variable("ORVEX_ADAPTER")) {
        // Set for vga too, so a caller can tell a chosen vga from the default.
        result.adapterChosen = true;
        if (*value == "vga") {
            result.adapter = Adapter::Vga;
        } else if (*value == "ega") {
            result.adapter = Adapter::Ega;
        } else if (*value == "hercules") {
            result.adapter = Adapter::Hercules;
        } else if (*value == "cga") {
            result.adapter = Adapter::Cga;
        } else {
            return bad("ORVEX_ADAPTER", *value, "expected vga, ega, hercules or cga");
        }
    }
    if (auto value = Variable("ORVEX_MOUSE")) {
        if (*value != "none" && *value != "present")
            return bad("ORVEX_MOUSE", *value, "expected present or none");
        result.mouse = *value != "none";
    }
    return result;
}

}  // namespace orvex::platform
