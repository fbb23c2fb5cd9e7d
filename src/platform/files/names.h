// DOS file names as programs see them: upper-case 8.3 names, wildcard masks, extensions, device names,
// and the aliases that stand for host names which do not fit 8.3.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ascii.h"

namespace orvex::platform {

inline constexpr std::size_t kMaxDosPath = 79;       // a full name: drive, directory and 8.3 name
inline constexpr std::size_t kMaxDosDirectory = 66;  // leaves room for "\" and an 8.3 name

// True for a name of 1 to 8 characters with an optional extension of 1 to 3, all of them characters
// that a DOS name may hold (letters in either case, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~).
bool FitsDosName(std::string_view name);

// DOS wildcard matching on the 8 + 3 fields: "*" fills the rest of its field with "?", "?" matches any
// character or the end of the field, and "*." matches only names without an extension.
bool MatchesMask(std::string_view dosName, std::string_view mask);

// The devices a name can stand for: LPT1 to LPT3, PRN, COM1, COM2, CON and NUL, in any directory, in
// either case, with or without an extension or a closing colon.
bool IsDosDeviceName(std::string_view name);

// Position of the last "." of the name when no backslash (or slash) follows it: a dot in a directory
// name is not an extension.
std::optional<std::size_t> FindExtension(std::string_view name);

// The name with "." and the extension appended when it has no extension of its own.
std::string AddDefaultExt(std::string_view extension, std::string_view name);

// The name up to its extension's "." followed by "." and the new extension (appended when it has none).
std::string ChangeExtension(std::string_view name, std::string_view extension);

// The extension of the name without its dot, or empty.
std::string_view ExtensionOf(std::string_view name);

// How a host name that does not fit 8.3 is aliased. All host names of one stem share one alias stem, so
// that "traffic_light.dsn" and "traffic_light.jed" become TRAFFI~1.DSN and TRAFFI~1.JED. A name whose
// extension does not fit keeps its whole name as the key and shows the first three usable characters of
// its extension.
struct AliasParts {
    std::string key;           // host text the alias stem stands for
    std::string dosExtension;  // upper case, possibly empty
};
AliasParts AliasPartsOf(std::string_view hostName);

// The alias stem with the given number for a key: as much of the key's usable characters as leave room
// for "~" and the number in 8 characters.
std::string AliasStem(std::string_view key, int number);

// The host name that a DOS name made of an alias key and an extension stands for.
std::string HostNameFor(std::string_view key, std::string_view dosExtension);

}  // namespace orvex::platform
