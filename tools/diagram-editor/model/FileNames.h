#pragma once

// Names typed by the author become file names inside one folder. Anything that could reach
// outside that folder, or that the file system cannot hold, is refused before a file is touched.
#include <optional>
#include <string>
#include <string_view>

namespace sseugi::Prototype {

// The longest file name (in bytes) the usual file systems hold.
inline constexpr size_t MaxFileNameBytes = 255;

// Why `name` (UTF-8) cannot be a file name that ends up as name + a suffix of suffixBytes bytes
// (".json", "_12.png") inside the folder; nullopt when it can.
std::optional<std::string> fileNameProblem(std::string_view name, size_t suffixBytes);

// As fileNameProblem, for a path of one or more names joined by '/' ("Hangul/a"), each of which
// must be a file name on its own; the last one carries the suffix.
std::optional<std::string> relativePathProblem(std::string_view path, size_t suffixBytes);

} // namespace sseugi::Prototype
