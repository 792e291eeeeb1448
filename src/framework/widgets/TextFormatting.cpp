/*
 * Finds the capitals in one copy of the text and inserts separators into another, so the scan
 * never meets its own insertions.
 */
#include "framework/widgets/TextFormatting.h"

#include <cctype>

namespace OrvendaFramework {

std::string TextFormatting::SplitCamelCase(std::string_view text, std::string_view separator, int first,
                                           bool capitalise) {
    std::string source(text);
    if (capitalise && !source.empty())
        source[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(source[0])));
    std::string result = source;
    size_t inserted = 0;
    for (size_t i = static_cast<size_t>(std::max(0, first)); i < source.size(); ++i) {
        if (!std::isupper(static_cast<unsigned char>(source[i]))) continue;
        // Earlier insertions shift later ones: for "AbCdEf" from index 1 with a space, the first
        // goes in at 2 and the second at 4 + 1.
        result.insert(i + inserted, separator);
        inserted += separator.size();
    }
    return result;
}

}  // namespace OrvendaFramework
