#pragma once
// One row of the statistics screen: a title, a count and a backing that every other row dims.
// Rows appear one after another, `Stagger` seconds apart, counted from the start of each showing.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace TransitionalObjects {
class TransitionalObject;
}

namespace Kestrovan::Screens {

class StatisticUIItem : public engine::Component {
public:
    static constexpr float Stagger = 0.03f;
    // Rows filled since the screen was last shown.
    static inline std::int32_t index = 0;

    engine::Image* backing = nullptr;
    engine::Text* title = nullptr;
    engine::Text* count = nullptr;
    TransitionalObjects::TransitionalObject* transition = nullptr;
    // The delay the row's appearance was given.
    float delay = 0.0f;

    void SetData(std::string_view titleText, std::string_view countText, bool dim);
};

}  // namespace Kestrovan::Screens
