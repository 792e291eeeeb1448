/*
 * Reads the process's resident size from procfs on demand and, separately, tunes glibc's malloc;
 * the two functions share no state.
 */
#include "engine/core/ProcessInfo.h"

#include <cstdio>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

double ResidentMegabytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0.0;
    long pages = 0;
    long resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &pages, &resident);
    std::fclose(file);
    if (read != 2) return 0.0;
    // statm counts pages, not bytes: 25600 resident pages of 4096 bytes come out as 100.0.
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void ConfigureAllocator() {
#ifdef __GLIBC__
    constexpr int MappedBlockBytes = 64 * 1024;
    constexpr int Arenas = 4;
    mallopt(M_MMAP_THRESHOLD, MappedBlockBytes);
    mallopt(M_ARENA_MAX, Arenas);
#endif
}

}  // namespace engine
