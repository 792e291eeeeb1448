#pragma once
// Display names from member names: "BlocksMined" -> "Blocks Mined".
#include <string>
#include <string_view>

namespace OrvendaFramework {

class TextFormatting {
public:
    // Inserts `separator` before every upper-case letter from index `first` on (after
    // upper-casing the first letter when `capitalise`); the text itself is not changed.
    static std::string SplitCamelCase(std::string_view text, std::string_view separator, int first,
                                      bool capitalise);
};

}  // namespace OrvendaFramework
