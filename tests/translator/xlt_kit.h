// A translator run without files or a screen: source texts in, the .JEX and the screen text out.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "pld/fuse_map.h"
#include "translator/driver.h"

namespace orvex::translator::test {

class MemoryConsole final : public Console {
  public:
    std::string text;
    std::string keys;  // answered in order, then the end of input
    void Write(std::string_view more) override { text += more; }
    std::optional<char> ReadKey() override {
        if (keys.empty()) return std::nullopt;
        char c = keys.front();
        keys.erase(0, 1);
        return c;
    }
    std::string ReadLine(std::size_t) override {
        auto end = keys.find('\r');
        std::string line = keys.substr(0, end);
        keys.erase(0, end == std::string::npos ? keys.size() : end + 1);
        return line;
    }
    void Pause(std::chrono::milliseconds) override {}
    void Tone(int hertz, std::chrono::milliseconds) override { tones.push_back(hertz); }
    std::vector<int> tones;
};

class MemoryHost final : public XltHost {
  public:
    std::map<std::string, std::string> files;
    MemoryConsole screen;
    bool writable = true;
    std::optional<std::array<std::uint8_t, 86>> status;  // the caller's record, when there is one

    Console& console() override { return screen; }
    std::optional<std::string> Read(const std::string& name) override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& name, const std::string& text) override {
        if (!writable) return false;
        files[name] = text;
        return true;
    }
    bool OpenStatus(std::uint16_t, std::uint16_t) override { return status.has_value(); }
    std::uint8_t StatusByte(std::size_t offset) override { return (*status)[offset]; }
    void SetStatusByte(std::size_t offset, std::uint8_t value) override { (*status)[offset] = value; }
    WriteTime Now() override {
        return {.date = {.weekday = 2, .month = 12, .day = 6, .year = 1994},
                .time = {.hour = 9, .minute = 5, .second = 7}};
    }
};

// A JEDEC text of the map's first `qf` fuses, with its checksum.
std::string SourceJedec(const pld::FuseMap& fuses, std::size_t qf, const std::string& vectors = {});

// The map of a .JEX text, as the suite's reader gives it.
pld::FuseMap JexFuses(const std::string& text, std::size_t qf);

}  // namespace orvex::translator::test
