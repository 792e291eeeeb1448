#pragma once
// One table of {value, name} per enumeration, read by both its printer and its parser. Parsing
// walks the table instead of counting up to a literal bound, so a value added to the enumeration
// cannot fall outside the loop; CoversValuesBelow lets a header and the tests check that the
// table names every value.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Kestrovan {

template <class E>
struct EnumName {
    E value{};
    std::string_view name;
};

template <class E, std::size_t N>
class EnumNames {
public:
    constexpr explicit EnumNames(const EnumName<E> (&list)[N]) {
        for (std::size_t i = 0; i < N; ++i) entries[i] = list[i];
    }

    // The value's name, or an empty view for a number the table does not hold.
    constexpr std::string_view ToString(E value) const {
        // Tables are written in value order, so the value is usually its own index.
        const auto index = static_cast<std::size_t>(value);
        if (index < N && entries[index].value == value) return entries[index].name;
        for (const EnumName<E>& entry : entries) {
            if (entry.value == value) return entry.name;
        }
        return {};
    }

    constexpr std::optional<E> TryParse(std::string_view name) const {
        for (const EnumName<E>& entry : entries) {
            if (entry.name == name) return entry.value;
        }
        return std::nullopt;
    }

    // True when the table holds exactly the values 0..count-1 in order, each with its own
    // non-empty name.
    constexpr bool CoversValuesBelow(std::size_t count) const {
        if (count != N) return false;
        for (std::size_t i = 0; i < N; ++i) {
            if (static_cast<std::size_t>(entries[i].value) != i || entries[i].name.empty()) return false;
            for (std::size_t j = 0; j < i; ++j) {
                if (entries[j].name == entries[i].name) return false;
            }
        }
        return true;
    }

    constexpr const std::array<EnumName<E>, N>& Entries() const { return entries; }

private:
    std::array<EnumName<E>, N> entries{};
};

// MakeEnumNames<Kind>({{Kind::A, "A"}, ...}): the count follows from the list.
template <class E, std::size_t N>
constexpr EnumNames<E, N> MakeEnumNames(const EnumName<E> (&list)[N]) {
    return EnumNames<E, N>(list);
}

}  // namespace Kestrovan
