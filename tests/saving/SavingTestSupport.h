/*
 * Points the application's persistent data path at an empty directory for as long as a
 * TempDataFolder lives.
 */
#pragma once
// A fresh data folder per test, so stores and region files never touch the user's data.
#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Application.h"

namespace Kestrovan::Testing {

class TempDataFolder {
public:
    TempDataFolder() {
        static std::atomic<int> counter{0};
        // The process id separates parallel test runs, and the counter separates folders within
        // one run.
        path = std::filesystem::temp_directory_path() /
               ("kv_saving_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(path.string());
    }
    ~TempDataFolder() {
        engine::Application::SetPersistentDataPath(previous);
        // The error_code overload reports failure without throwing, which would end the program if
        // it happened in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::filesystem::path path;

private:
    std::string previous;
};

}  // namespace Kestrovan::Testing
