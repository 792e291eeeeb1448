#pragma once
// Edits of a played slot's store for the screen tests that place the player before a picture:
// vectors in the store's own text form, and values rewritten (or a key dropped) and sealed again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/GameRun.h"
#include "saving/StoreText.h"

namespace Kestrovan::Testing {

// A stored vector as the save store writes it: a kind byte, then x, y, z as little-endian floats.
inline std::string StoredVector(const glm::vec3& v) {
    std::vector<std::uint8_t> bytes{5};
    for (float f : {v.x, v.y, v.z}) {
        std::uint8_t raw[4];
        std::memcpy(raw, &f, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return StoreText::EncodeBase64(bytes);
}

// Rewrites slot 0's store with the values given (by key, in the section the key already sits
// in), without the key named `dropped`, sealed again.
inline void EditStore(const std::filesystem::path& data, const std::map<std::string, std::string>& values,
                      const std::string& dropped = "") {
    const std::filesystem::path store = data / "Words" / "Save0.sav";
    // The unsealed body points into the text.
    const std::string text = ReadText(store);
    const auto unsealed = StoreText::Unseal(text);
    ASSERT_TRUE(unsealed.problem.empty()) << unsealed.problem;
    std::istringstream in{std::string(unsealed.body)};
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = line.substr(0, line.find(','));
        if (!dropped.empty() && key == dropped) continue;
        const auto found = values.find(key);
        out << (found != values.end() && line.find(',') != std::string::npos ? key + "," + found->second
                                                                             : line)
            << '\n';
    }
    std::ofstream(store, std::ios::trunc) << StoreText::Seal(out.str());
}

}  // namespace Kestrovan::Testing
