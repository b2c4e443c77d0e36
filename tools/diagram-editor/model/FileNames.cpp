/*
 * Decides from the text alone whether a name can be used, returning the sentence to show the
 * author or nullopt. A path is cut at each '/' and its parts go through the same check as a single
 * name.
 */
#include "model/FileNames.h"

namespace sseugi::Prototype {

std::optional<std::string> fileNameProblem(std::string_view name, size_t suffixBytes) {
    if (name.empty())
        return "Type a file name first.";
    if (name == "." || name == "..")
        return "\"" + std::string(name) + "\" is not a file name.";
    for (const char c : name) {
        if (c == '/' || c == '\\')
            return "A file name cannot hold '/' or '\\': the files stay in their folder.";
        // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and would
        // count as control characters, refusing Hangul names.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "A file name cannot hold control characters.";
    }
    if (name.front() == ' ' || name.back() == ' ')
        return "A file name cannot start or end with a space.";
    // With ".json" (5 bytes) the name itself may take 250 bytes.
    if (name.size() + suffixBytes > MaxFileNameBytes)
        return "The file name is too long: at most " +
               std::to_string(MaxFileNameBytes - suffixBytes) + " bytes.";
    return std::nullopt;
}

std::optional<std::string> relativePathProblem(std::string_view path, size_t suffixBytes) {
    if (path.empty())
        return "Type a file name first.";
    if (path.front() == '/')
        return "Give a name inside the folder, not an absolute path.";
    // Each round checks the part before the next '/' and cuts it off; only the last part has to
    // leave room for the suffix. "a//b" and "a/" contain an empty part and are refused, as is ".."
    // at any position.
    for (;;) {
        const size_t slash = path.find('/');
        const bool last = slash == std::string_view::npos;
        if (auto problem = fileNameProblem(path.substr(0, slash), last ? suffixBytes : 0))
            return problem;
        if (last)
            return std::nullopt;
        path.remove_prefix(slash + 1);
    }
}

} // namespace sseugi::Prototype
