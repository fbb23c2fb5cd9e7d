// A compile of a design source on disk, the way QVCOM runs it: the real reducer program, the
// fitters and the files they leave, in a scratch directory of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile.h"
#include "compiler/fit_stage.h"
#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::compiler::test {

// The texts a compile writes into its window.
class WindowText : public Progress {
  public:
    void Write(int, int, std::string_view text) override { lines.emplace_back(text); }
    void WriteLine(std::string_view text) override { lines.emplace_back(text); }
    bool Shows(std::string_view text) const;
    std::vector<std::string> lines;
};

// The texts a run writes into the compile window, each after its place: "column,row text".
class PlacedText : public Progress {
  public:
    void Write(int column, int row, std::string_view text) override {
        texts.push_back(std::to_string(column) + "," + std::to_string(row) + " " + std::string(text));
    }
    bool Has(std::string_view text) const;
    std::vector<std::string> texts;
};

struct Compiled {
    CompileResult result;
    WindowText window;
    std::string jed;  // the files the compile left ("" when missing)
    std::string red;
    std::string map;
    std::string pinNames;
    std::optional<pld::FuseMap> fuses;     // the .JED file's fuses, read back
    std::vector<std::string> vectors;      // and its vectors
    std::optional<std::uint16_t> fileSum;  // its C field, when it matches the fuses read
    // What the compile wrote into the .JED file: the fuse map and the vectors of the fit.
    std::optional<pld::FuseMap> writtenFuses;
    pld::VectorBuffer writtenVectors;
};

// The recorded error (number, token, line) and the listing, for a failure message.
std::string ErrorText(const Compiled& compiled);

class Workspace {
  public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // Writes the source as D.DSN (or the name given) and compiles it with the reduction option.
    Compiled Compile(const std::string& source, const std::string& option = "-a3",
                     const std::string& name = "D.DSN");
    FileAccess& Files();
    int utilization = 100;  // percent of each group's term budget; 0 means unlimited

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Every device keyword, with the system's design template that a new design for it starts from.
struct DeviceTemplate {
    const char* device;
    const char* templateName;
};

inline constexpr DeviceTemplate kDeviceTemplates[] = {
    {"TERV14MX6", "ANEWX6.DSN"},      {"TERV26MX6", "ANEW6MX6.DSN"},    {"TERV24NK12", "ANEWK12.DSN"},
    {"TERV24NK12B", "ANEWK12.DSN"},   {"TERV26MX12", "ANEWX12.DSN"},    {"TERV26MX12B", "ANEWX12B.DSN"},
    {"TERV26MX12L", "ANEWX12L.DSN"},  {"TERV26MX12B+", "ANEWX12P.DSN"}, {"TERV26W12BL", "ANEWX12.DSN"},
    {"TERV26W12BL+", "ANEWWBLP.DSN"}, {"VX5312", "ANEW5312.DSN"},       {"VX5416", "ANEW5416.DSN"},
    {"VX5420", "ANEW5420.DSN"},
};

}  // namespace orvex::compiler::test
